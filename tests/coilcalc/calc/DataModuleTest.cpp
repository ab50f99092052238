#include <gtest/gtest.h>

#include "coilcalc/TDryCDataModule.h"
#include "tests/coilcalc/calc/CalcTestFiles.h"

namespace zrv {
namespace {

TEST(DataModuleTest, NewModuleIsWiredWithItsStartingValues) {
    TDryCDataModule module;
    EXPECT_EQ(module.CoilCode().FinnedLength(), 0);
    EXPECT_EQ(module.CoilCode().TubesHigh(), 0);
    EXPECT_EQ(module.CoilCode().RowsDeep(), 0);
    EXPECT_EQ(module.CoilCode().FinType(), "0");
    EXPECT_EQ(module.AirDensity().Value(), 0.075L);
    EXPECT_EQ(module.AirDensity().CoilType(), ctHeating);

    // Names, in the order of creation, and the links.
    const char* names[] = {"DataPath", "AirDensity", "CoilCode", "Connections",
                           "Fin",      "Fluid",      "FOMF",     "HO",
                           "FinMatlLookup", "RA",    "MotorLookup"};
    ASSERT_EQ(module.ComponentCount(), 11);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(module.Components(i)->Name(), names[i]);
    TDataPath* path = &module.DataPath();
    EXPECT_EQ(module.AirDensity().DataPath(), path);
    EXPECT_EQ(module.Connections().DataPath(), path);
    EXPECT_EQ(module.Fin().DataPath(), path);
    EXPECT_EQ(module.Fluid().DataPath(), path);
    EXPECT_EQ(module.FOMF().DataPath(), path);
    EXPECT_EQ(module.HO().DataPath(), path);
    EXPECT_EQ(module.FOMF().CoilCode(), &module.CoilCode());
    EXPECT_EQ(module.RA().FinData(), &module.Fin());
    EXPECT_EQ(module.FOMF().DataFile(), "fomfH.dat");
    EXPECT_EQ(module.Connections().DataFile(), "conns.dat");
    EXPECT_EQ(module.Fin().DataFile(), "fintype.dat");
    EXPECT_EQ(module.AirDensity().DataFile(), "wetbulb.dat");
    EXPECT_FALSE(module.RA().HeaterHoles());
    EXPECT_EQ(module.RA().Rows(), 0);
}

// A table loaded from one folder stays until a calculator's file name is
// written again.
TEST(DataModuleTest, NewFolderIsUsedOnlyOnceAFileNameIsWrittenAgain) {
    calctest::Folder first;
    first.Table("Water.flu", {"C/T\t40\t50", "2000\t62\t62", "2100\t62\t62"});
    calctest::Folder second("second");
    second.Table("Water.flu", {"C/T\t40\t50", "2000\t61\t61", "2100\t61\t61"});
    second.Table("Brine.flu", {"C/T\t40\t50", "2000\t70\t70", "2100\t70\t70"});

    TDryCDataModule module;
    TFluid& fluid = module.Fluid();
    module.DataPath().SetPath(first.Path());
    fluid.SetFluidName("Water");
    fluid.SetOperatingTemperature(45);
    EXPECT_EQ(fluid.Density(), 62);

    module.DataPath().SetPath(second.Path());
    EXPECT_EQ(fluid.Density(), 62);  // the valid table is kept
    fluid.SetFluidName("Brine");
    EXPECT_EQ(fluid.Density(), 70);
    fluid.SetFluidName("Water");
    EXPECT_EQ(fluid.Density(), 61);
}

TEST(DataModuleTest, TwoModulesShareNothing) {
    calctest::Folder folder;
    folder.Table("Water.flu", {"C/T\t40\t50", "2000\t62\t61", "2100\t62\t61"});
    TDryCDataModule a, b;
    a.DataPath().SetPath(folder.Path());
    b.DataPath().SetPath(folder.Path());
    a.Fluid().SetFluidName("Water");
    b.Fluid().SetFluidName("Water");
    a.Fluid().SetOperatingTemperature(40);
    b.Fluid().SetOperatingTemperature(50);
    EXPECT_EQ(a.Fluid().Density(), 62);
    EXPECT_EQ(b.Fluid().Density(), 61);
    EXPECT_EQ(a.Fluid().Lookup().ColumnKey(), "40");
}

}  // namespace
}  // namespace zrv

namespace zrv {
namespace {

// The module names its tables before the selector gives it a folder. A table
// of the same name in the working directory must not be read then and kept
// afterwards: the table comes from the folder set later.
TEST(DataModuleTest, TablesWaitForTheDataFolder) {
    calctest::Folder working("working");
    working.Table("wetbulb.dat", {"DryBulbF\tC\tH", "60\t11\t11", "80\t11\t11"});
    calctest::Folder data("data");
    data.Table("wetbulb.dat", {"DryBulbF\tC\tH", "60\t50\t50", "80\t70\t70"});
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(working.Path());

    TDryCDataModule module;
    EXPECT_FALSE(module.AirDensity().Lookup().Valid());
    module.DataPath().SetPath(data.Path());
    module.AirDensity().CheckLookup();
    TLookup& table = module.AirDensity().Lookup();
    EXPECT_EQ(table.DataFile(), data.Path() + "wetbulb.dat");
    // Halfway between 50 and 70 in the data folder's table (11 in the other).
    table.SetRowMethod(lmInterpolate);
    table.SetRowKey("70");
    table.SetColumnMethod(lmMatch);
    table.SetColumnKey("H");
    EXPECT_EQ(table.Value(), 60);
    std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace zrv
