// Fluid velocity, Reynolds number, tube-side coefficient, pressure drop and
// the overall coefficient on the fixture coil (inner diameter 0.5 in,
// finned length 1200 mm) with the fixture fluid at 60 F (rho 62.5,
// mu 2.5, cp 1, k 0.375).
#include "WorkFixture.h"

namespace zrv::fctest {
namespace {

using TubeSide = WorkTest;

TEST_F(TubeSide, VelocityAndItsLimit) {
    Work.FlowPerCoil = 20;
    Work.SectionsPerCoil = 2;
    Work.CircuitsPerSection = 4;
    Work.MaxFluidVelocity = 10;
    // flow 20 / 2 x 0.16054 / 60 = 0.0267566667 ft3/s over
    // area (0.25)^2 x pi / 144 x 4 = 0.00545415391 ft2: 4.90574103628 ft/s
    const long double v = CalcFluidVelocity(Work);
    EXPECT_NEAR(v, 4.90574103628279L, 1e-12);

    Work.MaxFluidVelocity = v;  // exactly at the limit passes
    EXPECT_EQ(CalcFluidVelocity(Work), v);
    Work.MaxFluidVelocity = 4.90;
    EXPECT_EQ(MessageOf<EAbortCircuit>([&] { CalcFluidVelocity(Work); }),
              "Fluid velocity of 4.91 ft/s exceeds design limit of 4.90 ft/s");
}

TEST_F(TubeSide, ReynoldsNumber) {
    Work.MaxFluidVelocity = 10;
    Work.FluidVelocity = 2;
    // 62.5 x 2 x 3600 x (0.5 / 12) / 2.5 = 7500
    EXPECT_EQ(CalcReynolds(Work), 7500);
    Work.FluidVelocity = 0.02;  // Re 75
    EXPECT_EQ(MessageOf<EAbortCircuit>([&] { CalcReynolds(Work); }),
              "Reynolds number of 75 is lower than design limit of 100");
    Work.FluidVelocity = 11;
    EXPECT_EQ(MessageOf<EAbortCircuit>([&] { CalcReynolds(Work); }),
              "Fluid velocity of 11.00 ft/s exceeds design limit of 10.00 ft/s");
}

TEST_F(TubeSide, CoefficientOverTheFlowRegimes) {
    // L/D = (1200 / 25.4 / 12) / (0.5 / 12) = 94.488189; Pr = 1 x 2.5 / 0.375;
    // HI = Pr^0.333 x j x Re x k / (ID / 12) = Pr^0.333 x j x Re x 9;
    // floor 4k / D = 4 x 0.375 x 24 = 36 below Re 2100.
    struct Case { int re; long double hi; };
    const Case cases[] = {
        {100, 36.0L},                  // laminar 32.086 is lifted to the floor
        {1000, 69.0742771083606L},     // j = 1.86 / L/D^0.333 / Re^0.667
        {2100, 88.4332067640055L},     // blend weight 0: the laminar j
        {4550, 221.073509969092L},     // half way to 0.025 / 7000^0.2
        {7500, 532.835484906431L},     // j = 0.025 / Re^0.2
    };
    for (const Case& c : cases) {
        Work.Reynolds = c.re;
        EXPECT_NEAR(CalcHI(Work), c.hi, 1e-9) << c.re;
    }
    Work.Reynolds = 99;
    EXPECT_EQ(MessageOf<EAbortCircuit>([&] { CalcHI(Work); }), "Reynolds number is too low");
}

TEST_F(TubeSide, PressureDropLaminarUpToAndIncluding2100) {
    Work.FluidVelocity = 2;
    Work.TubesPerCircuit = 8;
    // g = f x (0.021 x 0.6096^2 + 0.0005 x 2 x 0.3048 + 0.75);
    // L = (1200 / 25.4 / 12 + 0.25) x 8 + 4.593 ft;
    // PD = 2^2 x g x L / (0.5 x 64.4 / 12) + 1.34
    Work.Reynolds = 2100;  // f = 73.6 / 2100
    EXPECT_NEAR(CalcFluidPD(Work), 2.84860530044776L, 1e-12);
    Work.Reynolds = 7500;  // f = 0.216 / 7500^0.2
    EXPECT_NEAR(CalcFluidPD(Work), 2.90084079729505L, 1e-12);
}

TEST_F(TubeSide, HIFactorByConcentrationOrOverride) {
    module.Fluid().SetConcentration(100);
    EXPECT_EQ(GetHIFactor(Work), 1.0L);
    module.Fluid().SetConcentration(30);
    EXPECT_EQ(GetHIFactor(Work), 1.2L);
    Work.HIFactorOverride = 1.1L;
    module.Fluid().SetConcentration(100);
    EXPECT_EQ(GetHIFactor(Work), 1.1L);
}

TEST_F(TubeSide, OverallCoefficient) {
    // R of the fixture coil (3 rows, 2 mm fins): tube holes 0.6328125 pi in2,
    // fin surface (15 - 0.6328125 pi) x 2 x 152.4, tube surface 54 pi,
    // A = (fin + tube) / 144 = 28.7200811478, R = A / (0.5 pi 12 x 8) x 144
    // = 27.4256572840; U = 1 / (R / 200 + 1 / 10) = 4.21712658197.
    Work.HI = 200;
    Work.HO = 10;
    Work.SHRFactor = 1;
    EXPECT_NEAR(CalcU(Work), 4.21712658197462L, 1e-11);
    Work.HI = 0;
    EXPECT_THROW(CalcU(Work), rtl::EZeroDivide);
}

}  // namespace
}  // namespace zrv::fctest
