// The dry cooler range check: status filter, the comma lists of the range
// file with their defaults, rejections and the per-coil values.
#include "DrycFixture.h"

namespace zrv::drycsel {
namespace {

// Changes to range_ and to the requirements must be made before Check is called, because Check
// writes the range file and reads the requirements itself.
class DrycRange : public DrycFixture {
protected:
    // CheckRequirements, then the range check of "TST" on range_.
    bool Check(TestDryC& s) {
        // An empty model list is enough, since the range check is called directly and no selection
        // runs.
        WriteCatalogue({});
        s.CheckRequirements();
        return s.IsValidRange("TST");
    }
};

TEST_F(DrycRange, StandardRangeAndItsDefaults) {
    // With the key removed, the velocity checked below can only be the default.
    range_["Range"].erase("MaxFluidVelocity");
    auto s = NewSelector();
    ASSERT_TRUE(Check(*s));
    const dryc::TRangeData& r = s->Range;
    EXPECT_EQ(r.DutyIndex, 1);
    EXPECT_EQ(r.FluidPriceIndex, 0);
    EXPECT_EQ(r.CatalogueDutyUnit.str(), "kW");
    EXPECT_EQ(r.CatalogueTD, 15);
    EXPECT_EQ(r.CatalogueTDUnit.str(), "Ktd");
    EXPECT_EQ(r.MaterialPriceIndex, 1);
    EXPECT_EQ(r.MaterialFactor, 1);
    EXPECT_EQ(r.VerticalPriceIndex, 0);
    EXPECT_EQ(r.CoilsPerUnit, 1);
    EXPECT_EQ(r.AirOption, aoDrawThrough);
    EXPECT_EQ(r.PartNumberRules, "F1");
    EXPECT_EQ(s->Work.FluidGroup.str(), "2");
    EXPECT_EQ(s->Work.PSMax, 10);
    EXPECT_EQ(s->Work.FomfFile.str(), "Fomf");
    // 3.048 m/s by default, 10 ft/s in the work record.
    EXPECT_NEAR(static_cast<double>(s->Work.MaxFluidVelocity), 10, 1e-3);
    // Water: concentration 0 is not 100, so HI factor 1.2; no per-coil split.
    EXPECT_NEAR(static_cast<double>(s->Work.HIFactor), 1.2, 1e-12);
    // With one coil per unit the duty per coil equals the whole duty, so exact equality is right.
    EXPECT_EQ(s->Work.DutyPerCoil, s->Work.Duty);
}

TEST_F(DrycRange, ListItemsOverrideTheRangeValues) {
    // The third to fifth items are the fluid price index 3, the fluid group 4 and the PS max 16.
    // The last two take the place of the 2 and 10 that the standard range gives.
    range_["Fluids"]["Water"] = "1,1,3,4,16";
    // The third item, the temperature difference, is empty and leaves 15 in force, while the
    // fourth, "C", turns the unit from "Ktd" into "Ctd".
    range_["Duties"]["Duty1"] = "word,kW,,C";
    range_["Range"]["Coils Per Unit"] = "2";
    range_["Range"]["Air Option"] = "b";
    auto s = NewSelector();
    // "1" counts as true here, just as "True" does in the rejection cases.
    s->SetRequirement("Vertical", "1");
    ASSERT_TRUE(Check(*s));
    EXPECT_EQ(s->Range.FluidPriceIndex, 3);
    EXPECT_EQ(s->Work.FluidGroup.str(), "4");
    EXPECT_EQ(s->Work.PSMax, 16);
    EXPECT_EQ(s->Range.CatalogueTD, 15);  // an empty TD item
    EXPECT_EQ(s->Range.CatalogueTDUnit.str(), "Ctd");
    EXPECT_EQ(s->Range.VerticalPriceIndex, 4);
    EXPECT_EQ(s->Range.AirOption, aoBlowThrough);
    // Two coils share the unit's load, so duty and flow are both halved.
    EXPECT_EQ(s->Work.DutyPerCoil, s->Work.Duty / 2);
    EXPECT_EQ(s->Work.FlowPerCoil, s->Work.Flow / 2);
}

// Two kinds of refusal are covered. Data that is absent or not wanted logs a sentence of its own,
// while a value that cannot be read or used logs a line with "Error". An empty material factor is
// such an error, unlike the empty temperature difference above, which falls back to a default.
TEST_F(DrycRange, Rejections) {
    struct Case {
        const char* what;
        std::string section, key, value;  // range_ change; empty value removes the key
        std::string requirement, requirementValue;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"obsolete", "Range", "Status", "Obsolete", "", "", "Range status 'obsolete' is not wanted."},
        {"no fluid", "Fluids", "Water", "", "", "", "Fluid Water is not available."},
        {"no duty data", "Duties", "Duty1", "", "", "", "Duty1 parameters are missing."},
        {"no material", "Materials", "AL", "", "", "", "Material AL is not available."},
        {"no vertical", "Extras", "Vertical Orientation", "", "Vertical", "True",
         "Vertical orientation is not available."},
        {"duty index no number", "Fluids", "Water", "x,1,0", "", "", "Error "},
        {"material factor no number", "Materials", "AL", "1,1,", "", "", "Error "},
        {"fluid group no integer", "Range", "FluidGroup", "G", "", "", "Error "},
        {"no coils", "Range", "Coils Per Unit", "0", "", "", "Error Coils Per Unit 0 is not 1 or more"},
        {"a duty column the records lack", "Fluids", "Water", "2,1,0", "", "", "duty index 2 is outside 1 to 1."},
        // 1e400 is beyond Double range: no infinite PS max reaches a row.
        {"PS max beyond range", "Fluids", "Water", "1,1,0,2,1e400", "", "", "Error Floating point overflow"},
        {"a price column the records lack", "Materials", "AL", "9,1,1", "", "", "price index 9 is outside 1 to 8."},
    };
    for (const Case& c : cases) {
        // Each case starts from the standard range again; otherwise the changes would pile up and
        // an earlier fault could cause the later refusals.
        range_ = StandardRange();
        if (c.value.empty())
            range_[c.section].erase(c.key);
        else
            range_[c.section][c.key] = c.value;
        auto s = NewSelector();
        if (!c.requirement.empty()) s->SetRequirement(c.requirement, c.requirementValue);
        // EXPECT lets the remaining cases run after a failure, and the label tells which one
        // failed. The logged text is checked too, because a refusal for some other reason would
        // also return false.
        EXPECT_FALSE(Check(*s)) << c.what;
        EXPECT_TRUE(LogHas(*s, c.logged)) << c.what;
    }
}

// The same empty section would refuse the range if Vertical were true, as the "no vertical" case
// shows. Here the range passes and the vertical price index stays 0.
TEST_F(DrycRange, StatusAbsentCountsAsCurrentAndVerticalExtrasAreOnlyReadWhenAsked) {
    range_["Extras"].clear();  // never read with Vertical false
    auto s = NewSelector();
    EXPECT_TRUE(Check(*s));
    EXPECT_EQ(s->Range.VerticalPriceIndex, 0);
}

}  // namespace
}  // namespace zrv::drycsel
