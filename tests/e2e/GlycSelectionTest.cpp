// Glycol cooler selections on the sample catalogue (the air coolers' folder
// "COOL") through the command-line host.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "EndToEndSupport.h"
#include "platform/xml/XmlDocument.h"

namespace zrv::test {
namespace {

class GlycSelection : public EndToEndTest {
protected:
    // The rows of a glycol cooler selection; every attribute that the
    // schema calls a number (more than 30 fields) must hold a finite number.
    std::vector<Attributes> Select(const std::vector<std::string>& requirements) {
        return SelectRows("glyc", requirements, {}, EmptyNumbers::Refused, 30);
    }
};

// 10 kW into 30 % ethylene glycol from -2 to 2 °C, room air 10 °C (+-2 K).
// Every row meets the duty exactly, at an air on inside 8 to 12 °C, with
// the fluid temperatures as given; the glycol range's rows carry its part
// number rule G1 and may use any circuiting, the other ranges their
// standard one.
TEST_F(GlycSelection, RowsMeetTheDutyInsideTheAirOnWindow) {
    const auto rows = Select({"Duty=10", "Ambient=10", "FluidIn=-2", "FluidOut=2"});
    ASSERT_FALSE(rows.empty());
    bool glycolRange = false;
    for (const Attributes& a : rows) {
        SCOPED_TRACE(a.at("model"));
        EXPECT_EQ(a.at("capacity"), "10.00");
        EXPECT_EQ(a.at("fluidin"), "-2.0");
        EXPECT_EQ(a.at("fluidout"), "2.0");
        EXPECT_EQ(a.at("fluid"), "Ethylene Glycol");
        EXPECT_EQ(a.at("percent"), "30");
        EXPECT_EQ(a.at("visible"), "1");
        const double airOn = std::stod(a.at("airon"));
        EXPECT_GE(airOn, 8.0);
        EXPECT_LE(airOn, 12.0);
        EXPECT_LT(std::stod(a.at("airoff")), airOn);
        EXPECT_LE(std::stod(a.at("fluidpd")), 90.0);
        EXPECT_EQ(a.count("defcoil"), 0u);  // no defrost option asked for
        if (a.at("range") == "GLY") {
            glycolRange = true;
            EXPECT_EQ(a.at("part"), a.at("model") + "/GLY");
        } else {
            EXPECT_EQ(a.at("part"), a.at("model"));
        }
    }
    EXPECT_TRUE(glycolRange);
}

// Water needs no concentration; the range name filter keeps one range; a
// pressure drop limit below every circuiting's drop leaves no row.
TEST_F(GlycSelection, WaterAndLimits) {
    const auto water = Select({"Duty=10", "Ambient=10", "FluidIn=4", "FluidOut=8", "Fluid=Water",
                               "RangeNameFilter=CUB"});
    ASSERT_FALSE(water.empty());
    for (const Attributes& a : water) {
        EXPECT_EQ(a.at("percent"), "0");
        EXPECT_EQ(a.at("range"), "CUB");
    }
    EXPECT_TRUE(Select({"Duty=10", "Ambient=10", "FluidIn=-2", "FluidOut=2", "PressureDrop=0.1"}).empty());
}

// Requirements that leave the fluid state open fail the selection with a
// message rather than selecting from numbers that are not there.
TEST_F(GlycSelection, UndeterminedFluidStateFails) {
    const RunResult r = Run({"--type", "glyc", "-r", "Ambient=10", "-r", "FluidIn=-2", "--select"});
    EXPECT_NE(r.status, 0);
    EXPECT_NE((r.out + r.err).find("fluid state cannot be completed"), std::string::npos) << r.out << r.err;
}

}  // namespace
}  // namespace zrv::test
