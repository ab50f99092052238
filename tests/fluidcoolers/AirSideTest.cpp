// Face area, face velocity, the HO factor and the air temperature change.
#include "WorkFixture.h"

#include <filesystem>

namespace zrv::fctest {
namespace {

using AirSide = WorkTest;

TEST_F(AirSide, FaceAreaAndVelocityOfTheFixtureCoil) {
    // 24 tubes x 1.5 in x 1200 mm / 25.4 / 144 = 43200 / 3657.6 = 11.811023622 ft2
    EXPECT_NEAR(CalcFaceArea(Work), 11.8110236220472L, 1e-12);
    // 5000 cfm / 11.811023622 ft2 = 423.3333 ft/min
    Work.AirVolumePerCoil = 5000;
    EXPECT_NEAR(CalcFaceVelocity(Work), 423.333333333333L, 1e-9);
    EXPECT_EQ(GetHOFactor(Work), 1.25L);
}

TEST_F(AirSide, UnknownFinTypeRaisesTheFinDataError) {
    module.CoilCode().SetCoilCode("Z  2403M2-01200");
    try {
        CalcFaceArea(Work);
        FAIL() << "nothing raised";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message().rfind("Fin type \"Z\" not found in table \"", 0), 0u) << e.Message();
    }
}

TEST_F(AirSide, AirTemperatureChangeWithStandardAir) {
    Work.Duty = 108450;
    Work.SHRFactor = 1;
    Work.AirVolume = 10000;
    Work.AirOn = 77;
    Work.FluidIn = 104;
    // 108450 / (0.075 x 10000 x 14.46) = 108450 / 10845 = 10 F
    EXPECT_NEAR(CalcAirTD(Work), 10.0L, 1e-12);
    EXPECT_EQ(module.AirDensity().AirOnDryBulb(), 77);
    EXPECT_EQ(module.AirDensity().FluidOn(), 104);
    Work.SHRFactor = 0.5;  // only the sensible share warms the air
    EXPECT_NEAR(CalcAirTD(Work), 5.0L, 1e-12);
}

TEST_F(AirSide, AirTemperatureChangeNeedsTheWetBulbTable) {
    std::filesystem::remove(folder.File("wetbulb.dat"));
    TDryCDataModule fresh;
    fresh.DataPath().SetPath(folder.Path());
    Work.DataModule = &fresh;
    Work.Duty = 108450;
    Work.SHRFactor = 1;
    Work.AirVolume = 10000;
    EXPECT_THROW(CalcAirTD(Work), ELookupError);  // even for standard air
}

}  // namespace
}  // namespace zrv::fctest
