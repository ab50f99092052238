// The condenser range check: range file values, rejections with their
// reasons, the glide split, the TD window and the subcooling constants.
#include <gtest/gtest.h>

#include "CondFixture.h"

namespace zrv::test {
namespace {

// Drives the condenser selector through IsValidRange and reads back what it leaves in the Range
// and Work records and in the log. Each test edits range_ or sets requirements first and then
// calls Check, which puts range_ on disk, lets the selector read its requirements and runs the
// range check last. The expected numbers rest on the fixture's standard range and requirements,
// with a TD of 15 K. A rejection shows up as a false result together with a log line, so the tests
// look at both.
class CondRange : public CondFixture {
protected:
    // Writes range_ and runs the range check on a checked selector.
    bool Check(TestCond& s) {
        // The range file has to be on disk before IsValidRange reads it, and since it is rewritten
        // here, a test can change range_ and call Check again on the same selector. The empty list
        // means no models, as the range check does not need them.
        WriteCatalogue({});
        s.CheckRequirements();
        return s.IsValidRange("TST");
    }
};

TEST_F(CondRange, ValuesOfTheRangeFile) {
    range_["Range"]["V-Bank"] = "1";
    range_["Range"]["Coils Per Unit"] = "2";
    // The items stand in a fixed order: duty index, factor, price index, suffix flag, connections
    // flag. With only two given, the price index stays 0 and both flags stay false.
    range_["Refrigerants"]["R404A"] = "1,0.95";
    auto s = NewSelector();
    ASSERT_TRUE(Check(*s));  // no Status: "current" passes "+Current"
    EXPECT_TRUE(s->Range.VBank);
    EXPECT_EQ(s->Range.CoilsPerUnit, 2);
    EXPECT_EQ(s->Range.DutyIndex, 1);
    EXPECT_DOUBLE_EQ(s->Range.RefrigerantFactor, 0.95);
    EXPECT_EQ(s->Range.RefrigerantPriceIndex, 0);
    EXPECT_FALSE(s->Range.RefrigerantSuffix);
    EXPECT_FALSE(s->Range.ConnectionsTBC);
    EXPECT_EQ(s->Range.CatalogueDutyUnit, "kW");
    EXPECT_EQ(s->Range.CatalogueTDUnit, "Ktd");
    EXPECT_EQ(s->Range.MaterialPriceIndex, 1);
    EXPECT_DOUBLE_EQ(s->Range.DesuperheatingFactor, 0.2);
    EXPECT_DOUBLE_EQ(s->Range.AltitudeConstant, 0.0263);
    EXPECT_EQ(s->Range.PartNumberRules, "F1");
    EXPECT_EQ(s->Work.TubeMaterial, "CU");

    // The second pass reuses the selector, so values left from the first pass must be replaced.
    // "True" is no whole number and turns VBank off again, and the unreadable factor "x" becomes 1
    // instead of keeping 0.95.
    range_["Range"]["V-Bank"] = "True";  // read as a whole number
    range_["Refrigerants"]["R404A"] = "1,x,3,1,1";
    ASSERT_TRUE(Check(*s));
    EXPECT_FALSE(s->Range.VBank);
    EXPECT_DOUBLE_EQ(s->Range.RefrigerantFactor, 1);
    EXPECT_EQ(s->Range.RefrigerantPriceIndex, 3);
    EXPECT_TRUE(s->Range.RefrigerantSuffix);
    EXPECT_TRUE(s->Range.ConnectionsTBC);
}

TEST_F(CondRange, RejectionsWithTheirReasons) {
    struct Case {
        const char* section;
        const char* key;
        const char* value;  // nullptr removes the key
        // Set on the selector when the rejection needs a demand as well as a range value; nullptr
        // leaves the fixture's requirements alone. In the ExternalPressure row the demand alone
        // causes the rejection, as the status "Current" is accepted.
        const char* requirement;
        const char* requirementValue;
        // Only part of the log is compared. "Error '" stands for a message about unreadable text
        // whose remainder is left open, and the status appears in lower case although the file
        // says "Obsolete".
        const char* logLine;
    } cases[] = {
        {"Range", "Status", "Obsolete", nullptr, nullptr, "Range status 'obsolete' is not wanted."},
        {"Refrigerants", "R404A", nullptr, nullptr, nullptr, "Refrigerant R404A is not available."},
        {"Refrigerants", "R404A", "x,1", nullptr, nullptr, "Error '"},
        {"Duties", "Duty1", nullptr, nullptr, nullptr, "Duty1 parameters are missing."},
        {"Materials", "AL", nullptr, nullptr, nullptr, "Fin Material AL is not available."},
        {"Materials", "AL", "A", nullptr, nullptr, "Error '"},
        {"Extras", "Subcooling Section", nullptr, "SubcoolingSection", "True",
         "Subcooling section is not available."},
        {"Extras", "Vertical Orientation", nullptr, "Vertical", "1",
         "Vertical orientation is not available."},
        {"Range", "Status", "Current", "ExternalPressure", "50",
         "Centrifugal fan options are not available."},
        {"Performance", "Altitude Constant", "abc", nullptr, nullptr, "Error '"},
        // Numbers beyond a Double.
        {"Performance", "Altitude Constant", "1e400", nullptr, nullptr, "Error Floating point overflow"},
        {"Refrigerants", "R404A", "1,1e400", nullptr, nullptr, "Error Floating point overflow"},
        // Slots the record does not have.
        {"Refrigerants", "R404A", "2,1", nullptr, nullptr, "Refrigerant R404A: duty index 2 is outside 1 to 1."},
        {"Materials", "AL", "9", nullptr, nullptr, "Fin Material AL: price index 9 is outside 1 to 8."},
        {"Materials", "AL", "0", nullptr, nullptr, "Fin Material AL: price index 0 is outside 1 to 8."},
        {"Extras", "Vertical Orientation", "12", "Vertical", "1",
         "Vertical orientation: price index 12 is outside 1 to 8."},
    };
    for (const Case& c : cases) {
        // Each case starts again from the standard range. Otherwise the "Obsolete" status of the
        // first case would stay in range_ for the later ones and could hide their own reasons.
        range_ = StandardCondRange();
        if (c.value) range_[c.section][c.key] = c.value;
        else range_[c.section].erase(c.key);
        auto s = NewSelector();
        if (c.requirement) s->SetRequirement(c.requirement, c.requirementValue);
        EXPECT_FALSE(Check(*s)) << c.logLine;
        EXPECT_NE(Log(*s).find(c.logLine), std::string::npos) << c.logLine;
    }
}

TEST_F(CondRange, GlideSplitAndCatalogueMidPointTD) {
    struct Case {
        const char* refrigerant;
        const char* tdType;
        // Expected differences at the dew, mid and bubble points. The type says which point the
        // requested 15 K belongs to: "Dew" gives 15, 15 - 2.4 and 15 - 4.8, while "Mid" gives 15 +
        // 2.4, 15 and 15 - 2.4. catTDmp follows the catalogue's own TD and so is 12.6 for both.
        double dp, mp, bp, catTDmp;
    } cases[] = {
        // No glide: all three are the TD; the catalogue mid point is 15.
        {"R404A", "Dew", 15, 15, 15, 15},
        // Glide 6 K, factor 0.2: g = 4.8, half 2.4; catalogue 15 - 2.4.
        {"R407C", "Dew", 15, 12.6, 10.2, 12.6},
        {"R407C", "Mid", 17.4, 15, 12.6, 12.6},
    };
    for (const Case& c : cases) {
        auto s = NewSelector();
        s->SetRequirement("Refrigerant", c.refrigerant);
        s->SetRequirement("TDType", c.tdType);
        ASSERT_TRUE(Check(*s)) << c.refrigerant;
        EXPECT_NEAR(s->Work.DT1dp, c.dp, 1e-5) << c.refrigerant << c.tdType;
        EXPECT_NEAR(s->Work.DT1mp, c.mp, 1e-5) << c.refrigerant << c.tdType;
        EXPECT_NEAR(s->Work.DT1bp, c.bp, 1e-5) << c.refrigerant << c.tdType;
        EXPECT_NEAR(s->Work.CatTDmp, c.catTDmp, 1e-5) << c.refrigerant << c.tdType;
    }
}

TEST_F(CondRange, TargetTDFollowsTheTDType) {
    // Glide 6 K: "Mid" centres on the mid point, "Dew" and any other text
    // on the dew point; another text splits the glide as "Mid" does, so
    // its target is TD + 2.4.
    const std::pair<const char*, double> cases[] = {{"Mid", 15}, {"Dew", 15}, {"Bubble", 17.4}};
    for (const auto& [type, target] : cases) {
        auto s = NewSelector();
        s->SetRequirement("Refrigerant", "R407C");
        s->SetRequirement("TDType", type);
        // A TDType that is neither "Mid" nor "Dew" is no reason for rejection, so "Bubble" gets
        // this far too.
        ASSERT_TRUE(Check(*s));
        EXPECT_NEAR(s->Work.TargetTD, target, 1e-5) << type;
    }
}

TEST_F(CondRange, TDWindow) {
    struct Case {
        const char* unit;
        const char* tolMin;
        const char* tolMax;
        const char* minimum;  // product INI [TD Tolerance] Minimum; nullptr: none
        // Expected ends of the window around the TD of 15. In the first row they are 15 - 2 and 15
        // + 1. A Minimum of 12 moves the low end from 13 to 12 and leaves the high end at 16; a
        // negative Minimum counts from the TD.
        double low, high;
    } cases[] = {
        {"K", "2", "1", nullptr, 13, 16},
        {"K", "2", "1", "12", 12, 16},
        {"K", "2", "1", "-3", 12, 16},  // 15 + (-3)
        {"%", "10", "20", "abc", 13.5, 18},  // 15 - 1.5, 15 + 3; the INI is not read
    };
    for (const Case& c : cases) {
        auto s = NewSelector();
        s->SetRequirement("TDTolUnit", c.unit);
        s->SetRequirement("TDTolMin", c.tolMin);
        s->SetRequirement("TDTolMax", c.tolMax);
        // The product INI must be in place before Check runs. The null test also keeps a null
        // pointer out of the string concatenation.
        if (c.minimum) SetProductIni(*s, std::string("[TD Tolerance]\r\nMinimum=") + c.minimum + "\r\n");
        // GoogleTest prints a null char pointer as "(null)", so the rows without a Minimum can
        // stream it as well.
        ASSERT_TRUE(Check(*s)) << c.unit << c.minimum;
        EXPECT_NEAR(s->Work.TDWindowLow, c.low, 1e-9) << c.unit << c.minimum;
        EXPECT_NEAR(s->Work.TDWindowHigh, c.high, 1e-9) << c.unit << c.minimum;
    }
}

// The default tolerance unit is K, so here the Minimum is read and "abc" raises an error. It is
// logged, yet the result stays true, unlike the unreadable altitude constant, which logs the same
// kind of line and rejects the range.
TEST_F(CondRange, AFailureAfterTheChecksLeavesTheRangeValid) {
    auto s = NewSelector();
    SetProductIni(*s, "[TD Tolerance]\r\nMinimum=abc\r\n");
    EXPECT_TRUE(Check(*s));
    EXPECT_NE(Log(*s).find("Error '"), std::string::npos);
}

TEST_F(CondRange, SubcoolingConstants) {
    auto s = NewSelector();
    s->SetRequirement("SubcoolingOption", "SC7");
    ASSERT_TRUE(Check(*s));
    EXPECT_EQ(s->Work.SubcoolingName, "SC7");
    const std::array<double, 7> sc7{7, 15, 0.1, 0.05, 10, 10.5, 2.3};
    EXPECT_EQ(s->Work.SubcoolingData, sc7);
    EXPECT_EQ(s->Range.SubcoolingPriceIndex, 3);

    // One item only: the second slot becomes 15 and the other five 0. Running it on the selector
    // that has just held SC7 also shows that 0.1, 0.05 and the rest do not linger.
    range_["Subcooling"]["SC9"] = "8";
    s->SetRequirement("SubcoolingOption", "SC9");
    ASSERT_TRUE(Check(*s));
    EXPECT_EQ(s->Work.SubcoolingName, "SC9");
    const std::array<double, 7> sc9{8, 15, 0, 0, 0, 0, 0};
    EXPECT_EQ(s->Work.SubcoolingData, sc9);
}

TEST_F(CondRange, TubeMaterial) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"R404A", "AL", "CU"}, {"NH3", "AL", "ST"}, {"NH3", "GA", "GA"}, {"R404A", "GA", "GA"}};
    // A refrigerant or fin material without an entry is rejected, so both need one before the tube
    // material can be compared. The values keep to the limits: duty index 1, and price index 2
    // within 1 to 8.
    range_["Refrigerants"]["NH3"] = "1,1";
    range_["Materials"]["GA"] = "2";
    for (const auto& [refrigerant, fin, tube] : cases) {
        auto s = NewSelector();
        s->SetRequirement("Refrigerant", refrigerant);
        s->SetRequirement("FinMatl", fin);
        ASSERT_TRUE(Check(*s));
        // Fin material GA decides first and gives GA tubes with either refrigerant. With AL fins
        // the refrigerant decides: ST for NH3, CU for R404A.
        EXPECT_EQ(s->Work.TubeMaterial, tube) << refrigerant << fin;
    }
}

}  // namespace
}  // namespace zrv::test
