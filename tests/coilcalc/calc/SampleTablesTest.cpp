// The sample catalogue's coil tables: each loads, covers the keys the
// fluid coolers ask for, and holds physically plausible figures.
#include <gtest/gtest.h>

#include "coilcalc/Glide.h"
#include "coilcalc/TConnections.h"
#include "coilcalc/TDataPath.h"
#include "coilcalc/TFluid.h"
#include "coilcalc/THO.h"
#include "coilcalc/TLookup.h"
#include "platform/rtl/NumberText.h"
#include "tests/coilcalc/calc/CalcTestFiles.h"

namespace zrv {
namespace {

using calctest::SampleData;

TEST(CalcSampleTablesTest, EveryTableLoads) {
    const std::pair<const char*, int> tables[] = {  // name, rows below the keys
        {"Water.flu", 10}, {"Ethyl.flu", 55}, {"Propy.flu", 55}, {"wetbulb.dat", 221},
        {"CONNS.DAT", 12}, {"FomfH.dat", 13},  {"FomfV.dat", 13}, {"Refrig.dat", 15},
        {"A.ho", 288},     {"B.ho", 288},      {"C.ho", 288},     {"D.ho", 288},
        {"E.ho", 288},     {"F.ho", 288}};
    for (const auto& [name, rows] : tables) {
        TLookup table;
        table.SetDataFile(SampleData() + name);
        EXPECT_TRUE(table.Valid()) << name;
        EXPECT_EQ(table.RowCount() - 1, rows) << name;
    }
}

class CalcSampleFluidTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_.SetPath(SampleData());
        fluid_.SetDataPath(&path_);
    }
    void Set(const char* name, float percent, float tempF) {
        fluid_.SetFluidName(name);
        fluid_.SetConcentration(percent);
        fluid_.SetOperatingTemperature(tempF);
    }
    TDataPath path_;
    TFluid fluid_;
};

// Water at 68 F (20 C): 998.2 kg/m3 x 0.062428 = 62.32 lb/ft3; 1.002 mPa s x
// 2.4191 = 2.424 lb/(ft h); 4.184 kJ/(kg K) x 0.238846 = 0.9993 Btu/(lb F);
// 0.598 W/(m K) x 0.577789 = 0.3455 Btu/(h ft F).
TEST_F(CalcSampleFluidTest, WaterAtRoomTemperature) {
    Set("Water", 0, 68);
    EXPECT_NEAR(static_cast<double>(fluid_.Density()), 62.32, 0.02);
    EXPECT_NEAR(static_cast<double>(fluid_.Viscosity()), 2.424, 0.01);
    EXPECT_NEAR(static_cast<double>(fluid_.SpecificHeat()), 0.9993, 0.001);
    EXPECT_NEAR(static_cast<double>(fluid_.ThermalConductivity()), 0.3455, 0.001);
    EXPECT_NEAR(static_cast<double>(fluid_.FreezingPoint()), 32, 1e-4);
}

// 30 % glycol solutions freeze near -14.1 C (6.6 F, ethylene) and -12.7 C
// (9.1 F, propylene); both are denser and more viscous than water.
TEST_F(CalcSampleFluidTest, GlycolSolutionsCoverTheirLiquidRange) {
    Set("Ethyl", 30, 68);
    EXPECT_NEAR(static_cast<double>(fluid_.FreezingPoint()), 6.6, 0.1);
    EXPECT_NEAR(static_cast<double>(fluid_.Density()), 64.8, 0.3);  // about 1039 kg/m3
    EXPECT_GT(fluid_.Viscosity(), 4.5);
    EXPECT_LT(fluid_.SpecificHeat(), 0.95);
    Set("Propy", 30, 68);
    EXPECT_NEAR(static_cast<double>(fluid_.FreezingPoint()), 9.1, 0.1);
    // Every block reads at both ends of the range where the fluid is liquid.
    for (const char* name : {"Ethyl", "Propy"}) {
        for (auto [percent, tempF] : {std::pair{0.0f, 32.0f}, {0.0f, 250.0f}, {60.0f, -50.0f},
                                      {100.0f, 250.0f}}) {
            Set(name, percent, tempF);
            EXPECT_GT(fluid_.Density(), 55) << name << percent << tempF;
            EXPECT_GT(fluid_.Viscosity(), 0);
            EXPECT_GT(fluid_.SpecificHeat(), 0.4);
            EXPECT_GT(fluid_.ThermalConductivity(), 0.1);
        }
    }
    // A frozen solution has no properties: the cells are empty.
    Set("Ethyl", 30, 0);
    EXPECT_THROW((void)fluid_.Density(), ELookupError);
}

TEST(CalcSampleTablesTest, AirSideTablesCoverEveryFinTypeAndCode) {
    TLookup fins;
    fins.SetDataFile(SampleData() + "FinType.dat");
    ASSERT_TRUE(fins.Valid());
    TDataPath path;
    path.SetPath(SampleData());
    THO ho;
    ho.SetDataPath(&path);
    for (int row = 1; row < fins.RowCount(); ++row) {
        const std::string type = fins.Cells(0, row);
        for (const char* spacing : {"04", "20", "M1", "M9", "N0", "N9"}) {
            for (const char* rows : {"01", "08", "12"}) {
                ho.SetCoilCode(type + "  10" + rows + spacing + "-02400");
                for (long double velocity : {100.0L, 2000.0L}) {
                    ho.SetFaceVelocity(velocity);
                    EXPECT_GT(ho.HO(), 0) << ho.CoilCode();
                }
            }
        }
        // A coil at 500 ft/min (2.5 m/s) with 3 mm fins: about 40 to 70 W/(m2 K),
        // 7 to 12.5 Btu/(h ft2 F).
        ho.SetCoilCode(type + "  1004M3-02400");
        ho.SetFaceVelocity(500);
        EXPECT_GT(ho.HO(), 7);
        EXPECT_LT(ho.HO(), 12.5);
    }
}

TEST(CalcSampleTablesTest, CircuitFactorsAreBelowOne) {
    for (const char* name : {"FomfH.dat", "FomfV.dat"}) {
        TLookup table;
        table.SetDataFile(SampleData() + name);
        for (int col = 1; col < table.ColCount(); ++col)
            for (int row = 1; row < table.RowCount(); ++row) {
                const long double value = rtl::StrToFloatDot(table.Cells(col, row));
                EXPECT_GT(value, 0.5);
                EXPECT_LT(value, 1);
            }
    }
}

TEST(CalcSampleTablesTest, RefrigerantsWithAndWithoutGlide) {
    TLookup table;
    table.SetDataFile(SampleData() + "Refrig.dat");
    EXPECT_NEAR(static_cast<double>(CalcGlide("R407C", table, 0)), 6.55, 1e-5);
    // R407C at 40 C: 6.55 - 0.021 x 40 - 0.00015 x 1600 = 5.47 K.
    EXPECT_NEAR(static_cast<double>(CalcGlide("R407C", table, 40)), 5.47, 1e-5);
    EXPECT_EQ(CalcGlide("R507A", table, -30), 0);
    EXPECT_EQ(CalcGlide("r134A", table, -30), 0);  // found ignoring case, no glide
    for (int row = 1; row < table.RowCount(); ++row) {
        table.SetRowKey(table.Cells(0, row));
        for (const char* column : {"6", "7", "8", "9"}) {
            table.SetColumnKey(column);
            EXPECT_GT(table.Value(), 0) << table.RowKey() << " " << column;
        }
    }
}

TEST(CalcSampleTablesTest, ConnectionsAndWetBulbs) {
    TDataPath path;
    path.SetPath(SampleData());
    TConnections conns;
    conns.SetDataPath(&path);
    conns.SetDataFile("CONNS.DAT");
    conns.SetFlowRate(100);  // D = sqrt(100 / 10) = 3.162 in: the 4 in row
    EXPECT_EQ(conns.Size(), 100);
    conns.SetConnectionType(ctStub);
    EXPECT_NEAR(static_cast<double>(conns.Size()), 4.125, 1e-6);
    conns.SetFlowRate(2000);  // D = 14.1 in; 4 sections give sqrt(50) = 7.07
    conns.SetConnectionType(ctFlange);
    EXPECT_EQ(conns.Size(), 200);
    EXPECT_EQ(conns.Sections(), 4);

    TLookup wetBulb;
    wetBulb.SetDataFile(SampleData() + "wetbulb.dat");
    wetBulb.SetColumnKey("H");
    for (const char* dry : {"-60", "32", "95", "160"}) {
        wetBulb.SetRowKey(dry);
        EXPECT_LT(wetBulb.Value(), rtl::StrToFloatDot(dry)) << dry;
    }
}

}  // namespace
}  // namespace zrv
