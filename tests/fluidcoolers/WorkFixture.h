// Test support for the fluid-cooler work routines: a private folder with
// small tables whose numbers are exact in single precision, a data module
// reading from it, and a work record wired to the module.
//
// Fixture coil "A  2403M2-01200": fin type A, 24 tubes high, 3 rows deep
// (72 tubes), 2 mm fin spacing, finned length 1200 mm.
// Fin type A: tube pitch 1.5 in, row pitch 1.25 in, row multiple 1, outer
// diameter 0.5625 in, no expansion, wall 0.03125 in (inner diameter 0.5 in),
// groove factor 1, no heaters, bend allowance 0.25 ft, HO factor 1.25,
// tube allowance 2 in.
// Fluid "Water" (both concentration rows alike): density 62.5 lb/ft3 at 40
// and 60 F, 62.25 at 80, 62.0 at 100, 61.75 at 120; viscosity 2.5 lb/(ft h),
// specific heat 1, conductivity 0.375 at every temperature.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "FluidTables.h"
#include "fluidcoolers/DryCWork.h"
#include "tests/support/core/TempFolder.h"

namespace zrv::fctest {

// The private folder of a test (its tables are written with CR LF ends).
using Folder = zrv::testing::TempFolder;

class WorkTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Table("fintype.dat", fctables::kFinTypeTable);
        folder.Table("Water.flu", fctables::kWaterTable);
        folder.Table("wetbulb.dat", {"DryBulbF\tC\tH", "0\t0\t0", "200\t150\t150"});
        // Circuit factors by rows deep (1, 2, 4) and tubes per circuit per row.
        folder.Table("TestH.dat", {"Rows\t2\t4\t6",
                                   "1\t0.5\t0.625\t0.75",
                                   "2\t0.75\t0.875\t0.9375",
                                   "4\t0.8125\t0.90625\t0.96875"});
        folder.Table("TestV.dat", {"Rows\t2\t4\t6", "1\t0.25\t0.25\t0.25", "4\t0.5\t0.5\t0.5"});

        module.DataPath().SetPath(folder.Path());
        module.Fluid().SetFluidName("Water");
        module.Fluid().SetOperatingTemperature(60);
        module.CoilCode().SetCoilCode("A  2403M2-01200");
        module.Fin().SetFinType("A");
        module.RA().SetRows(3);
        module.RA().SetFinSpacingMM(2);
        Work.DataModule = &module;
    }

    Folder folder;
    TDryCDataModule module;
    TWorkData Work;
};

// Runs `call` and gives the message of the E it raises; fails the test when
// it raises nothing or something else.
template <class E, class F>
std::string MessageOf(F&& call) {
    try {
        call();
    } catch (const E& e) {
        return e.Message();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "unexpected exception: " << e.what();
        return {};
    }
    ADD_FAILURE() << "nothing raised";
    return {};
}

}  // namespace zrv::fctest
