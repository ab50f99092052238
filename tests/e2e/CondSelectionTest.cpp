// Condenser selections on the sample catalogue through the command-line
// host: a hand-calculated row, the ranking's order, numbering, flags and
// visibility, the trim to the first N and the final order by actual TD.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "EndToEndSupport.h"
#include "platform/xml/XmlDocument.h"

namespace zrv::test {
namespace {

class CondSelection : public EndToEndTest {
protected:
    // A condenser selection with these requirements; returns the rows in
    // document order and checks every row: numeric fields of the schema
    // hold finite numbers.
    std::vector<Attributes> Select(const std::vector<std::string>& requirements) {
        return SelectRows("cond,COND", requirements, {}, EmptyNumbers::Allowed);
    }
};

// 10 kW with R404A at 25 °C, TD 15 K dew point, a wide window (3 to 20 K)
// and loud enough for every fan set.
const std::vector<std::string> kWide = {"Duty=10", "Noise=70", "TDTolMin=12", "TDTolMax=5",
                                        "PriceImportance=1", "COPImportance=1"};

TEST_F(CondSelection, RankedRowsOfTheSampleCatalogue) {
    const std::vector<Attributes> rows = Select(kWide);
    ASSERT_GT(rows.size(), 10u);
    ExpectRankedInOrder(rows);
    for (size_t i = 0; i < rows.size(); ++i) {
        const Attributes& a = rows[i];
        const bool flagged = a.count("best") > 0;
        EXPECT_EQ(a.at("visible"), i < 10 || flagged ? "1" : "0") << a.at("model");
        const double td = Number(a, "acttd");
        EXPECT_GE(td, 3 - 1e-9);
        EXPECT_LE(td, 20 + 1e-9);
    }

    // DCA-11-2A-H6D: catalogue duty 13 kW at 0.315 kW of fans. The glide of
    // R404A at 40 °C is 0.6 - 0.004 x 40 = 0.44 K, 0.352 K after the
    // desuperheating share, so the catalogue mid-point TD is 15 - 0.176.
    // Actual TD 10 / 13 x 14.824 = 11.40 -> 11.4, plus 0.176 at the dew
    // point: 11.576; actual duty 14.824 / 14.824 x 13.
    const Attributes* row = nullptr;
    for (const Attributes& a : rows)
        if (a.at("model") == "DCA-11-2A-H6D") row = &a;
    ASSERT_NE(row, nullptr);
    const Attributes expected = {
        {"acttd", "11.6"},        {"actduty", "13.00"},     {"thr", "10.00"},
        {"condtemp", "36.58"},    {"airoff", "30.26"},      // 10 / 1.9 + 25
        {"hotgas", "65.00"},      {"cop", "41.27"},         // 13 / 0.315
        {"footprint", "1.08"},    {"length", "1150"},       // 1150 x 940 mm
        {"price", "1445.00"},     {"noise", "49"},          // 49 dB(A) at 10 m: 48.9
        {"elecsupply", "400-3-50"}, {"rpm", "900"},         {"part", "DCA-11-2A-H6D-AL"},
        {"tubefinmatl", "CU/AL"}, {"subcooling", "NO"},     {"refcharge", "0.87"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(row->at(name), value) << name;
}

TEST_F(CondSelection, TrimmedToTheFirstThree) {
    std::vector<std::string> requirements = kWide;
    requirements.push_back("ExportTopNResults=3");
    const std::vector<Attributes> rows = Select(requirements);
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].at("rank"), std::to_string(i + 1));
}

TEST_F(CondSelection, ShowAllResultsEndsSortedByActualTD) {
    std::vector<std::string> requirements = kWide;
    requirements.push_back("ShowAllResults=True");
    const std::vector<Attributes> rows = Select(requirements);
    ASSERT_GT(rows.size(), 10u);
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_LE(Number(rows[i - 1], "acttd"), Number(rows[i], "acttd"));
    for (const Attributes& a : rows) EXPECT_EQ(a.at("visible"), "1") << a.at("model");
}

TEST_F(CondSelection, AnUnservedRequirementGivesNoRows) {
    EXPECT_TRUE(Select({"Duty=500"}).empty());
}

}  // namespace
}  // namespace zrv::test
