// What the condenser and air cooler fixtures share: range files given as
// keys by section, tables of CR LF lines, and a private data folder with a
// product folder in which a test writes one range "TST" of model records,
// makes a selector of the family that logs at level 9 into "log.txt", runs
// a selection as a request runs it and reads the rows and the log.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/xml/XmlDocument.h"
#include "tests/common/CatalogueFolder.h"

namespace zrv::test {

// A range file: keys by section.
using RangeText = std::map<std::string, std::map<std::string, std::string>>;

// The text of a range file: each section a "[section]" line, its
// "key=value" lines and an empty line, with CR LF ends.
inline std::string RangeFileText(const RangeText& range) {
    std::string text;
    for (const auto& [section, keys] : range) {
        text += "[" + section + "]\r\n";
        for (const auto& [key, value] : keys) text += key + "=" + value + "\r\n";
        text += "\r\n";
    }
    return text;
}

// Tab-separated table lines, CR LF ends.
inline std::string Table(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The fixture of a family: `Selector` is the family's selector with its
// members in reach, `Model` a model record with Encode.
template <class Selector, class Model>
class RefrigerantFixture : public CatalogueFolderTest {
protected:
    // Makes the private folder with "Data/<product>" (for example "COND").
    void MakeProductFolder(const std::string& prefix, const std::string& product) {
        MakeFolder(prefix, product);
        product_ = product;
    }
    // Writes range_ as "<product>/TST.rng" and the models as
    // "<product>/TST.mod".
    void WriteCatalogue(const std::vector<Model>& models) const {
        Write("Data/" + product_ + "/TST.rng", RangeFileText(range_));
        std::string bytes;
        for (const Model& m : models) bytes += m.Encode();
        Write("Data/" + product_ + "/TST.mod", bytes);
    }

    // A selector of the family on the private data folder, with the
    // family's usual requirements.
    virtual std::unique_ptr<Selector> NewSelector() = 0;
    // Points a selector at the private data folder: the product type and
    // data path, log level 9 into "log.txt".
    void UseFolder(Selector& s) const {
        s.SetParameter("ProductType", product_);
        s.SetParameter("DataPath", DataPath());
        s.SetParameter("LogLevel", "9");
        s.Converter->SetDataPath(DataPath());
        s.GetLogfile().SetFilename(Path("log.txt"));
        s.GetLogfile().SetLogLevel(9);
    }
    // What a family's request does after a selection that ran.
    virtual void AfterSelection(Selector&) {}
    // CheckRequirements, the range list, a fresh results document and the
    // selection, as a request runs them; then the ranking when asked.
    void RunSelection(Selector& s, bool finish = false) {
        s.CheckRequirements();
        s.PopulateRangeList();
        s.InitResults();
        ASSERT_TRUE(s.DoSelection());
        AfterSelection(s);
        if (finish) s.FinishSelection();
    }
    // A selection over one range holding the given models, with the usual
    // requirements changed as given; then the ranking when asked.
    std::unique_ptr<Selector> SelectModels(const std::vector<Model>& models,
                                           const std::map<std::string, std::string>& requirements = {},
                                           bool finish = false) {
        WriteCatalogue(models);
        auto s = NewSelector();
        for (const auto& [name, value] : requirements) s->SetRequirement(name, value);
        RunSelection(*s, finish);
        return s;
    }

    // The log written so far.
    std::string Log(Selector& s) {
        s.GetLogfile().Close();
        return Read("log.txt");
    }
    // The result rows of a selector.
    static std::vector<xml::XmlNode> Rows(Selector& s) {
        return s.GetResultsDOM()->SelectNodes("//results/row");
    }
    // The values of one attribute of the rows, in row order.
    static std::vector<std::string> Column(Selector& s, const char* name) {
        std::vector<std::string> values;
        for (const xml::XmlNode& row : Rows(s)) values.push_back(row.GetAttribute(name));
        return values;
    }

    RangeText range_;      // the range file WriteCatalogue writes
    std::string product_;  // the product folder
};

}  // namespace zrv::test
