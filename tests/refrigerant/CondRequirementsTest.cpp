// The condenser's requirement check: readers, defaults and write-back, the
// supply, the subcooling option, the noise window and the log lines.
#include <gtest/gtest.h>

#include "CondFixture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberText.h"

namespace zrv::test {
namespace {

using CondRequirements = CondFixture;

// With no requirement set, each value comes from its default, and GetRequirement must then return
// that default as text, so the host can see what was assumed.
TEST_F(CondRequirements, NoRequirementsWriteBackTheDefaults) {
    auto s = std::make_unique<TestCond>();
    s->Converter->SetDataPath(DataPath());
    s->CheckRequirements();
    const std::map<std::string, std::string> expected = {
        {"Duty", "5"},          {"DutyUnit", "kW"},       {"Refrigerant", "R404A"},
        {"Ambient", "25"},      {"TD", "15"},             {"TDUnit", "K"},
        {"TDType", "Dew"},      {"TDTolMax", "1"},        {"TDTolMin", "2"},
        {"TDTolUnit", "K"},     {"Noise", "50"},          {"NoiseMin", "2"},
        {"NoiseMax", "255"},    {"NoiseTolMin", "99"},    {"NoiseTolMax", "2"},
        {"NoiseDistance", "10"}, {"NoiseType", "hori"},   {"PolesFilter", "*"},
        {"Vertical", "False"},  {"SubcoolingOption", ""}, {"ExportTopNResults", "-1"},
        {"ExternalPressure", "0"}, {"HotGasTemp", "0"},   {"ShowAllResults", "False"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(s->GetRequirement(name), value) << name;
    // The unit is kept in two forms: the host reads back "K", while the record holds "Ktd", the
    // name that the range's catalogue TD unit also uses.
    EXPECT_EQ(s->Required.TDUnit, "Ktd");
    EXPECT_EQ(s->Required.TDTolUnit, "Ktd");
    // 50 - 99 is negative: the window starts at 0; 50 + 2 = 52.
    EXPECT_EQ(s->Required.NoiseMin, 0);
    // The window in the record comes from the noise and its tolerances, so it differs from the
    // texts of the same name: NoiseMax is written back as "255" but holds 52 here.
    EXPECT_EQ(s->Required.NoiseMax, 52);
    EXPECT_EQ(s->Required.ExportTopNResults, -1);
}

TEST_F(CondRequirements, ReadersConvertAndWriteBack) {
    struct Case {
        const char* name;
        const char* given;
        // The text GetRequirement returns after the check. It is made from the converted value, so
        // a text that cannot be read is replaced by the default and a readable one may change its
        // form, as "yes" becomes "True".
        const char* written;
    } cases[] = {
        {"Duty", "abc", "5"},          // no number: the default
        {"Duty", "12.50", "12.5"},     // shortest general form
        {"Ambient", "32,5", "25"},     // a comma is no decimal separator here
        {"MaxWidth", "1.5", "0"},      // no whole number
        {"MaxWidth", "1200", "1200"},
        {"Vertical", "yes", "True"},
        {"Vertical", "-1", "True"},
        {"Vertical", "0", "False"},
        {"Vertical", "-2", "False"},
        {"TDTolUnit", "%", "%"},
    };
    for (const Case& c : cases) {
        auto s = NewSelector();
        s->SetRequirement(c.name, c.given);
        s->CheckRequirements();
        EXPECT_EQ(s->GetRequirement(c.name), c.written) << c.name << "=" << c.given;
    }
    // The record can hold a shorter form than the host's text: "Metric" is kept as "M" and
    // "horizontal" is cut to five characters, while the requirement itself still reads
    // "horizontal".
    auto s = NewSelector();
    s->SetRequirement("TDTolUnit", "%");
    s->SetRequirement("NoiseType", "horizontal");
    s->SetRequirement("ConnUnitSystem", "Metric");
    s->CheckRequirements();
    EXPECT_EQ(s->Required.TDTolUnit, "%");
    EXPECT_EQ(s->Required.NoiseType, "horiz");  // a text of 5
    EXPECT_EQ(s->Required.ConnUnitSystem, "M");
    EXPECT_EQ(s->GetRequirement("NoiseType"), "horizontal");
}

// The default depends on another requirement: 2 x 3 = 6 here, and 2 x 1 = 2 when TDTolMax has its
// own default.
TEST_F(CondRequirements, TDTolMinDefaultsToTwiceTDTolMax) {
    auto s = NewSelector();
    s->SetRequirement("TDTolMax", "3");
    s->CheckRequirements();
    EXPECT_EQ(s->Required.TDTolMin, 6);
    EXPECT_EQ(s->GetRequirement("TDTolMin"), "6");
    // A given "0" is a value and not a gap, so it must not bring back the doubled default.
    s->SetRequirement("TDTolMin", "0");
    s->CheckRequirements();
    EXPECT_EQ(s->Required.TDTolMin, 0);
}

TEST_F(CondRequirements, ElectricalSupply) {
    struct Case {
        const char* text;
        // Parts missing from the text give 0, so "400" sets the volts only. "EC" in place of a
        // frequency gives 99, but the match is case-sensitive: "ec" is no number either and ends
        // as 0.
        int volts, phase, frequency;
        // True for 230 V with three phases; 230 V with one phase and 400 V with three leave it
        // false.
        bool wiringL;
    } cases[] = {
        {"400-3-50", 400, 3, 50, false}, {"230-3-EC", 230, 3, 99, true},
        {"230-1-50", 230, 1, 50, false}, {"400-3-ec", 400, 3, 0, false},
        {"", 0, 0, 0, false},            {"400", 400, 0, 0, false},
    };
    for (const Case& c : cases) {
        auto s = NewSelector();
        s->SetRequirement("ElecSupply", c.text);
        s->CheckRequirements();
        EXPECT_EQ(s->Required.ElecVolts, c.volts) << c.text;
        EXPECT_EQ(s->Required.ElecPhase, c.phase) << c.text;
        EXPECT_EQ(s->Required.ElecFrequency, c.frequency) << c.text;
        EXPECT_EQ(s->Required.MotorWiringL, c.wiringL) << c.text;
    }
}

TEST_F(CondRequirements, SubcoolingOption) {
    struct Case {
        const char* section;
        const char* option;
        // Naming an option such as SC3 switches the section on even when the host said "False".
        // SC0 and an empty option leave the host's choice as it is.
        bool expectedSection;
        // An empty option becomes SC7 only when the section is wanted; SC0 is kept even then.
        const char* expectedOption;
    } cases[] = {
        {"True", "", true, "SC7"},
        {"False", "SC3", true, "SC3"},
        {"False", "SC0", false, "SC0"},
        {"True", "SC0", true, "SC0"},
        {"False", "", false, ""},
    };
    for (const Case& c : cases) {
        auto s = NewSelector();
        s->SetRequirement("SubcoolingSection", c.section);
        s->SetRequirement("SubcoolingOption", c.option);
        s->CheckRequirements();
        EXPECT_EQ(s->Required.SubcoolingSection, c.expectedSection) << c.section << c.option;
        EXPECT_EQ(s->Required.SubcoolingOption, c.expectedOption) << c.section << c.option;
        EXPECT_EQ(s->GetRequirement("SubcoolingOption"), c.option);  // the host's text stays
    }
}

TEST_F(CondRequirements, NoiseWindowAndLogLines) {
    auto s = NewSelector();
    s->SetRequirement("Noise", "45");
    // Zeros are taken as given instead of the defaults 99 and 2, so the window shrinks to the
    // single value 45.
    s->SetRequirement("NoiseTolMin", "0");
    s->SetRequirement("NoiseTolMax", "0");
    s->SetRequirement("COPImportance", "1.5");
    s->CheckRequirements();
    EXPECT_EQ(s->Required.NoiseMin, 45);
    EXPECT_EQ(s->Required.NoiseMax, 45);
    const std::string log = Log(*s);
    EXPECT_NE(log.find("Noise limits:  min: 45 - noise: 45 - max: 45.  Type: hori"), std::string::npos);
    EXPECT_NE(log.find("Importance: COP: 1.50, FootPrint: 0.00, Price: 0.00, Results: False"),
              std::string::npos);
    // The summary lines stand right after ElecSupply and ShowAllResults.
    const size_t elec = log.find("ElecSupply=");
    const size_t noise = log.find("Noise limits:");
    const size_t cop = log.find("COPImportance=");
    // A text that is not found gives npos, the largest size_t, so a missing line on the left-hand
    // side fails the comparison.
    EXPECT_LT(elec, noise);
    EXPECT_LT(noise, cop);
    EXPECT_LT(log.find("ShowAllResults="), log.find("Importance: COP"));
    EXPECT_LT(log.find("Importance: COP"), log.find("ExportTopNResults="));
}

TEST_F(CondRequirements, DecimalSeparatorIsLeftAPoint) {
    // The separator is global to the program and not part of a selector, so the check has to set
    // it back to a point itself.
    rtl::SetDecimalSeparator(',');
    auto s = NewSelector();
    s->CheckRequirements();
    // The first run meets the comma, logs it and sets the point; the second run meets the point
    // and logs "period". Both lines end up in the same log, and the search below starts at the
    // comma line to prove their order.
    s->CheckRequirements();
    EXPECT_EQ(rtl::DecimalSeparator(), '.');
    const std::string log = Log(*s);
    const size_t comma = log.find("DecimalSeparator = comma");
    ASSERT_NE(comma, std::string::npos);
    EXPECT_NE(log.find("DecimalSeparator = period", comma), std::string::npos);
}

TEST_F(CondRequirements, NumberBeyondADoubleRaises) {
    // 1e400 is a long double but no Double: the field cannot hold it.
    auto s = NewSelector();
    s->SetRequirement("Noise", "1e400");
    // "abc" falls back to the default, but 1e400 is a readable number that does not fit, so it
    // raises. The exception reaches the caller here, whereas the range check turns an overflow
    // into a log line and a false result.
    EXPECT_THROW(s->CheckRequirements(), rtl::EOverflow);
    EXPECT_EQ(s->GetRequirement("Noise"), "1e400");  // not written back
}

TEST_F(CondRequirements, UnknownNoiseUnitFails) {
    auto s = NewSelector();
    s->SetRequirement("NoiseTolUnit", "furlong");
    // An unknown unit has no fallback, unlike an unreadable number. Any exception type is
    // accepted.
    EXPECT_ANY_THROW(s->CheckRequirements());
}

}  // namespace
}  // namespace zrv::test
