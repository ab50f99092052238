// The range check: status, refrigerant entry, options and their price
// indexes, materials, axial fan ratings, the TD window, the correction and
// duty factors, and the factors read after acceptance.
#include <gtest/gtest.h>

#include "CoolFixture.h"

namespace zrv::test {
namespace {

class RangeCheck : public CoolFixture {
protected:
    // CheckRequirements and the glide on the selector, then the range check
    // of the catalogue written from range_.
    bool Check(TestCool& s) {
        WriteCatalogue({});
        s.CheckRequirements();
        s.GlideCalculations();
        return s.IsValidRange("TST");
    }
    bool Contains(TestCool& s, const std::string& text) {
        return Log(s).find(text) != std::string::npos;
    }
};

TEST_F(RangeCheck, StandardRangeIsAccepted) {
    auto s = NewSelector();
    ASSERT_TRUE(Check(*s));
    EXPECT_EQ(s->Range.DutyIndex, 1);
    EXPECT_EQ(s->Range.DutyFactor, 1);
    EXPECT_EQ(s->Range.CatalogueDutyUnit, "kW");
    EXPECT_EQ(s->Range.CatalogueTDUnit, "Ktd");
    EXPECT_EQ(s->Range.CatalogueEvapUnit, "C");
    EXPECT_EQ(s->Range.DefrostPriceIndex, 1);
    EXPECT_EQ(s->Range.DefrostCode, "");
    EXPECT_EQ(s->Range.MinFinSpacing, 2);
    EXPECT_EQ(s->Range.MaxFinSpacing, 12);
    EXPECT_EQ(s->Range.AirType, "Free");  // no "Free Air Factor": "1"
    EXPECT_EQ(s->Range.CirculationFactor, 1);
    EXPECT_EQ(s->Range.MinFinSpacingLowTemp, 4);
    EXPECT_EQ(s->Range.PartNumberRules, "D1,F1");
    EXPECT_FALSE(s->Range.RefrigerantSuffix);
    // Factor TD / 8 at the catalogue mid TD 8.
    EXPECT_FLOAT_EQ(s->Work.CorrectionFactor, 1.0f);
    EXPECT_EQ(s->Work.TubeMaterial, "CU");
    EXPECT_EQ(s->Work.FinMaterial, "AL");
}

TEST_F(RangeCheck, TDWindowInKelvinAndPercent) {
    // R407X glides 1.25 K: the mid TD is 8 + 0.4 x 1.25 = 8.5 K.
    // "%": 8.5 -/+ 8 x 2 / 100 = 8.34 .. 8.66; "K": 8.5 -/+ 2 = 6.5 .. 10.5.
    struct Case {
        const char* unit;
        double low, high;
    } cases[] = {{"%", 8.34, 8.66}, {"K", 6.5, 10.5}};
    for (const Case& c : cases) {
        auto s = NewSelector();
        s->SetRequirement("Refrigerant", "R407X");
        s->SetRequirement("TDTolUnit", c.unit);
        ASSERT_TRUE(Check(*s)) << c.unit;
        EXPECT_NEAR(s->Work.CatTDMid, 8.5, 1e-9);
        EXPECT_NEAR(s->Work.TDWindowLow, c.low, 1e-9) << c.unit;
        EXPECT_NEAR(s->Work.TDWindowHigh, c.high, 1e-9) << c.unit;
        // Dew offset in the requirement's unit: DT1dp - DT1mp = -0.5.
        EXPECT_NEAR(s->Work.TDDewOffset, -0.5, 1e-9);
        EXPECT_NEAR(s->Work.CatEvapMid, -8.5, 1e-9);
    }
}

TEST_F(RangeCheck, StatusFilter) {
    range_["Range"]["Status"] = "Obsolete";
    auto s = NewSelector();
    EXPECT_FALSE(Check(*s));
    EXPECT_TRUE(Contains(*s, "Range status 'obsolete' is not wanted."));

    range_["Range"].erase("Status");  // no status counts as Current
    s = NewSelector();
    EXPECT_TRUE(Check(*s));

    range_["Range"]["Status"] = "Obsolete";
    s = NewSelector();
    s->SetRequirement("RangeStatusFilter", "+Current,Obsolete");
    EXPECT_TRUE(Check(*s));
}

// Rejections of the range file, each with the reason the log gives.
TEST_F(RangeCheck, RejectionsWithTheirReasons) {
    struct Case {
        const char* section;
        const char* key;
        const char* value;  // nullptr: the key is removed
        const char* reason;
    } cases[] = {
        {"Range", "Glycol", "1", "Range is available only with glycol, not refrigerants."},
        {"Refrigerants", "R22 DT1", nullptr, "Refrigerant R22, DT1 is not available."},
        {"Refrigerants", "R22 DT1", "", "Refrigerant R22, DT1 is not available."},
        {"Refrigerants", "R22 DT1", "x,1,CORR.dat,0", "Error 'x' is not a valid integer value"},
        {"Refrigerants", "R22 DT1", "7,1,CORR.dat,0", "duty index 7 is outside 1 to 6."},
        {"Refrigerants", "R22 DT1", "0,1,CORR.dat,0", "duty index 0 is outside 1 to 6."},
        {"Refrigerants", "R22 DT1", "1,1,NOSUCH.dat,0",
         "Correction Factor Table 'NOSUCH.dat' could not be found in"},
        {"Refrigerants", "R22 DT1", "1,,CORR.dat,0", "Error reading duty factor: "},
        {"Defrost", "0", nullptr, "Defrost option '0' is not available."},
        {"Defrost", "0", "15,", "Defrost option '0': price index 15 is outside 1 to 14."},
        {"Defrost", "0", "0,", "Defrost option '0': price index 0 is outside 1 to 14."},
        {"Materials", "CU/AL", nullptr, "Material 'CU/AL' is not available."},
        {"Materials", "CU/AL", "15,0,2,12", "Material 'CU/AL': price index 15 is outside 1 to 14."},
        {"Materials", "CU/AL", "0,0,2.5,12", "Error '2.5' is not a valid integer value"},
        {"Orientation", "0", nullptr, "Orientation option '0' is not available."},
        {"Orientation", "0", "15,0", "Orientation option '0': price index 15 is outside 1 to 14."},
        {"Orientation", "0", "0,x", "Error 'x' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        range_ = StandardRange();
        if (c.value)
            range_[c.section][c.key] = c.value;
        else
            range_[c.section].erase(c.key);
        auto s = NewSelector();
        EXPECT_FALSE(Check(*s)) << c.section << " " << c.key;
        EXPECT_TRUE(Contains(*s, c.reason)) << c.reason;
    }
}

TEST_F(RangeCheck, MaterialsByRefrigerantAndFin) {
    // NH3 asks for steel tubes; without ST/AL both materials become GA.
    range_["Refrigerants"]["NH3 DT1"] = "1,1,CORR.dat,0";
    range_["Materials"]["ST/AL"] = "2,0,2,12";
    auto s = NewSelector();
    s->SetRequirement("Refrigerant", "NH3");
    ASSERT_TRUE(Check(*s));
    EXPECT_EQ(s->Work.TubeMaterial, "ST");
    EXPECT_EQ(s->Work.FinMaterial, "AL");
    EXPECT_EQ(s->Range.MaterialPriceIndex, 2);

    range_["Materials"].erase("ST/AL");
    s = NewSelector();
    s->SetRequirement("Refrigerant", "NH3");
    ASSERT_TRUE(Check(*s));
    EXPECT_EQ(s->Work.TubeMaterial, "GA");
    EXPECT_EQ(s->Work.FinMaterial, "GA");
    EXPECT_EQ(s->Range.MaterialPriceIndex, 7);

    range_["Materials"].erase("GA/GA");
    s = NewSelector();
    s->SetRequirement("Refrigerant", "NH3");
    EXPECT_FALSE(Check(*s));
    EXPECT_TRUE(Contains(*s, "Material 'GA/GA' is not available."));

    // Galvanised fins take galvanised tubes directly.
    range_ = StandardRange();
    s = NewSelector();
    s->SetRequirement("FinMatl", "GA");
    ASSERT_TRUE(Check(*s));
    EXPECT_EQ(s->Work.TubeMaterial, "GA");
}

TEST_F(RangeCheck, AxialFanRatings) {
    range_["Axial Fans"] = {{"Free Air Factor", "0.9"},
                            {"Free Duty Factor", "0.95"},
                            {"External Air Factor", "0"}};
    struct Case {
        int fanType;
        bool valid;
        double airFactor, dutyFactor;
    } cases[] = {{0, true, 1, 1}, {1, true, 1, 1}, {2, true, 0.9, 0.95}, {3, false, 0, 0}, {4, false, 0, 0}};
    for (const Case& c : cases) {
        auto s = NewSelector();
        s->SetRequirement("FanType", std::to_string(c.fanType));
        EXPECT_EQ(Check(*s), c.valid) << c.fanType;
        // "Free Air Factor" 0.9 is not the integer 1: the range rates its
        // axial fans against external resistance.
        EXPECT_EQ(s->Range.AirType, "External");
        if (c.valid) {
            EXPECT_DOUBLE_EQ(s->Range.AirFactor, c.airFactor) << c.fanType;
            EXPECT_DOUBLE_EQ(s->Range.FanDutyFactor, c.dutyFactor) << c.fanType;
        } else {
            EXPECT_TRUE(Contains(*s, "This range is not rated for External air.")) << c.fanType;
        }
    }
}

TEST_F(RangeCheck, RefrigerantItemsAndDutyFactorTable) {
    range_["Refrigerants"]["R22 DT1"] = "1,1.05,CORR.dat,0";
    auto s = NewSelector();
    ASSERT_TRUE(Check(*s));
    EXPECT_DOUBLE_EQ(s->Range.DutyFactor, 1.05);
    EXPECT_EQ(s->Range.CorrectionTableName, "CORR.dat");
    EXPECT_FALSE(s->Range.RefrigerantSuffix);

    // A table name in place of the number: by evaporating temperature
    // (interpolated) and refrigerant. At -8: 0.9 + (0.95 - 0.9) x 2 / 10 = 0.91.
    Write("Data/COOL/DUTYF.dat", Table({"Ref\t-10\t0", "R22\t0.9\t0.95"}));
    range_["Refrigerants"]["R22 DT1"] = "1,DUTYF.dat,CORR.dat,1";
    s = NewSelector();
    ASSERT_TRUE(Check(*s));
    EXPECT_NEAR(s->Range.DutyFactor, 0.91, 1e-6);
    EXPECT_TRUE(s->Range.RefrigerantSuffix);
    EXPECT_TRUE(Contains(*s, "Duty Factor: DUTYF.dat; R22; Evap: -8.0; Factor: 0.91"));
}

TEST_F(RangeCheck, CirculationFactor) {
    range_["Circulation"] = {{"0", "1"}, {"3", "0.9"}};
    auto s = NewSelector();
    s->SetRequirement("Circulation", "3");
    ASSERT_TRUE(Check(*s));
    EXPECT_DOUBLE_EQ(s->Range.CirculationFactor, 0.9);

    // No circulation at all: no key to look up, the factor 1.
    s = NewSelector();
    s->SetRequirement("Circulation", "");
    ASSERT_TRUE(Check(*s));
    EXPECT_DOUBLE_EQ(s->Range.CirculationFactor, 1);
    EXPECT_FALSE(Contains(*s, "Error "));
}

TEST_F(RangeCheck, CorrectionFactorOutsideTheTableRejects) {
    // TD 30 K lies beyond the table's last row (20).
    auto s = NewSelector();
    s->SetRequirement("TD", "30");
    EXPECT_FALSE(Check(*s));
    EXPECT_TRUE(Contains(*s, "Corr.Factor: CORR.dat; Evap Temp: -8; TD: 30; \"Row key is too high: 30.00"));
}

}  // namespace
}  // namespace zrv::test
