// The dry cooler's requirement check: defaults written back, the supply
// text, the noise window and the conversions into the calculation units.
#include "DrycFixture.h"

#include "coilcalc/TLookup.h"
#include "platform/rtl/Exceptions.h"

namespace zrv::drycsel {
namespace {

class DrycRequirements : public DrycFixture {};

TEST_F(DrycRequirements, DefaultsAreWrittenBackBeforeAnUnservedFluidFails) {
    auto s = std::make_unique<TestDryC>();
    s->SetParameter("ProductType", "DRYC");
    s->SetParameter("DataPath", DataPath());
    s->Converter->SetDataPath(DataPath());
    // The default fluid "Ethylene Glycol" looks up "Ethyl.flu", which this
    // data folder lacks: the fluid check raises after every requirement
    // has been read and written back.
    EXPECT_THROW(s->CheckRequirements(), ELookupError);
    const std::map<std::string, std::string> expected = {
        {"Duty", "0"},          {"DutyUnit", "kW"},        {"Ambient", "32"},
        {"PreferredAmbient", "1"}, {"AmbientTolMax", "99"}, {"Fluid", "Ethylene Glycol"},
        {"Percentage", "30"},   {"Noise", "70"},           {"NoiseTolMin", "99"},
        {"TolsSelectionSpeed", "0.5"}, {"Vertical", "False"}, {"ElecSupply", ""},
        {"ExportTopNResults", "-1"}, {"MaxLength", "0"},   {"PressureDrop", "90"}};
    for (const auto& [key, value] : expected) EXPECT_EQ(s->GetRequirement(key), value) << key;
    // Noise window: 70 - 99 and 70 + 1.
    EXPECT_EQ(s->Required.NoiseMin, -29);
    EXPECT_EQ(s->Required.NoiseMax, 71);
}

TEST_F(DrycRequirements, SupplyText) {
    struct Case {
        std::string text;
        int volts, phase, frequency;
        bool wiringL;
    };
    for (const Case& c : {Case{"230-3-50", 230, 3, 50, true}, Case{"400-3-EC", 400, 3, 99, false},
                          Case{"400-3-ec", 400, 3, 0, false}, Case{"400", 400, 0, 0, false},
                          Case{"230-1-50", 230, 1, 50, false}, Case{"400-259-50", 400, 3, 50, false}}) {
        auto s = NewSelector();
        s->SetRequirement("ElecSupply", c.text);
        s->CheckRequirements();
        EXPECT_EQ(s->Required.ElecVolts, c.volts) << c.text;
        EXPECT_EQ(s->Required.ElecPhase, c.phase) << c.text;  // 259 keeps its low 8 bits: 3
        EXPECT_EQ(s->Required.ElecFrequency, c.frequency) << c.text;
        EXPECT_EQ(s->Required.MotorWiringL, c.wiringL) << c.text;
    }
}

TEST_F(DrycRequirements, ConversionsIntoTheWorkRecord) {
    auto s = NewSelector();
    s->SetRequirement("Percentage", "30.5");
    s->SetRequirement("ConnType", "FlangeWelded");
    s->CheckRequirements();
    const TWorkData& w = s->Work;
    // 20 C = 68 F; 40 C = 104 F; 30 C = 86 F; mean 95 F.
    EXPECT_NEAR(static_cast<double>(w.AirOn), 68, 1e-9);
    EXPECT_NEAR(static_cast<double>(w.FluidIn), 104, 1e-9);
    EXPECT_NEAR(static_cast<double>(w.FluidOut), 86, 1e-9);
    EXPECT_NEAR(static_cast<double>(w.FluidOpTemp), 95, 1e-9);
    // Air-on window: 68 - 1 x 1.8 and 68 + 99 x 1.8.
    EXPECT_NEAR(static_cast<double>(w.AirOnLow), 66.2, 1e-9);
    EXPECT_NEAR(static_cast<double>(w.AirOnHigh), 246.2, 1e-9);
    // 1 l/s = 13.19816 UK gal/min; duty = 62.5 x 13.19816 x 9.6324 x 1 x 18
    // = 143021.2 Btu/hr; 90 kPa / 2.98907 = 30.1097 ft of head.
    EXPECT_NEAR(static_cast<double>(w.Flow), 13.19816, 1e-6);
    EXPECT_NEAR(static_cast<double>(w.Duty), 143021.2, 0.05);
    EXPECT_NEAR(static_cast<double>(w.PDLimit), 30.1097, 1e-4);
    EXPECT_EQ(w.AltitudeFactor, 1);
    // Water: no concentration, whatever the requirement says; 30.5 is no
    // integer, so the default 30 is written back.
    EXPECT_EQ(s->GetRequirement("Percentage"), "30");
    EXPECT_EQ(w.Percentage, 0);
    EXPECT_EQ(s->Required.ConnType.str(), "FlangeWeld");
    EXPECT_EQ(s->GetRequirement("ConnType"), "FlangeWelded");
}

TEST_F(DrycRequirements, DoubleRequirementBeyondRangeOverflowsAfterWriteBack) {
    // 1e400 fits the reader's Extended but not the Double field: the text is
    // written back, then the check fails rather than carry an infinity into
    // the spare-tube test or the duty window.
    for (const char* key : {"TolsMaxTubes", "TolsSelectionSpeed"}) {
        auto s = NewSelector();
        s->SetRequirement(key, "-1e400");
        EXPECT_THROW(s->CheckRequirements(), rtl::EOverflow) << key;
        EXPECT_EQ(s->GetRequirement(key), "-1E400") << key;
    }
}

TEST_F(DrycRequirements, AltitudeRaisesTheDutyAndTheFlowFollows) {
    auto s = NewSelector();
    s->SetRequirement("Altitude", "1000");
    s->CheckRequirements();
    const TWorkData& w = s->Work;
    // 1000 m = 3281 ft (the converter's 3.281 ft/m): factor 1 - 0.0263 x
    // 3.281 = 0.9137097; the duty from the flow, 143021.2, becomes 156528.05
    // and the flow is computed again from it: 13.19816 / 0.9137097 = 14.4446.
    EXPECT_NEAR(static_cast<double>(w.AltitudeFactor), 0.9137097, 1e-9);
    EXPECT_NEAR(static_cast<double>(w.Duty), 156528.05, 0.05);
    EXPECT_NEAR(static_cast<double>(w.Flow), 14.44457, 1e-4);
}

TEST_F(DrycRequirements, MissingFluidTemperatureFollowsFromDutyAndFlow) {
    auto s = NewSelector();
    s->SetRequirement("FluidOut", "0");
    s->SetRequirement("Duty", "41.9357");  // kW: 41.9357 x 3410.5119 = 143021.2 Btu/hr
    s->CheckRequirements();
    // Operating temperature of step 8: fluid in minus 5 F, 99 F; the fluid
    // out then follows 143021.2 / (62.5 x 13.19816 x 9.6324) = 18 F below 104.
    EXPECT_NEAR(static_cast<double>(s->Work.FluidOpTemp), 99, 1e-9);
    EXPECT_NEAR(static_cast<double>(s->Work.FluidOut), 86, 0.01);
}

}  // namespace
}  // namespace zrv::drycsel
