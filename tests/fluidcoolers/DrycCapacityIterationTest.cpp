// The capacity iteration that the capacity recalculation and the automatic
// duty adjustment share: its stop on a repeated LMTD and its round limit.
#include <cmath>

#include "DrycFixture.h"

#include "fluidcoolers/DryCWork.h"

namespace zrv::drycsel {
namespace {

class DrycCapacityIteration : public DrycFixture {
protected:
    // A selector with the fixture record checked and its circuiting of 2
    // tubes per circuit worked out on the tube side (velocity and Reynolds
    // number), the factors at 1: the work record as the capacity
    // recalculation hands it to the iteration. Air on 68 F, water 104 to
    // 86 F.
    std::unique_ptr<TestDryC> Prepared() {
        WriteCatalogue({});
        auto s = NewSelector();
        s->CheckRequirements();
        EXPECT_TRUE(s->IsValidRange("TST"));
        TWorkData& w = s->Work;
        w.UnitAreaFactor = 1;
        w.HOUnitFactor = 1;
        EXPECT_TRUE(s->IsValidModel(DrycSpec{}.Model()));
        ResolveCircuits(2, "T", w);
        w.FluidVelocity = CalcFluidVelocity(w);
        w.Reynolds = CalcReynolds(w);
        w.Fac07Fluid = 1;
        w.Fac07FLen = 1;
        w.Fac07Amb = 1;
        w.TDDFactor = 1;
        w.SHRFactor = 1;
        return s;
    }
    // The rounds the iteration took: one "LMTD:" line each.
    size_t Rounds(TestDryC& s) { return LogLines(s, "LMTD: ").size(); }
};

// A circuit factor of 1 gates every LMTD to 0, so the capacity is 0 in
// every round. The two remembered LMTDs start at -1:
//   round 1: duty 1, L = 0, L2 = -1: no repeat; 0 is outside 0.999 to
//            1.001; duty := 1 + 0.3 (0 - 1) = 0.7; L2 := -1, L1 := 0
//   round 2: L = 0, L2 = -1: no repeat; duty := 0.49; L2 := 0, L1 := 0
//   round 3: L = 0 = L2: a repeat; L := (L1 + L2) / 2 = 0; the iteration
//            stops with capacity 0 and the duty of the round, 0.49.
TEST_F(DrycCapacityIteration, RepeatedLMTDEndsTheIteration) {
    Write("Data/FomfH.dat", Lines({"Rows\t1\t100", "1\t1\t1", "10\t1\t1"}));
    auto s = Prepared();
    EXPECT_EQ(s->CapacityIteration(), 0);
    EXPECT_NEAR(static_cast<double>(s->Work.Duty), 0.49, 1e-15);
    EXPECT_EQ(s->Work.FOMFFactor, 1);
    EXPECT_EQ(Rounds(*s), 3u);
    EXPECT_EQ(LogLines(*s, "Ping-pong situation detected: "),
              std::vector<std::string>{"Ping-pong situation detected: Adjusted LMTD: 0.0000"});
}

// A coil of next to no surface (unit area factor 1E-9) at the record's air
// volume of 1 m3/s = 2118.96 cfm: its capacity stays far below the duty,
// and the LMTD barely moves as the duty falls, until it repeats.
//   U per round = 1 / (R / HI + 1 / HO) = 1 / (27.425657 / 679.5368 + 1 /
//   10) = 7.1245705 (the circuiting of DrycCircuitResultTest, HO 10 here);
//   capacity per F of LMTD, K = A x U x face area x rows x 1 x 1E-9 =
//   28.720081 x 7.1245705 x 5.905512 x 2 x 1E-9 = 2.4167509E-6;
//   air change per Btu/hr = 1 / (0.0703313 x 2118.96 x 14.46) = 4.640451E-4;
//   LMTD(duty) = (18 - d2) / ln(18 / d2), d2 = 104 - 68 - 4.640451E-4 x duty;
//   round 1: duty 1, L = 25.9683241846, capacity 6.275897E-5, duty :=
//            1 + 0.3 (6.275897E-5 - 1) = 0.700018827691;
//   round 2: L = 25.9683801466, capacity 6.275911E-5, duty :=
//            0.490032007116;
//   round 3: L = 25.9684193199, within 0.0001 of round 1's: L := (L1 + L2)
//            / 2 = 25.9683521656, capacity K x L = 6.27590384E-5 (with the
//            LMTD of the round it would be 6.27592007E-5).
TEST_F(DrycCapacityIteration, RepeatedLMTDIsReplacedByTheMeanOfTheTwoBefore) {
    auto s = Prepared();
    s->Work.UnitAreaFactor = 1e-9L;
    EXPECT_NEAR(static_cast<double>(s->CapacityIteration()), 6.27590384044e-5, 2e-12);
    EXPECT_NEAR(static_cast<double>(s->Work.Duty), 0.490032007116, 1e-11);
    EXPECT_EQ(Rounds(*s), 3u);
    EXPECT_EQ(LogLines(*s, "Ping-pong situation detected: "),
              std::vector<std::string>{"Ping-pong situation detected: Adjusted LMTD: 25.9684"});
}

// A coil that never settles: no unit area (capacity 0 in every round) and
// an air volume of -1E-160 cfm, so that the air leaving is colder than the
// air on by a figure that shrinks with the duty but stays enormous:
//   duty of round n = 0.7^(n-1) (the capacity is 0); the band 0.999 to
//   1.001 times a duty above 0 never holds a capacity of 0;
//   air density, draw-through, fluid 104 F on air of 68 F: wet bulb 68 F
//   (the fixture's table), vapour pressure 23.3696 mbar, specific volume
//   13.61842 ft3/lb, plus 0.6 for a difference of 36 K: 1 / 14.21842 =
//   0.0703313 lb/ft3;
//   air change = -0.7^(n-1) / (0.0703313 x 1E-160 x 14.46) = -9.83293E159 x
//   0.7^(n-1); in round 1000 still -1.76E5 F, so d2 = 104 - 68 + 1.76E5
//   and the LMTD, (18 - d2) / ln(18 / d2) = 1.92E4, has fallen by 1.7E4
//   over two rounds: nowhere near the repeat test of 0.0001.
// The iteration gives up after its 1000 rounds with a failed circuiting;
// without the limit the repeat would come only in round 1058.
TEST_F(DrycCapacityIteration, ACoilThatNeverSettlesFailsAfterTheRoundLimit) {
    auto s = Prepared();
    s->Work.UnitAreaFactor = 0;
    s->Work.AirVolume = -1e-160L;
    try {
        s->CapacityIteration();
        ADD_FAILURE() << "nothing raised";
    } catch (const EAbortCircuit& e) {
        EXPECT_EQ(e.Message(), "capacity iteration did not converge in 1000 rounds");
    }
    EXPECT_EQ(Rounds(*s), 1000u);
    EXPECT_TRUE(LogLines(*s, "Ping-pong situation detected: ").empty());
    // The duty of the last round: 0.7^1000.
    EXPECT_NEAR(static_cast<double>(s->Work.Duty / std::pow(0.7L, 1000)), 1, 1e-9);
}

}  // namespace
}  // namespace zrv::drycsel
