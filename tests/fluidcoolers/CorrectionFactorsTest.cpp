// Empirical factors, the 07 correction factors, the circuit factor and the
// target LMTD.
#include "WorkFixture.h"

namespace zrv::fctest {
namespace {

using Factors = WorkTest;

// Pure fluid at either end of the concentration scale gives exactly 1; only a mixture between them
// is corrected.
TEST_F(Factors, EmpiricalDutyFactor) {
    module.Fluid().SetConcentration(100);
    EXPECT_EQ(GetEmpDFactor(Work), 1.0L);
    module.Fluid().SetConcentration(0);
    EXPECT_EQ(GetEmpDFactor(Work), 1.0L);
    // x = 0.5: 1 - 0.000415 + 0.00004655 - 0.0000005475 + 0.000000001975625
    module.Fluid().SetConcentration(50);
    EXPECT_NEAR(GetEmpDFactor(Work), 0.999631004475625L, 1e-15);
    // The override replaces the computed factor, although the concentration is still 50.
    Work.EmpDFactorOverride = 1.05L;
    EXPECT_EQ(GetEmpDFactor(Work), 1.05L);
}

TEST_F(Factors, TemperatureDifferenceFactor) {
    Work.AirOn = 68;
    Work.FaceVelocity = 600;
    Work.FluidIn = 95;  // TD 27
    EXPECT_EQ(GetTDDFactor(Work), 1.0L);
    // The difference is now 50 - 68 = -18, and a negative difference leaves the factor at 1 just
    // as 27 does.
    Work.FluidIn = 50;  // a glycol cooler: fluid colder than the air
    EXPECT_EQ(GetTDDFactor(Work), 1.0L);
    Work.FluidIn = 105;  // TD 37: (10 x 0.000113453 - 0.0035) x 10 + 1
    EXPECT_NEAR(GetTDDFactor(Work), 0.9763453L, 1e-15);
    // The inputs still give 0.9763453, so a result of 0.9 can only come from the override.
    Work.TDDFactorOverride = 0.9L;
    EXPECT_EQ(GetTDDFactor(Work), 0.9L);
}

// These three factors need only temperatures, so a bare work record serves without the fixture's
// data module. Each factor is held at its end value once the input passes the end of its ramp.
TEST(Fac07, AmbientApproachAndFluidRange) {
    TWorkData work;
    struct Case { long double x, expected; };
    // The ramp runs from 77 to 86 F: 81.5 is halfway, (81.5 - 77) / 9 = 0.5, giving 1 + 0.5 x 0.04
    // = 1.02.
    for (const Case& c : {Case{70, 1}, Case{77, 1}, Case{81.5L, 1.02L}, Case{86, 1.04L},
                          Case{90, 1.04L}}) {
        work.AirOn = c.x;
        EXPECT_NEAR(CalcFac07Amb(work), c.expected, 1e-15) << "air on " << c.x;
    }
    // Approach: fluid in 100 over the air on; d = |difference - 27|.
    work.FluidIn = 100;
    // The ramp ends at d = 7.2: d = 3.6 gives half of 0.035, and 40 (d = 13) gives no more than
    // 34.2. The case 19.8 has d = 7.2 from below, which shows that the sign is dropped.
    for (const Case& c : {Case{27, 1}, Case{30.6L, 1.0175L}, Case{34.2L, 1.035L},
                          Case{40, 1.035L}, Case{19.8L, 1.035L}}) {
        work.AirOn = 100 - c.x;
        EXPECT_NEAR(CalcFac07Appr(work), c.expected, 1e-15) << "difference " << c.x;
    }
    // Fluid range: d = |range - 9|.
    for (const Case& c : {Case{9, 1}, Case{12.6L, 1.05L}, Case{7.2L, 1.025L}, Case{20, 1.05L}}) {
        work.FluidOut = 100 - c.x;
        EXPECT_NEAR(CalcFac07Fluid(work), c.expected, 1e-15) << "range " << c.x;
    }
}

TEST_F(Factors, Fac07FinnedLength) {
    struct Case { const char* code; long double expected; };
    // The last five digits of the code are the finned length in mm. 4080 lies halfway between 2400
    // and 5760, hence 1.1; 6000 stays at the upper value.
    for (const Case& c : {Case{"A  2403M2-02399", 1}, Case{"A  2403M2-02400", 1},
                          Case{"A  2403M2-04080", 1.1L}, Case{"A  2403M2-05760", 1.2L},
                          Case{"A  2403M2-06000", 1.2L}}) {
        module.CoilCode().SetCoilCode(c.code);
        EXPECT_NEAR(CalcFac07FLen(Work), c.expected, 1e-15) << c.code;
    }
}

TEST_F(Factors, CircuitFactorFromTheRangesTable) {
    Work.FomfFile = "Test";
    Work.CircuitsPerSection = 3;
    Work.SectionsPerCoil = 2;
    // 24 tubes high / 6 circuits = column 4.00; 3 rows deep reads row 2.
    EXPECT_NEAR(GetFOMFFactor(Work), 0.875L, 1e-7);
    EXPECT_EQ(module.FOMF().DataFile(), "TestH.dat");
    // 24 / 5 = 4.80: 0.4 of the way from 0.875 to 0.9375.
    Work.CircuitsPerSection = 5;
    // One section makes the coil's count 5 x 1, since the column depends on circuits per section
    // times sections.
    Work.SectionsPerCoil = 1;
    EXPECT_NEAR(GetFOMFFactor(Work), 0.9L, 1e-6);
    // The orientation picks the table, H or V after the base name, so the same circuiting reads a
    // different factor.
    Work.Vertical = true;
    EXPECT_NEAR(GetFOMFFactor(Work), 0.25L, 1e-7);
    EXPECT_EQ(module.FOMF().DataFile(), "TestV.dat");
    Work.FomfFile = "Missing";
    EXPECT_THROW(GetFOMFFactor(Work), ELookupError);
}

TEST_F(Factors, TargetLMTD) {
    Work.DutyPerCoil = 100000;
    Work.U = 4;
    Work.UnitAreaFactor = 1;
    Work.FaceArea = 10;
    Work.EmpDFactor = 1;
    // A = 28.7200811478 (see the tube-side tests), 3 rows deep:
    // 100000 / (28.7200811478 x 4 x 1 x 10 x 3 x 1) = 29.0157026035
    EXPECT_NEAR(CalcTargetLMTD(Work), 29.0157026035453L, 1e-10);
    // A zero U makes the whole divisor zero, which raises instead of returning an infinite LMTD.
    Work.U = 0;
    EXPECT_THROW(CalcTargetLMTD(Work), rtl::EZeroDivide);
}

}  // namespace
}  // namespace zrv::fctest
