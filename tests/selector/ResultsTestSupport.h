// What the tests of results between requests share (sorting, filtering,
// the cache, reload, the catalogue-document selector): a fixture whose
// library data folder holds the sample sort stylesheet, a cache folder, and
// ProductSelector objects set up the way a host sets them up.
#pragma once

#include <string>
#include <vector>

#include "SelectorTestSupport.h"
#include "platform/com/Dispatch.h"
#include "platform/xml/XmlDocument.h"
#include "selector/TProductSelector.h"

namespace zrv::test {

class ResultsTest : public SelectorTest {
protected:
    void SetUp() override;

    // The library data folder ("dll/", with SortResults.xsl) and the cache
    // folder ("cache/") of the test.
    std::string DllFolder() const { return Scratch() + "dll/"; }
    std::string CacheFolder() const { return Scratch() + "cache/"; }

    // A new ProductSelector of the product type with DataPath (scratch
    // "Data"), CachePath (the cache folder) and, when not empty, SessionID
    // and CacheMode set.
    com::ComPtr<TProductSelector> NewSelector(const std::string& productType,
                                              const std::string& session = "",
                                              const std::string& cacheMode = "");
    static com::IDispatch* Dispatch(const com::ComPtr<TProductSelector>& p) {
        return static_cast<com::IDispatch*>(p.Get());
    }
    // The Results read in the format "text/xml" (the format is put back).
    static std::string ResultsText(const com::ComPtr<TProductSelector>& p);
    // The number and description of the selector's error object.
    static int ErrorNumber(const com::ComPtr<TProductSelector>& p);
    static std::string ErrorDescription(const com::ComPtr<TProductSelector>& p);

    // A results document with a schema (model text, price number, grp with
    // no data type), the given defaults and rows, and empty parameters and
    // requirements elements.
    static std::string ResultsDocument(const std::string& rows, const std::string& defaults = "");
    // The values of one attribute of the rows of a document (or document
    // text), joined by ",".
    static std::string RowValues(xml::XmlDocument& document, const std::string& attribute);
    static std::string RowValues(const std::string& text, const std::string& attribute);

    // A dummy template that carries the parameters (so each result names
    // its parameter Marker) and a schema the sort stylesheet reads.
    void WriteSchemaTemplate();

    // The selector's log lines so far (the log is flushed first).
    std::vector<std::string> Log(const com::ComPtr<TProductSelector>& p);
    // True when the log holds the line.
    bool Logged(const com::ComPtr<TProductSelector>& p, const std::string& line);
};

}  // namespace zrv::test
