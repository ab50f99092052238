// Dry cooler selection on the sample catalogue through the command-line
// host, followed by a capacity recalculation of the first two rows.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "EndToEndSupport.h"
#include "platform/xml/XmlDocument.h"

namespace zrv::test {
namespace {

class DrycRecalc : public EndToEndTest {
protected:
    // Runs the arguments and gives the rows of the last results document
    // in the output.
    std::vector<Attributes> RowsAfter(const std::vector<std::string>& args) {
        const RunResult r = Run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        const size_t at = r.out.rfind("<?xml");
        std::vector<Attributes> rows;
        if (at == std::string::npos) {
            ADD_FAILURE() << r.out;
            return rows;
        }
        auto doc = xml::XmlDocument::Create();
        EXPECT_TRUE(doc->LoadXmlUtf8(r.out.substr(at))) << r.out;
        return RowAttributes(*doc);
    }
};

// 50 kW of 35 % ethylene glycol from 45 to 40 C at 25 C ambient. Each row
// meets 50 kW at its own air on, above the ambient, so at the ambient the
// same unit gives more: the recalculated duty exceeds 50 kW, recalcpercent
// is that duty over 50, and the revised flow grows in the same proportion
// over the unchanged fluid range.
TEST_F(DrycRecalc, CapacityOfTheFirstTwoRows) {
    const std::vector<std::string> args{
        "--type", "dryc,DRYC", "-r", "Duty=50", "-r", "FluidIn=45", "-r", "FluidOut=40",
        "-r", "Ambient=25", "-r", "Fluid=Ethylene Glycol", "-r", "Percentage=35",
        "--select", "--recalc", "Capacity", "row1,row2", "--results"};
    const std::vector<Attributes> rows = RowsAfter(args);
    ASSERT_GE(rows.size(), 3u);
    std::map<std::string, const Attributes*> byId;
    for (const Attributes& a : rows) byId[a.at("id")] = &a;
    for (const char* id : {"row1", "row2"}) {
        ASSERT_TRUE(byId.count(id)) << id;
        const Attributes& a = *byId[id];
        ASSERT_EQ(a.count("recalc"), 1u) << id;
        EXPECT_EQ(a.at("recalc"), "1");
        EXPECT_EQ(a.at("recalcairon"), "25.000");
        EXPECT_EQ(a.at("recalcfluidon"), "45.0");
        EXPECT_EQ(a.at("recalcfluidoff"), "40.0");
        EXPECT_GT(Number(a, "airon"), 25) << id;
        const double duty = Number(a, "recalcduty");
        EXPECT_GT(duty, 50) << id;
        EXPECT_NEAR(Number(a, "recalcpercent"), duty / 50, 0.0051) << id;
        EXPECT_NEAR(Number(a, "recalcflowrate") / Number(a, "flowrate"), duty / 50, 0.02) << id;
    }
    for (const Attributes& a : rows) {
        if (a.at("id") != "row1" && a.at("id") != "row2") {
            EXPECT_EQ(a.count("recalc"), 0u) << a.at("id");
        }
    }
}

// 200 kW of 30 % ethylene glycol from 10 to 5 C at -20 C ambient (-4 F):
// the air on search of the "Air On" recalculation runs from -8 to -2 F,
// half and twice the ambient in F ordered so that they contain it. row1
// meets 200 kW at an air on of about -20.8 C (-5.4 F), inside that window:
// recalculated at its own duty, it gives back its air on.
TEST_F(DrycRecalc, AirOnBelowZeroFahrenheit) {
    const std::vector<std::string> args{
        "--type", "dryc,DRYC", "-r", "Duty=200", "-r", "FluidIn=10", "-r", "FluidOut=5",
        "-r", "Ambient=-20", "-r", "Fluid=Ethylene Glycol", "-r", "Percentage=30",
        "-r", "TolsLowPDOption=True", "--select", "--recalc", "Air On", "row1", "--results"};
    const std::vector<Attributes> rows = RowsAfter(args);
    const Attributes* row1 = nullptr;
    for (const Attributes& a : rows)
        if (a.at("id") == "row1") row1 = &a;
    ASSERT_NE(row1, nullptr);
    const double airOn = Number(*row1, "airon");
    ASSERT_GT(airOn, (-8 - 32) / 1.8);
    ASSERT_LT(airOn, (-2 - 32) / 1.8);
    ASSERT_EQ(row1->count("recalc"), 1u);
    EXPECT_EQ(row1->at("recalcduty"), "200.00");
    EXPECT_NEAR(Number(*row1, "recalcairon"), airOn, 0.01);
}

// A row id that names no row fails the recalculation (nothing is recorded
// as an error: the selector handles its own recalculation failures).
TEST_F(DrycRecalc, MissingRowFails) {
    const RunResult r = Run({"--type", "dryc,DRYC", "-r", "Duty=50", "-r", "FluidIn=45", "-r",
                             "FluidOut=40", "--select", "--recalc", "Capacity", "row999"});
    EXPECT_NE(r.err.find("--recalc returned False"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("--select returned False"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace zrv::test
