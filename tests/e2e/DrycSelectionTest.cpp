// Dry cooler selections on the sample catalogue through the command-line
// host: ranked rows with finite numbers, a hand-checked circuiting and the
// selection limit.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "EndToEndSupport.h"
#include "platform/rtl/Files.h"
#include "platform/xml/XmlDocument.h"

namespace zrv::test {
namespace {

class DrycSelection : public EndToEndTest {
protected:
    // A dry cooler selection with these requirements and parameters; the
    // rows in document order, each numeric field of the schema checked to
    // hold a finite number.
    std::vector<Attributes> Select(const std::vector<std::string>& requirements,
                                   const std::vector<std::string>& parameters = {}) {
        return SelectRows("dryc,DRYC", requirements, parameters, EmptyNumbers::Allowed);
    }
};

// Water cooled from 45 to 35 C at 2 l/s by air on at 25 C; low pressure
// drops accepted.
const std::vector<std::string> kWater = {"Fluid=Water", "FlowRate=2",  "FluidIn=45",
                                         "FluidOut=35", "Ambient=25", "TolsLowPDOption=True"};

TEST_F(DrycSelection, RankedRowsAndAHandCheckedCircuiting) {
    const std::vector<Attributes> rows = Select(kWater);
    ASSERT_GT(rows.size(), 10u);
    ExpectRankedInOrder(rows);
    const Attributes* checked = nullptr;
    for (const Attributes& a : rows) {
        EXPECT_EQ(a.at("flowrate"), "2.00");
        // Air on within the search window 24 to 124 C.
        EXPECT_GE(Number(a, "airon"), 24 - 1e-9);
        if (a.at("model") == "DFH-21-4E-H6D" && a.at("tubespercircuit") == "6") checked = &a;
    }
    ASSERT_NE(checked, nullptr);
    // DFH-21-4E-H6D: 120 tubes in one section; at 6 tubes per circuit 20
    // circuits of fin type E (bore 0.625 - 2 x 0.02 + 0.012 = 0.597 in).
    //   flow 2 l/s = 26.39632 UK gal/min = 26.39632 x 0.16054 / 60 ft3/s
    //   velocity = 0.0706277 / (pi x 0.2985^2 / 144 x 20) = 1.81664 ft/s
    //            = 0.5537 m/s
    // Water at (113 + 95) / 2 = 104 F: density 61.942, viscosity 1.5759:
    //   Reynolds = 61.942 x 1.81664 x 3600 x 0.04975 / 1.5759 = 12789
    //   f = 0.216 / 12789^0.2 = 0.03259
    //   g = f (0.021 x 0.55371^2 + 0.0005 x 0.55371 + 0.75) = 0.024662
    //   length = (2300 / 25.4 / 12 + 0.20) x 6 + 4.593 = 51.069 ft
    //   drop = 1.81664^2 x 0.024662 x 51.069 / (0.597 x 64.4 / 12) + 1.34
    //        = 2.6373 ft of head = 7.883 kPa
    EXPECT_EQ(checked->at("fluidvel"), "0.55");
    EXPECT_EQ(checked->at("fluidpd"), "7.88");
    EXPECT_EQ(checked->at("circuitspersection"), "20");
    EXPECT_EQ(checked->at("conns"), "Same");
}

TEST_F(DrycSelection, SelectionLimitKeepsOneRowMore) {
    const std::vector<Attributes> rows = Select(kWater, {"MaxSelections=5"});
    EXPECT_EQ(rows.size(), 6u);
}

// Ethylene glycol cooled from 45 to 35 C at 2 l/s on the sample data and
// on a copy of it whose glycol table is stored scrambled. One line of that
// table is 1,920 bytes long, so its tabs are stored as line feeds; the
// table reads the same and the selection gives the same rows.
TEST_F(DrycSelection, ScrambledGlycolTableSelectsTheSameRows) {
    const std::vector<std::string> glycol = {"Fluid=Ethylene Glycol", "Percentage=30", "FlowRate=2",
                                             "FluidIn=45", "FluidOut=35", "Ambient=25",
                                             "TolsLowPDOption=True"};
    const std::string copy = Scratch() + "Data/";
    std::filesystem::copy(kLibDir + "Data", copy, std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(copy + "EthylScrambled.flu", copy + "Ethyl.flu",
                               std::filesystem::copy_options::overwrite_existing);
    const std::string stored = rtl::ReadWholeFile(copy + "Ethyl.flu");
    ASSERT_GE(static_cast<unsigned char>(stored.at(0)), 128);
    ASSERT_NE(stored.find("\n\n"), std::string::npos);  // line feeds inside a line

    const std::vector<Attributes> plain = Select(glycol);
    ASSERT_FALSE(plain.empty());
    const std::vector<Attributes> scrambled = Select(glycol, {"DataPath=" + copy});
    ASSERT_EQ(scrambled.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(scrambled[i], plain[i]) << "row " << i + 1;
}

}  // namespace
}  // namespace zrv::test
