// Division of a coil's tubes into circuits.
#include "WorkFixture.h"

namespace zrv::fctest {
namespace {

class Circuiting : public WorkTest {
protected:
    void SetUp() override {
        WorkTest::SetUp();
        module.CoilCode().SetCoilCode("A  2004M2-01200");  // 20 x 4 = 80 tubes
        Work.SectionsPerCoil = 2;                           // 40 tubes a section
    }
};

TEST_F(Circuiting, ResolvesCountsAsCircuitsOrTubes) {
    struct Case {
        int count;
        const char* option;
        int circuitsPerSection;
        float tubesPerCircuit;
        bool unequal;
        int small, smallTubes, large, largeTubes, spare;
        bool sameEnd;
    };
    const Case cases[] = {
        // 6 circuits: 3 a section, 40 / 3 = 13.33; 3 x 13 leaves 1 spare, so
        // no longer circuits are made.
        {6, "C", 3, 40.0f / 3, true, 3, 13, 0, 0, 1, false},
        // 12 circuits: 6 a section of 6 tubes = 36, 4 spare; 5 x 6 + 1 x 8 =
        // 38, 2 spare; 4 x 6 + 2 x 8 = 40, 0 spare.
        {12, "C", 6, 40.0f / 6, true, 4, 6, 2, 8, 0, true},
        // 8 circuits: 4 a section of exactly 10 tubes.
        {8, "C", 4, 10, false, 4, 10, 0, 0, 0, true},
        // 8 tubes a circuit: 5 circuits, nothing spare, same-end (8 is even).
        {8, "T", 5, 8, false, 5, 8, 0, 0, 0, true},
        // 7 tubes a circuit: 5 circuits of 7 = 35, 5 spare, opposite ends.
        {7, "T", 5, 7, false, 5, 7, 0, 0, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + c.option);
        ResolveCircuits(c.count, c.option, Work);
        EXPECT_EQ(Work.CircuitsPerSection, c.circuitsPerSection);
        EXPECT_EQ(Work.TubesPerCircuit, c.tubesPerCircuit);
        EXPECT_EQ(Work.UnequalCircuits, c.unequal);
        EXPECT_EQ(Work.SmallCircuits, c.small);
        EXPECT_EQ(Work.SmallCircuitTubes, c.smallTubes);
        EXPECT_EQ(Work.LargeCircuits, c.large);
        EXPECT_EQ(Work.LargeCircuitTubes, c.largeTubes);
        EXPECT_EQ(Work.SpareTubes, c.spare);
        EXPECT_EQ(Work.SameEndConnections, c.sameEnd);
        EXPECT_EQ(TDiagnosticLog::Current(), nullptr);  // released after the call
    }
}

TEST_F(Circuiting, OptionIsComparedExactly) {
    EXPECT_EQ(MessageOf<EAbortModel>([&] { ResolveCircuits(6, "c", Work); }),
              "Invalid TpcOption: c");
    EXPECT_EQ(TDiagnosticLog::Current(), nullptr);  // released on the raising path too
}

TEST_F(Circuiting, ZeroDivisorsRaise) {
    // One circuit over two sections leaves no circuit in a section.
    EXPECT_THROW(ResolveCircuits(1, "C", Work), rtl::EZeroDivide);
    EXPECT_THROW(ResolveCircuits(0, "T", Work), rtl::EDivByZero);
    Work.SectionsPerCoil = 0;
    EXPECT_THROW(ResolveCircuits(8, "T", Work), rtl::EDivByZero);
    EXPECT_EQ(TDiagnosticLog::Current(), nullptr);
}

TEST_F(Circuiting, StandardTubesPerCircuit) {
    Work.StdCircuits = 6;
    EXPECT_EQ(CalcTubesPerCircuitCount(Work), 6);  // 80 div 2 = 40, 40 div 6 = 6
    Work.StdCircuits = 0;
    EXPECT_THROW(CalcTubesPerCircuitCount(Work), rtl::EDivByZero);
}

}  // namespace
}  // namespace zrv::fctest
