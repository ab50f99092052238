#include <gtest/gtest.h>

#include "coilcalc/TAirDensity.h"
#include "coilcalc/TDataPath.h"
#include "tests/coilcalc/calc/CalcTestFiles.h"

namespace zrv {
namespace {

class AirDensityTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.Table("wetbulb.dat", {"DB\tC\tH", "10\t9\t8", "50\t48\t44", "60\t58\t52",
                                      "90\t85\t75", "100\t88\t82"});
        // Saturated air: the wet bulb equals the dry bulb.
        folder_.Table("saturated.dat", {"DB\tC\tH", "50\t50\t50", "70\t70\t70"});
        path_.SetPath(folder_.Path());
        air_.SetName("AirDensity");
        air_.SetDataPath(&path_);
    }
    double Density(TAirOption option) {
        air_.SetAirOption(option);
        return static_cast<double>(air_.Value());
    }
    calctest::Folder folder_;
    TDataPath path_;
    TAirDensity air_;
};

TEST(AirDensityStandardTest, StandardIsFixedAndNeedsNoTable) {
    TAirDensity air;  // no data folder, no table
    air.SetAirOnDryBulb(95);
    air.SetFluidOn(130);
    EXPECT_EQ(air.Value(), 0.075L);
}

TEST(AirDensityStandardTest, SpecificVolumeOfMoistAir) {
    EXPECT_NEAR(static_cast<double>(TAirDensity::SpecificVolume(59, 59)), 13.30, 0.005);
    EXPECT_NEAR(static_cast<double>(TAirDensity::SpecificVolume(68, 55)), 13.44, 0.01);
    // Wet bulb 18 F, over ice: Tdb 266.4933, Twb 265.3822 K; e =
    // 10^(10.5380997 - 2663.91 / 265.3822) = 3.1629 mbar; pv = e - 5.94e-4
    // x 1013.25 x 1.1111 = 2.4942; SV = 266.4933 x 82.0567 / ((1013.25 -
    // 2.4942) x 28966 / 1013.25) x 16.02 = 12.123967.
    EXPECT_NEAR(static_cast<double>(TAirDensity::SpecificVolume(20, 18)), 12.123967, 1e-5);
}

TEST_F(AirDensityTest, BlowThroughUsesTheEnteringAir) {
    air_.SetDataFile("saturated.dat");
    air_.SetAirOnDryBulb(59);
    EXPECT_NEAR(Density(aoBlowThrough), 0.0752, 0.00005);  // 1 / 13.301
    EXPECT_EQ(air_.Lookup().RowKey(), "59");
    EXPECT_EQ(air_.Lookup().ColumnKey(), "H");
}

// Draw-through heating adds an increment to the entering air's specific
// volume, so 1 / draw-through - 1 / blow-through is the increment.
TEST_F(AirDensityTest, DrawThroughHeatingIncrementByTemperatureRise) {
    struct Case {
        long double fluidOn, airOn, airOff;
        double increment;
    };
    const Case cases[] = {
        {130, 95, 0, 0.6},    // d = 35
        {125.5, 95, 0, 0.5},  // d = 30.5 rounds to 30
        {126.5, 95, 0, 0.6},  // d = 31.5 rounds to 32
        {135, 95, 0, 0.6},    {136, 95, 0, 0.85}, {146, 95, 0, 1.1},   {156, 95, 0, 1.35},
        {166, 95, 0, 1.6},    {176, 95, 0, 1.85}, {185, 95, 0, 1.85},  {186, 95, 0, 2.1},
        {60, 95, 0, 0.5},     // a fluid colder than the air: d = -35
        {0, 95, 0, 0.5},      // no fluid, no air off
        {0, 60, 100, 1.0},    // no fluid: (100 - 60) x 0.025
    };
    for (const auto& c : cases) {
        air_.SetFluidOn(c.fluidOn);
        air_.SetAirOnDryBulb(c.airOn);
        air_.SetAirOffDryBulb(c.airOff);
        const double drawThrough = Density(aoDrawThrough);
        const double blowThrough = Density(aoBlowThrough);
        EXPECT_NEAR(1 / drawThrough - 1 / blowThrough, c.increment, 1e-9) << c.fluidOn;
    }
}

TEST_F(AirDensityTest, DrawThroughCoolingUsesTheLeavingAir) {
    air_.SetCoilType(ctCooling);
    air_.SetAirOnDryBulb(95);
    air_.SetAirOffDryBulb(55);
    // WB_C(55) = 48 + 10 x 0.5 = 53; 1 / SV(55, 53) = 0.0760763 by the
    // formula of SpecificVolume worked by hand.
    EXPECT_NEAR(Density(aoDrawThrough), 0.0760763, 1e-6);
    EXPECT_EQ(air_.Lookup().ColumnKey(), "C");
    // Estimated: t = 95 - 15 = 80; WB_C(95) - 10 = 86.5 - 10 = 76.5 is the
    // smaller; 1 / SV(80, 76.5) = 0.0713285.
    air_.SetAirOffDryBulb(0);
    EXPECT_NEAR(Density(aoDrawThrough), 0.0713285, 1e-6);
}

TEST_F(AirDensityTest, DryBulbOutsideTheTableRaises) {
    air_.SetAirOnDryBulb(250);
    try {
        (void)Density(aoBlowThrough);
        FAIL() << "no error";
    } catch (const ELookupError& e) {
        EXPECT_EQ(e.Message(), "Row key is too high: 250\n" + folder_.Path() + "wetbulb.dat");
    }
}

}  // namespace
}  // namespace zrv
