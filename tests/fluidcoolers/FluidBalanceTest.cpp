// Fluid mean temperature and the duty, flow and temperature balance.
#include "WorkFixture.h"

namespace zrv::fctest {
namespace {

TEST(FluidOpTemp, MeanOrOneSideWithFiveDegrees) {
    struct Case { long double in, out, expected; };
    for (const Case& c : {Case{0, 80, 85}, Case{100, 0, 95}, Case{0, 0, 5}, Case{100, 80, 90}}) {
        TWorkData work;
        work.FluidIn = c.in;
        work.FluidOut = c.out;
        EXPECT_EQ(CalcFluidOpTemp(work), c.expected) << c.in << " " << c.out;
    }
}

class FluidBalance : public WorkTest {
protected:
    void SetUp() override {
        WorkTest::SetUp();
        Work.FluidIn = 100;
        Work.FluidOut = 80;
        Work.Flow = 20;
        // At 90 F the density lies half way from 62.25 (80 F) to 62.0 (100 F).
        module.Fluid().SetOperatingTemperature(90);
    }
};

TEST_F(FluidBalance, DutyFromFlow) {
    // 62.125 x 20 x 9.6324 x 1 x 20 = 239365.14 Btu/hr
    EXPECT_NEAR(CalcDutyFromFlow(Work), 239365.14L, 1e-6);
}

TEST_F(FluidBalance, FlowFromDutyFirstMovesTheFluidToItsMeanTemperature) {
    module.Fluid().SetOperatingTemperature(60);  // density 62.5 here
    Work.FluidOpTemp = 90;
    Work.Duty = 200000;
    // 200000 / (62.125 x 9.6324 x 1 x 20) = 16.7108710984...
    EXPECT_NEAR(CalcFlowFromDuty(Work), 16.7108710984398L, 1e-10);
    EXPECT_EQ(module.Fluid().OperatingTemperature(), 90);
}

TEST_F(FluidBalance, TemperaturesFromDutyAndFlow) {
    Work.Duty = 100000;
    // change = 100000 / (62.125 x 20 x 9.6324 x 1) = 8.35543554922 F
    const long double change = 8.35543554921991L;
    EXPECT_NEAR(CalcFluidInFromOut(Work), 80 + change, 1e-10);   // dry: cooled
    EXPECT_NEAR(CalcFluidOutFromIn(Work), 100 - change, 1e-10);
    EXPECT_NEAR(CalcGlyCFluidIn(Work), 80 - change, 1e-10);      // glycol: warmed
    EXPECT_NEAR(CalcGlyCFluidOut(Work), 100 + change, 1e-10);
}

TEST_F(FluidBalance, NoFluidGivesZero) {
    TDryCDataModule bare;  // no fluid named: density 0
    TWorkData work = Work;
    work.Duty = 100000;
    work.FluidOpTemp = 90;
    for (TDryCDataModule* m : {static_cast<TDryCDataModule*>(nullptr), &bare}) {
        work.DataModule = m;
        EXPECT_EQ(CalcDutyFromFlow(work), 0);
        EXPECT_EQ(CalcFlowFromDuty(work), 0);
        EXPECT_EQ(CalcFluidInFromOut(work), 0);
        EXPECT_EQ(CalcFluidOutFromIn(work), 0);
        EXPECT_EQ(CalcGlyCFluidIn(work), 0);
        EXPECT_EQ(CalcGlyCFluidOut(work), 0);
    }
}

TEST_F(FluidBalance, ZeroDivisorsRaiseTheArithmeticFailure) {
    Work.Duty = 100000;
    Work.FluidOpTemp = 90;
    Work.FluidOut = Work.FluidIn;  // no temperature change to carry the duty
    EXPECT_THROW(CalcFlowFromDuty(Work), rtl::EZeroDivide);
    Work.Flow = 0;
    EXPECT_THROW(CalcFluidInFromOut(Work), rtl::EZeroDivide);
}

}  // namespace
}  // namespace zrv::fctest
