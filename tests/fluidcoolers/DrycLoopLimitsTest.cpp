// The dry cooler selection loop on a coil that the air-on solve accepts:
// the selection limit, the range summary that counts models (not rows), and
// the acceptance of low pressure drops.
#include "DrycFixture.h"

namespace zrv::drycsel {
namespace {

class DrycLoopLimits : public DrycFixture {
protected:
    // The solvable coil of the circuit tests (HO 60, four times the air,
    // three times the area factor): each model's circuiting of 2 tubes per
    // circuit (12 circuits) is selected once low pressure drops pass.
    void SetUp() override {
        DrycFixture::SetUp();
        Write("Data/A.ho", Lines({"Code\t0\t5000", "M202\t60\t60"}));
    }
    static DrycSpec Solvable(const std::string& name, std::vector<int> circuits = {2}) {
        DrycSpec spec;
        spec.name = name;
        spec.airVolume = 4;
        spec.areaFactor = 3;
        spec.circuits = std::move(circuits);
        return spec;
    }
    // A second range "TSU" after "TST", with one solvable model of its own.
    void WriteSecondRange() {
        RangeText second = range_;
        second["Range"]["Model File"] = "TSU.mod";
        Write("Data/DRYC/TSU.rng", RangeFile(second));
        DrycSpec other = Solvable("A-9");  // fin type A: "A.ho"
        other.range = "TSU";
        Write("Data/DRYC/TSU.mod", other.Encode());
    }
    std::unique_ptr<TestDryC> Selector() {
        auto s = NewSelector();
        s->SetRequirement("TolsLowPDOption", "True");
        return s;
    }
};

// Three models of one row each in "TST", one in "TSU". A limit of 2: the
// third row passes it, is kept, and ends the selection: "TSU" is never
// looked at. 0 and a negative limit mean no limit.
TEST_F(DrycLoopLimits, SelectionLimit) {
    WriteCatalogue({Solvable("A-1"), Solvable("A-2"), Solvable("A-3")});
    WriteSecondRange();
    struct Case {
        const char* limit;
        int rows;
        bool limited;
    } cases[] = {{"2", 3, true}, {"0", 4, false}, {"-1", 4, false}, {"", 4, false}};
    for (const Case& c : cases) {
        auto s = Selector();
        s->SetParameter("MaxSelections", c.limit);
        RunSelection(*s);
        EXPECT_EQ(s->GetResultCount(), c.rows) << c.limit;
        EXPECT_EQ(LogLines(*s, "Maximum number of selections exceeded.").size(), c.limited ? 1u : 0u)
            << c.limit;
        EXPECT_EQ(LogLines(*s, "Range: TSU").size(), c.limited ? 0u : 1u) << c.limit;
    }
}

// One model selected with two circuitings (two rows) and one with none:
// the range summary counts one selection.
TEST_F(DrycLoopLimits, SummaryCountsModelsWithRows) {
    DrycSpec none = Solvable("B-1");
    none.status = -1;
    WriteCatalogue({Solvable("A-1", {2, 2}), none});
    auto s = Selector();
    RunSelection(*s);
    EXPECT_EQ(s->GetResultCount(), 2);
    EXPECT_EQ(LogLines(*s, "TST range: 1 selections.").size(), 1u);
}

// The fixture's pressure drop at 2 tubes per circuit is 1.95 ft of head
// (DrycCheckTest), below 2.6: refused unless low pressure drops are
// accepted.
TEST_F(DrycLoopLimits, LowPressureDropOnlyWithTheOption) {
    WriteCatalogue({Solvable("A-1")});
    auto s = NewSelector();
    RunSelection(*s);
    EXPECT_EQ(s->GetResultCount(), 0);
    EXPECT_NE(Log(*s).find("A-1 (12 c of 2 t): pressure drop is too low"), std::string::npos);
    auto t = Selector();
    RunSelection(*t);
    EXPECT_EQ(t->GetResultCount(), 1);
}

}  // namespace
}  // namespace zrv::drycsel
