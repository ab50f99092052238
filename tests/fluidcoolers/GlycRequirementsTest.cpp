// The glycol cooler's requirement check: defaults and write-back, the
// parsed texts, the conversion into calculation units and the completed
// fluid state; and its reading of the motor table.
#include "GlycFixture.h"

#include "platform/rtl/Exceptions.h"

namespace zrv::glyctest {
namespace {

using GlycRequirements = GlycFixture;

// Duty 10 kW = 34105.119 Btu/hr; water from 5 to 10 C = 41 to 50 F (9 F);
// no flow given, so it is computed last:
//   34105.119 / (62.5 x 9.6324 x 1 x 9) = 34105.119 / 5418.225 = 6.294519 gpm.
// Ambient 20 C = 68 F with 2 K either way (3.6 F): 64.4 to 71.6 F.
// 90 kPa / 2.98907 = 30.10970 ft of head. Operating temperature 45.5 F.
TEST_F(GlycRequirements, ConvertsAndCompletesTheFluidState) {
    auto s = NewSelector();
    s->CheckRequirements();
    const TWorkData& w = s->Work;
    EXPECT_NEAR(static_cast<double>(w.Duty), 34105.119, 1e-6);
    EXPECT_NEAR(static_cast<double>(w.FluidIn), 41, 1e-9);
    EXPECT_NEAR(static_cast<double>(w.FluidOut), 50, 1e-9);
    EXPECT_NEAR(static_cast<double>(w.Flow), 6.294519, 1e-6);
    EXPECT_NEAR(static_cast<double>(w.FluidOpTemp), 45.5, 1e-9);
    EXPECT_NEAR(static_cast<double>(w.AirOnLow), 64.4, 1e-9);
    EXPECT_NEAR(static_cast<double>(w.AirOnHigh), 71.6, 1e-9);
    EXPECT_NEAR(static_cast<double>(w.PDLimit), 30.10970, 1e-5);
    EXPECT_EQ(w.FluidCode, "Water");
    // Every other key is written back with its default.
    EXPECT_EQ(s->GetRequirement("DutyUnit"), "kW");
    EXPECT_EQ(s->GetRequirement("PressureDrop"), "90");
    EXPECT_EQ(s->GetRequirement("TolsSelectionSpeed"), "0.5");
    EXPECT_EQ(s->GetRequirement("TolsLowPDOption"), "False");
    EXPECT_EQ(s->GetRequirement("AmbientMax"), "99");
    // Water is pure, while the written-back requirement keeps the default.
    EXPECT_EQ(w.Percentage, 0);
    EXPECT_EQ(s->GetRequirement("Percentage"), "30");
    EXPECT_TRUE(Has(Log(*s), "Flow Rate: 6.2945 gall/min"));
}

// A fluid temperature of exactly 0 in the host's unit is missing: with a
// flow of 1 l/s = 13.19816 gpm the inlet is the outlet minus the rise
//   34105.119 / (62.5 x 13.19816 x 9.6324 x 1) = 4.292316 F: 50 - 4.292316.
TEST_F(GlycRequirements, ZeroFluidInIsComputedFromTheOutletAndTheDuty) {
    auto s = NewSelector({{"FluidIn", "0"}, {"FlowRate", "1"}});
    s->CheckRequirements();
    EXPECT_NEAR(static_cast<double>(s->Work.FluidIn), 50 - 4.292316, 1e-6);
    EXPECT_NEAR(static_cast<double>(s->Work.Flow), 13.19816, 1e-9);
}

TEST_F(GlycRequirements, FinSpacingAndSupplyTexts) {
    struct Case {
        const char* finSpacing;
        float mm;
        const char* supply;
        int volts, phase, frequency;
    };
    const Case cases[] = {
        {"12 fpi", 25.4f / 12, "400-3-EC", 400, 3, 99},
        {"2.5 mm", 2.5f, "400-3-ec", 400, 3, 0},
        {"2.5", 2.5f, "230", 230, 0, 0},
        {"", 0, "230-1-60", 230, 1, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finSpacing);
        auto s = NewSelector({{"FinSpacing", c.finSpacing}, {"ElecSupply", c.supply}});
        s->CheckRequirements();
        EXPECT_FLOAT_EQ(s->Required.FinSpacing, c.mm);
        EXPECT_EQ(s->Required.Volts, c.volts);
        EXPECT_EQ(s->Required.Phase, c.phase);
        EXPECT_EQ(s->Required.Frequency, c.frequency);
    }
}

// Neither duty nor flow, or a missing temperature without a flow: nothing
// to select for. A fluid without a table and "0 fpi" fail too.
TEST_F(GlycRequirements, RequirementsThatCannotBeCompletedRaise) {
    for (const auto& reqs : std::vector<std::vector<std::pair<std::string, std::string>>>{
             {{"Duty", "0"}}, {{"FluidIn", "0"}, {"FluidOut", "0"}}, {{"Fluid", "Brine"}}}) {
        auto s = NewSelector(reqs);
        EXPECT_THROW(s->CheckRequirements(), rtl::Exception) << reqs[0].first << "=" << reqs[0].second;
    }
    auto s = NewSelector({{"FinSpacing", "0 fpi"}});
    EXPECT_THROW(s->CheckRequirements(), rtl::EZeroDivide);
}

// The balance completes one missing value of duty, flow and the two fluid
// temperatures. With two missing, a fluid temperature of 0 would stand in
// for the missing one: with a flow and the inlet only, the duty would be
// taken over |FluidIn - 0 F| and an outlet invented. Such requirements fail.
TEST_F(GlycRequirements, TwoMissingValuesLeaveTheFluidStateUndetermined) {
    using Reqs = std::vector<std::pair<std::string, std::string>>;
    const Reqs cases[] = {
        {{"Duty", "0"}, {"FlowRate", "1"}, {"FluidIn", "2"}, {"FluidOut", "0"}},
        {{"Duty", "0"}, {"FlowRate", "1"}, {"FluidIn", "0"}, {"FluidOut", "10"}},
        {{"Duty", "10"}, {"FlowRate", "1"}, {"FluidIn", "0"}, {"FluidOut", "0"}},
    };
    for (const Reqs& reqs : cases) {
        SCOPED_TRACE(reqs[0].second + " kW, " + reqs[2].second + " to " + reqs[3].second);
        auto s = NewSelector(reqs);
        try {
            s->CheckRequirements();
            ADD_FAILURE() << "accepted";
        } catch (const rtl::Exception& e) {
            EXPECT_TRUE(Has(e.Message(), "The fluid state cannot be completed from the requirements"))
                << e.Message();
        }
    }
    // One missing value is completed: here the duty, from the flow over 5 to 10 C.
    auto s = NewSelector({{"Duty", "0"}, {"FlowRate", "1"}});
    EXPECT_NO_THROW(s->CheckRequirements());
}

// The required volts and frequency replace the model's; the phase is
// always the model's. A key the table lacks zeroes the motor and raises.
TEST_F(GlycRequirements, MotorDataFromTheTable) {
    ModelSpec spec;  // motor "MA", 6 poles, speed "A", 400-3-50
    const TCoolModel model = TCoolModel::Decode(spec.Encode());
    auto s = NewSelector({{"ElecSupply", "230-1-60"}});
    s->CheckRequirements();
    TLookup table;
    glyc::TMotorData motor;
    s->ObtainMotorData(model, motor, table);
    EXPECT_EQ(motor.Key, "MA 6A 230-3-60");
    EXPECT_EQ(motor.RPM, 1080);
    EXPECT_EQ(motor.InputPower, 160);
    EXPECT_FLOAT_EQ(motor.StartingCurrent, 2.5f);

    auto other = NewSelector({{"ElecSupply", "400-3-EC"}});
    other->CheckRequirements();
    EXPECT_THROW(other->ObtainMotorData(model, motor, table), rtl::EInOutError);
    EXPECT_EQ(motor.Key, "MA 6A 400-3-99");
    EXPECT_EQ(motor.RPM, 0);
    EXPECT_EQ(motor.Frequency, 0);
    EXPECT_TRUE(Has(Log(*other), "reading motor data for MA 6A 400-3-99"));
}

}  // namespace
}  // namespace zrv::glyctest
