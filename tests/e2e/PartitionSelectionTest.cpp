// Partitions of one selection: k runs with PartitionIndex 1..k of
// PartitionCount k over a catalogue whose model files hold the sample's
// records three times over give, together, exactly the rows of the run
// without partitions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EndToEndSupport.h"
#include "platform/xml/XmlDocument.h"
#include "tools/catalogue/ScaledCatalogue.h"

namespace zrv::test {
namespace {

// The attributes that the ranking writes after the search (score, rank and
// best flags against all rows of the run, the rows shown) and the row
// number, which counts the rows of the run: they belong to the run, not to
// the row.
const char* const kRunAttributes[] = {"id", "rankscore", "rank", "best", "visible"};

class PartitionSelection : public EndToEndTest {
protected:
    void SetUp() override {
        EndToEndTest::SetUp();
        data_ = Scratch() + "Data/";
        catalogue::WriteScaledCatalogue(kLibDir + "Data", data_, 3);
    }
    // The rows of one run (each as its XML text without the run's
    // attributes), sorted.
    std::vector<std::string> Rows(const std::string& type, const std::vector<std::string>& requirements,
                                  int index, int count) {
        std::vector<std::string> args{"--type", type, "-p", "DataPath=" + data_};
        if (count > 0) {
            args.insert(args.end(), {"-p", "PartitionIndex=" + std::to_string(index), "-p",
                                     "PartitionCount=" + std::to_string(count)});
        }
        auto doc = SelectResults(args, requirements);
        std::vector<std::string> rows;
        for (xml::XmlNode& row : doc->SelectNodes("//results/row")) {
            for (const char* name : kRunAttributes) row.RemoveAttribute(name);
            rows.push_back(row.XmlUtf8());
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    std::string data_;  // the scaled catalogue's data folder
};

TEST_F(PartitionSelection, PartitionsTogetherGiveTheRowsOfTheWholeSelection) {
    struct Case {
        const char* type;
        std::vector<std::string> requirements;
    };
    const Case cases[] = {
        {"dryc,DRYC",
         {"Fluid=Water", "FlowRate=2", "FluidIn=45", "FluidOut=35", "Ambient=25", "TolsLowPDOption=True"}},
        {"cond,COND",
         {"Duty=10", "Noise=70", "TDTolMin=12", "TDTolMax=5", "PriceImportance=1", "COPImportance=1"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> whole = Rows(c.type, c.requirements, 0, 0);
        ASSERT_GT(whole.size(), 10u) << c.type;
        for (int count : {2, 3}) {
            std::vector<std::string> together;
            for (int index = 1; index <= count; ++index) {
                const std::vector<std::string> part = Rows(c.type, c.requirements, index, count);
                EXPECT_LT(part.size(), whole.size()) << c.type << " " << index << " of " << count;
                together.insert(together.end(), part.begin(), part.end());
            }
            std::sort(together.begin(), together.end());
            EXPECT_EQ(together, whole) << c.type << " in " << count << " partitions";
        }
    }
}

}  // namespace
}  // namespace zrv::test
