// The requirement check: readers and write-back, fin spacing, supply, the
// air off estimate, defaults from a range file, and the glide.
#include <gtest/gtest.h>

#include "CoolFixture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberText.h"

namespace zrv::test {
namespace {

using Requirements = CoolFixture;

// The expected values are divided in long double and narrowed to float once, because the
// comparison is exact: 25.4 / 12 gives 2.11666... mm. Text without a unit counts as millimetres,
// and empty or unreadable text gives 0.
TEST_F(Requirements, FinSpacingInMillimetresOrFinsPerInch) {
    struct Case {
        const char* text;
        float expected;
    } cases[] = {
        {"12 fpi", static_cast<float>(25.4L / 12)},
        {"12 FPI", static_cast<float>(25.4L / 12)},
        {"2.1 mm", 2.1f},
        {"2.1", 2.1f},
        {"", 0},
        {"abc", 0},
    };
    for (const Case& c : cases) {
        // A new selector for each case, because an emptied requirement can keep the value of an
        // earlier check.
        auto s = NewSelector();
        s->SetRequirement("FinSpacing", c.text);
        s->CheckRequirements();
        EXPECT_EQ(s->Required.FinSpacing, c.expected) << c.text;
        EXPECT_EQ(s->GetRequirement("FinSpacing"), c.text);  // written back unchanged
    }
    auto s = NewSelector();
    s->SetRequirement("FinSpacing", "0 fpi");
    EXPECT_THROW(s->CheckRequirements(), rtl::EZeroDivide);
    // 1e39 mm is beyond a Single (about 3.4e38).
    s->SetRequirement("FinSpacing", "1e39");
    EXPECT_THROW(s->CheckRequirements(), rtl::EOverflow);
}

// The text splits at the dashes into volts, phases and frequency; a missing part gives 0, and "EC"
// in third place gives 99. The case of 355 matters because one byte would hold 355 - 256 = 99, the
// very value that stands for EC.
TEST_F(Requirements, ElectricalSupply) {
    struct Case {
        const char* text;
        int volts, phases, frequency;
    } cases[] = {
        {"400-3-50", 400, 3, 50},
        {"230-1-EC", 230, 1, 99},
        {"EC", 0, 0, 0},
        {"", 0, 0, 0},
        {"230-1", 230, 1, 0},
        {"400-3-355", 400, 3, 355},  // held whole, never wrapped into a byte
    };
    for (const Case& c : cases) {
        auto s = NewSelector();
        s->SetRequirement("ElecSupply", c.text);
        s->CheckRequirements();
        EXPECT_EQ(s->Required.Volts, c.volts) << c.text;
        EXPECT_EQ(s->Required.Phase, c.phases) << c.text;
        EXPECT_EQ(s->Required.Frequency, c.frequency) << c.text;
    }
}

// Required holds the values the selector works with, GetRequirement the text written back for the
// host. The two can differ: a TD unit is "Ktd" inside and "K" outside.
TEST_F(Requirements, UnitsAndWriteBack) {
    auto s = NewSelector();
    s->SetRequirement("TDTolUnit", "%");
    s->SetRequirement("Duty", "10.50");
    s->SetRequirement("TDTolMin", "abc");
    s->CheckRequirements();
    EXPECT_EQ(s->Required.TDTolUnit, "%");
    EXPECT_EQ(s->Required.TDUnit, "Ktd");
    EXPECT_EQ(s->GetRequirement("TDUnit"), "K");
    EXPECT_EQ(s->GetRequirement("Duty"), "10.5");
    EXPECT_EQ(s->Required.TDTolMin, 2);  // unreadable: the default
    EXPECT_EQ(s->GetRequirement("TDTolMin"), "2");
    EXPECT_EQ(s->GetRequirement("DutyUnit"), "kW");
    EXPECT_EQ(s->GetRequirement("TDType"), "Dew");
    EXPECT_EQ(s->GetRequirement("FanType"), "0");
    EXPECT_EQ(rtl::DecimalSeparator(), '.');

    s->SetRequirement("TDTolUnit", "K");
    s->CheckRequirements();
    EXPECT_EQ(s->Required.TDTolUnit, "Ktd");
    EXPECT_EQ(s->GetRequirement("TDTolUnit"), "K");

    const std::string log = Log(*s);
    EXPECT_NE(log.find("TCoolSelect.CheckRequirements"), std::string::npos);
    EXPECT_NE(log.find("SysLocale.DefaultLCID = 1033"), std::string::npos);
    EXPECT_NE(log.find("DecimalSeparator = period"), std::string::npos);
    EXPECT_NE(log.find("Duty=10.5"), std::string::npos);
}

// A double ends near 1.8e308, so 1e400 reads as a number but overflows; unlike "abc" it raises
// instead of giving way to a default.
TEST_F(Requirements, NumberBeyondADoubleRaisesBeforeItIsWrittenBack) {
    auto s = NewSelector();
    s->SetRequirement("Duty", "1e400");
    EXPECT_THROW(s->CheckRequirements(), rtl::EOverflow);
    EXPECT_EQ(s->GetRequirement("Duty"), "1e400");
}

// By hand: -8 + 6 / 3 = -6, 2 + 9 / 3 = 5 and -3 + 9 / 3 = 0. The last case holds an edge: with
// evaporating below zero and air off at exactly 0 the cooler still counts as frosting.
TEST_F(Requirements, AirOffEstimateAndFrosting) {
    // Air off = evaporating + TD / 3.
    struct Case {
        const char* evap;
        const char* td;
        double airOff;
        bool frosting;
    } cases[] = {{"-8", "6", -6, true}, {"2", "9", 5, false}, {"-3", "9", 0, true}};
    for (const Case& c : cases) {
        auto s = NewSelector();
        s->SetRequirement("EvapTemp", c.evap);
        s->SetRequirement("TD", c.td);
        s->CheckRequirements();
        EXPECT_NEAR(s->Work.AirOffEstimate, c.airOff, 1e-12) << c.evap;
        EXPECT_EQ(s->Required.Frosting, c.frosting) << c.evap;
    }
}

TEST_F(Requirements, DefaultsFromTheRangeNamedByTheFilter) {
    Write("Data/COOL/DEF.rng",
          "[Defaults]\r\nDuty=12\r\nRefrigerant=R134a\r\nTD=abc\r\nEvapTemp=-20\r\n"
          "FinMatl=CU\r\nOrientation=1\r\nDefrostOption=2\r\n");
    // A bare TestCool instead of NewSelector, whose usual requirements would win over the values
    // of the file.
    auto s = std::make_unique<TestCool>();
    s->SetParameter("ProductType", "COOL");
    s->SetParameter("DataPath", DataPath());
    s->Converter->SetDataPath(DataPath());
    s->SetRequirement("RangeNameFilter", "DEF");
    s->SetRequirement("EvapTemp", "-10");  // the host's value wins
    s->CheckRequirements();
    EXPECT_EQ(s->Required.Duty, 12);
    EXPECT_EQ(s->Required.Refrigerant, "R134a");
    EXPECT_EQ(s->Required.Circulation, "0");  // missing key: built-in default
    EXPECT_EQ(s->Required.TD, 8);             // not a number: built-in default
    EXPECT_EQ(s->Required.EvapTemp, -10);
    EXPECT_EQ(s->Required.FinMatl, "CU");
    EXPECT_EQ(s->Required.Orientation, 1);
    EXPECT_EQ(s->Required.DefrostOption, 2);
    EXPECT_EQ(s->GetRequirement("Refrigerant"), "R134a");
    EXPECT_EQ(s->GetRequirement("TD"), "8");

    // Without a defaults file an emptied requirement keeps the last value.
    s->SetRequirement("RangeNameFilter", "");
    s->SetRequirement("Duty", "");
    s->SetRequirement("Refrigerant", "R404A");
    s->CheckRequirements();
    EXPECT_EQ(s->Required.Duty, 12);
    EXPECT_EQ(s->Required.Refrigerant, "R404A");
}

// EVIL.rng lies in Data, one folder above COOL, just where "../EVIL" leads. If the filter were
// followed out of the product folder, TD would be 99 and the refrigerant R22. With no defaults
// file read, even the built-in TD of 8 from the test above does not appear.
TEST_F(Requirements, NewSelectorWithoutDefaultsFileStartsEmpty) {
    Write("Data/EVIL.rng", "[Defaults]\r\nTD=99\r\nRefrigerant=R22\r\n");
    for (const char* filter : {"", "../EVIL", "NOSUCH"}) {
        auto s = std::make_unique<TestCool>();
        s->SetParameter("ProductType", "COOL");
        s->SetParameter("DataPath", DataPath());
        s->Converter->SetDataPath(DataPath());
        s->SetRequirement("RangeNameFilter", filter);
        s->CheckRequirements();
        EXPECT_EQ(s->Required.TD, 0) << filter;
        EXPECT_EQ(s->Required.Duty, 0) << filter;
        EXPECT_EQ(s->Required.EvapTemp, 0) << filter;
        EXPECT_EQ(s->Required.Refrigerant, "") << filter;
        EXPECT_EQ(s->Required.FinMatl, "") << filter;
    }
}

TEST_F(Requirements, GlideAtTheDewAndTheMidPoint) {
    // R404A: glide 4 K. Dew: DT1dp 8, DT1mp 8 + 0.4 x 4 = 9.6, DT1bp 9.6 +
    // 0.6 x 4 = 12, Evapdp -8, Evapmp -9.6. Mid: DT1mp 8, DT1dp 6.4,
    // DT1bp 10.4, Evapmp -8, Evapdp -6.4.
    struct Case {
        const char* type;
        double dp, mp, bp, evapdp, evapmp;
    } cases[] = {{"Dew", 8, 9.6, 12, -8, -9.6}, {"Mid", 6.4, 8, 10.4, -6.4, -8}};
    // Two sums check the hand values: DT1bp - DT1dp is the whole glide (12 - 8 = 10.4 - 6.4 = 4),
    // and evaporating temperature plus TD gives 0 at either point.
    for (const Case& c : cases) {
        auto s = NewSelector();
        s->SetRequirement("Refrigerant", "R404A");
        s->SetRequirement("TDType", c.type);
        s->CheckRequirements();
        // Needs CheckRequirements first, which turns the requirement texts into the values used
        // here.
        s->GlideCalculations();
        EXPECT_NEAR(s->Work.DT1dp, c.dp, 1e-6) << c.type;
        EXPECT_NEAR(s->Work.DT1mp, c.mp, 1e-6) << c.type;
        EXPECT_NEAR(s->Work.DT1bp, c.bp, 1e-6) << c.type;
        EXPECT_NEAR(s->Work.Evapdp, c.evapdp, 1e-6) << c.type;
        EXPECT_NEAR(s->Work.Evapmp, c.evapmp, 1e-6) << c.type;
        EXPECT_NEAR(s->Work.ReqDT1dp, c.dp, 1e-6) << c.type;
        EXPECT_NEAR(s->Work.ReqDT1mp, c.mp, 1e-6) << c.type;
    }
    // A refrigerant that the table does not list has no glide.
    auto s = NewSelector();
    s->SetRequirement("Refrigerant", "R999");
    s->CheckRequirements();
    s->GlideCalculations();
    EXPECT_EQ(s->Work.DT1mp, 8);
    EXPECT_EQ(s->Work.DT1bp, 8);
    // The literal is split after \xB0 because a hex escape takes in every hex digit that follows,
    // and C is one. The log holds the degree sign as that single byte.
    EXPECT_NE(Log(*s).find("Glide calculations for R999 evaporating at -8 \xB0" "C"),
              std::string::npos);
}

TEST_F(Requirements, MissingRefrigerantTableEndsTheSelection) {
    // The table goes before the selector is made, so this selector cannot have read it earlier.
    // CheckRequirements has to pass without it; the glide step is what raises.
    std::filesystem::remove(root_ / "Data" / "Refrig.dat");
    auto s = NewSelector();
    s->CheckRequirements();
    EXPECT_THROW(s->GlideCalculations(), std::exception);
}

}  // namespace
}  // namespace zrv::test
