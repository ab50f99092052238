// The LMTD routines and the air-on solvers. Standard air (0.075 lb/ft3)
// with a duty of 108450 Btu/hr over 10000 cfm gives an air temperature
// change of 108450 / (0.075 x 10000 x 14.46) = 10 F.
#include <cmath>

#include "WorkFixture.h"

namespace zrv::fctest {
namespace {

class Solver : public WorkTest {
protected:
    void SetUp() override {
        WorkTest::SetUp();
        Work.Duty = 108450;
        Work.SHRFactor = 1;
        Work.AirVolume = 10000;
        Work.FOMFFactor = 0.9L;
    }
    void Dry() {  // fluid cooled 104 -> 95 F
        Work.FluidIn = 104;
        Work.FluidOut = 95;
        Work.AirOnLow = 59;
        Work.AirOnHigh = 100;
    }
    void Glycol() {  // fluid warmed 40 -> 45 F
        Work.FluidIn = 40;
        Work.FluidOut = 45;
        Work.AirOnLow = 40;
        Work.AirOnHigh = 100;
    }
};

TEST_F(Solver, DryLMTDOfKnownTemperatures) {
    Dry();
    Work.AirTD = 10;
    Work.ActualAirOn = 59;  // d1 = 95 - 59 = 36, d2 = 104 - 69 = 35
    EXPECT_NEAR(CalcDryCLMTD(Work), 1 / std::log(36.0L / 35.0L), 1e-12);  // 35.4976524580
    EXPECT_EQ(Work.AirOff, 69);
    Work.ActualAirOn = 95;  // d1 = 0
    EXPECT_EQ(MessageOf<EAbortCircuit>([&] { CalcDryCLMTD(Work); }),
              "incompatible air/fluid temperatures");
    Work.ActualAirOn = 94.5L;  // d2 = 104 - 104.5 < 0
    EXPECT_THROW(CalcDryCLMTD(Work), EAbortCircuit);
    // Equal end differences (air change = fluid range): the common value.
    Work.AirTD = 9;
    Work.ActualAirOn = 80;  // d1 = d2 = 15
    EXPECT_EQ(CalcDryCLMTD(Work), 15);
    Work.FOMFFactor = 1;  // the circuit factor gates the LMTD to 0
    EXPECT_EQ(CalcDryCLMTD(Work), 0);
    EXPECT_EQ(Work.AirOff, 89);
}

TEST_F(Solver, DryConvergesJustAboveTheCrossing) {
    Dry();
    Work.TargetLMTD = 20;
    // LMTD(a) = 1 / ln((95 - a) / (94 - a)) = 20 at a* = 94 - 1 / (e^0.05 - 1)
    // = 74.4958335. The walk: 59 + 16 x 1 = 75; - 3 x 0.2 = 74.4; + 3 x 0.04
    // = 74.52; - 4 x 0.008 = 74.488; + 5 x 0.0016 = 74.496.
    UpdateActualDryCLMTD(Work);
    EXPECT_NEAR(Work.AirTD, 10, 1e-12);
    EXPECT_NEAR(Work.ActualAirOn, 74.496L, 1e-9);
    EXPECT_NEAR(Work.ActualLMTD, 19.9998334722449L, 1e-8);
    EXPECT_LT(Work.ActualLMTD, Work.TargetLMTD);
    EXPECT_EQ(Work.AirOff, Work.ActualAirOn + Work.AirTD);
}

TEST_F(Solver, DryEndChecks) {
    Dry();
    // The upper end 100 is clamped to 95 - 2 - 0.01 = 92.99 and then, since
    // 92.99 + 10 is not below 104 - 2, to 104 - 2 - 10 - 0.01 = 91.99, where
    // the LMTD is 1 / ln(3.01 / 2.01) = 2.476: above a target of 1.
    Work.TargetLMTD = 1;
    EXPECT_EQ(MessageOf<EAbortModel>([&] { UpdateActualDryCLMTD(Work); }), "capacity is too high");
    EXPECT_NEAR(Work.ActualAirOn, 91.99L, 1e-12);
    EXPECT_NEAR(Work.AirOff, 101.99L, 1e-12);
    // A target above the LMTD at the lower end (35.498): no search.
    Work.TargetLMTD = 40;
    EXPECT_EQ(MessageOf<EAbortCircuit>([&] { UpdateActualDryCLMTD(Work); }), "capacity is too low");
    EXPECT_EQ(Work.ActualAirOn, 59);
    Work.FOMFFactor = 1;
    Work.TargetLMTD = 20;
    EXPECT_EQ(MessageOf<EAbortCircuit>([&] { UpdateActualDryCLMTD(Work); }),
              "high air on check failed");
}

TEST_F(Solver, GlycolConvergesJustBelowTheCrossing) {
    Glycol();
    Work.TargetLMTD = 20;
    // LMTD(a) = 5 / ln((a - 45) / (a - 50)) = 20 at a* = 50 + 5 / (e^0.25 - 1)
    // = 67.6040583. The walk down from 100: 67; + 4 x 0.2 = 67.8; - 5 x 0.04
    // = 67.6; + 0.008 = 67.608; - 3 x 0.0016 = 67.6032.
    UpdateActualGlyCLMTD(Work);
    EXPECT_NEAR(Work.ActualAirOn, 67.6032L, 1e-9);
    EXPECT_NEAR(Work.ActualLMTD, 19.999137199122L, 1e-8);
    EXPECT_LT(Work.ActualLMTD, Work.TargetLMTD);
    EXPECT_EQ(Work.AirOff, Work.ActualAirOn - Work.AirTD);
    EXPECT_EQ(TDiagnosticLog::Current(), nullptr);
}

TEST_F(Solver, GlycolEndChecks) {
    Glycol();
    // The lower end 40 is lifted to 45 + 2 + 0.01 = 47.01 and then, since that
    // is not above 40 + 2 + 10, to 52.01, where the LMTD is
    // 5 / ln(7.01 / 2.01) = 4.0026: above a target of 3.
    Work.TargetLMTD = 3;
    EXPECT_EQ(MessageOf<EAbortCircuit>([&] { UpdateActualGlyCLMTD(Work); }), "capacity is too low");
    EXPECT_NEAR(Work.ActualAirOn, 52.01L, 1e-12);
    EXPECT_EQ(TDiagnosticLog::Current(), nullptr);  // released on the raising path
    // At the upper end 100 the LMTD is 5 / ln(55 / 50) = 52.46: below 60.
    Work.TargetLMTD = 60;
    EXPECT_EQ(MessageOf<EAbortCircuit>([&] { UpdateActualGlyCLMTD(Work); }), "capacity is too high");
    EXPECT_EQ(Work.ActualAirOn, 100);
    Work.FOMFFactor = 1;
    Work.TargetLMTD = 20;
    EXPECT_EQ(MessageOf<EAbortCircuit>([&] { UpdateActualGlyCLMTD(Work); }),
              "Low air on check failed");
}

// An end of the search window beyond the fluid: at the lower end 96 F the
// air is warmer than the fluid leaving (95 F), which no LMTD can serve. For
// the glycol cooler the lower end passes (LMTD 4.0026 at 52.01 F, below a
// target of 20) and the upper end of 44 F lies below the fluid leaving (45 F).
TEST_F(Solver, AirOnBeyondTheFluidIsIncompatible) {
    Dry();
    Work.TargetLMTD = 20;
    Work.AirOnLow = 96;
    EXPECT_EQ(MessageOf<EAbortCircuit>([&] { UpdateActualDryCLMTD(Work); }),
              "incompatible air/fluid temperatures");
    EXPECT_EQ(Work.ActualAirOn, 96);
    Glycol();
    Work.TargetLMTD = 20;
    Work.AirOnHigh = 44;
    EXPECT_EQ(MessageOf<EAbortCircuit>([&] { UpdateActualGlyCLMTD(Work); }),
              "incompatible air/fluid temperatures");
    EXPECT_EQ(Work.ActualAirOn, 44);
}

TEST_F(Solver, SearchesAreBounded) {
    Dry();
    Work.TargetLMTD = 20;
    // From -200000 F the first phase would need 200075 steps of 1 F.
    Work.AirOnLow = -200000;
    EXPECT_EQ(MessageOf<EAbortCircuit>([&] { UpdateActualDryCLMTD(Work); }),
              "air on search did not converge");
    EXPECT_EQ(Work.ActualAirOn, -200000 + kMaxAirOnSteps);
    // At 1E30 F a step of 1 no longer changes the air on.
    Glycol();
    Work.AirOnHigh = 1e30L;
    EXPECT_EQ(MessageOf<EAbortCircuit>([&] { UpdateActualGlyCLMTD(Work); }),
              "air on search did not converge");
    EXPECT_EQ(TDiagnosticLog::Current(), nullptr);
}

}  // namespace
}  // namespace zrv::fctest
