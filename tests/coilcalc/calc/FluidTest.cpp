/*
 * Checks how a fluid's properties are read from a small table that the fixture writes. The
 * operating temperature becomes the lookup's column key as soon as it is set. A property read then
 * forms the row key from the base of its own block plus the whole percent of concentration, and
 * interpolates in both directions. The other tests cover the edges: rounding and clamping of the
 * keys, a temperature that leaves no column key, and one beyond the last column.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "coilcalc/TDataPath.h"
#include "coilcalc/TFluid.h"
#include "tests/coilcalc/calc/CalcTestFiles.h"

namespace zrv {
namespace {

// Temperatures 40 and 50; one or three concentration rows per block.
const std::vector<std::string> kFluidTable = {
    "C/T\t40\t50",
    "1000\t30\t30",   "1100\t-40\t-40",
    "2000\t62.4\t62.3", "2030\t60\t62", "2040\t65\t67", "2100\t70\t69",
    "3000\t3\t2.5",   "3100\t9\t8",
    "4000\t1\t1",     "4100\t0.6\t0.6",
    "5000\t0.33\t0.34", "5100\t0.15\t0.15",
};

class FluidTest : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = folder_.Table("Test.flu", kFluidTable);
        path_.SetPath(folder_.Path());
        fluid_.SetName("Fluid");
        fluid_.SetDataPath(&path_);
        // The name goes in without its extension: "Test" opens Test.flu.
        fluid_.SetFluidName("Test");
    }
    // Members are destroyed in reverse order, so fluid_, which was given a pointer to path_, goes
    // before path_, and the folder goes last.
    calctest::Folder folder_;
    std::string file_;
    TDataPath path_;
    TFluid fluid_;
};

TEST_F(FluidTest, InterpolatesEveryBlockAtWholeDegreeAndPercent) {
    fluid_.SetConcentration(37.6f);       // row keys base + 38
    fluid_.SetOperatingTemperature(47.5f);  // column key 48: 0.8 from 40 to 50
    // Each expected value: I(a, b, f) = a + (b - a) f, first along the
    // column at 0.8, then along the rows at the row fraction.
    struct Case {
        // A pointer to the getter, so that one loop can read properties from different blocks.
        long double (TFluid::*read)();
        const char* rowKey;
        double expected;
    };
    const Case cases[] = {
        // rows 1000/1100 at 0.38: 30 + (-70) 0.38 = 3.4 (both columns)
        {&TFluid::FreezingPoint, "1038", 3.4},
        // rows 2030/2040 at 0.8: 61.6 and 66.6 -> 61.6 + 5 x 0.8 = 65.6
        {&TFluid::Density, "2038", 65.6},
        // row 3000: 3 + (2.5 - 3) 0.8 = 2.6; row 3100: 9 + (8 - 9) 0.8 = 8.2;
        // then 2.6 + 5.6 x 0.38 = 4.728
        {&TFluid::Viscosity, "3038", 4.728},
        // 1 + (0.6 - 1) 0.38 = 0.848
        {&TFluid::SpecificHeat, "4038", 0.848},
        // 0.33 + 0.01 x 0.8 = 0.338 and 0.15 -> 0.338 - 0.188 x 0.38 = 0.26656
        {&TFluid::ThermalConductivity, "5038", 0.26656},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(static_cast<double>((fluid_.*c.read)()), c.expected, 1e-5) << c.rowKey;
        // The concentration was set once, yet the expected row key differs from case to case, so
        // it is the read that writes the row key. The column key stays as the temperature left it.
        EXPECT_EQ(fluid_.Lookup().RowKey(), c.rowKey);
        EXPECT_EQ(fluid_.Lookup().ColumnKey(), "48");
    }
}

TEST_F(FluidTest, KeysRoundToWholeUnitsAndConcentrationIsClamped) {
    // No property is read here: the setter alone updates the column key.
    fluid_.SetOperatingTemperature(47.4f);
    EXPECT_EQ(fluid_.Lookup().ColumnKey(), "47");
    fluid_.SetOperatingTemperature(47.5f);
    EXPECT_EQ(fluid_.Lookup().ColumnKey(), "48");

    // Density rows start at 2000, so 120 is held to 100 and gives 2100, while -5 and NaN count as
    // 0. 0.4 is within the range and simply rounds down to 0.
    const std::pair<float, const char*> clamps[] = {
        {120.0f, "2100"}, {-5.0f, "2000"}, {std::numeric_limits<float>::quiet_NaN(), "2000"},
        {100.0f, "2100"}, {0.4f, "2000"}};
    for (const auto& [written, rowKey] : clamps) {
        fluid_.SetConcentration(written);
        (void)fluid_.Density();
        EXPECT_EQ(fluid_.Lookup().RowKey(), rowKey) << written;
    }
    // The clamped value is what the component stores, not just what goes into the key.
    fluid_.SetConcentration(120.0f);
    EXPECT_EQ(fluid_.Concentration(), 100.0f);
}

TEST_F(FluidTest, TemperatureZeroOnNewComponentLeavesNoColumnKey) {
    fluid_.SetOperatingTemperature(0.0f);  // the starting value: nothing changes
    EXPECT_EQ(fluid_.Lookup().ColumnKey(), "");
    // With no column key a read returns 0 instead of raising an error.
    EXPECT_EQ(fluid_.Density(), 0);
    EXPECT_EQ(fluid_.FreezingPoint(), 0);
}

TEST_F(FluidTest, TemperatureAboveTableRaisesColumnKeyTooHigh) {
    // The setter accepts 60 although the last column is 50; it stands outside the try block
    // because the error belongs to the read.
    fluid_.SetOperatingTemperature(60.0f);
    try {
        (void)fluid_.Density();
        FAIL() << "no error";
    } catch (const ELookupError& e) {
        EXPECT_EQ(e.Message(), "Column key is too high: 60\n" + fluid_.Lookup().DataFile());
    }
    EXPECT_EQ(fluid_.Lookup().DataFile(), folder_.Path() + "Test.flu");
}

}  // namespace
}  // namespace zrv
