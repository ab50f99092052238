// The glycol cooler's range check: rejections with their log lines, the
// range values it reads and the work fields that follow from them.
#include "GlycFixture.h"

namespace zrv::glyctest {
namespace {

using GlycRange = GlycFixture;

// Each change of the standard range, the requirements it runs with and the
// log line of its rejection.
TEST_F(GlycRange, Rejections) {
    struct Case {
        const char* what;
        std::function<void(RangeText&)> change;
        std::vector<std::pair<std::string, std::string>> reqs;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"no Duty1", [](RangeText& r) { r["Duties"].erase("Duty1"); }, {}, "Duty1 parameters are missing."},
        {"obsolete", [](RangeText& r) { r["Range"]["Status"] = "Obsolete"; }, {},
         "Range status 'obsolete' is not wanted."},
        {"not glycol", [](RangeText& r) { r["Range"]["Glycol"] = "0"; }, {},
         "This range is not available with Glycol"},
        {"defrost", [](RangeText&) {}, {{"DefrostOption", "3"}}, "Defrost option '3' is not available."},
        {"material", [](RangeText& r) { r["Materials"].erase("GA/GA"); }, {{"FinMatl", "GA"}},
         "Material 'GA/GA' is not available."},
        {"orientation", [](RangeText&) {}, {{"Orientation", "2"}}, "Orientation option '2' is not available."},
        {"external air", [](RangeText& r) { r["Axial Fans"]["External Air Factor"] = "0"; }, {{"FanType", "3"}},
         "This range is not rated for External air."},
        {"no coils", [](RangeText& r) { r["Range"]["Coils Per Unit"] = "0"; }, {},
         "Coils Per Unit 0 is outside 1 to 32767."},
        {"bad slot", [](RangeText& r) { r["Defrost"]["0"] = "15,None"; }, {},
         "Defrost option '0': price index 15 is outside 1 to 14."},
        {"no integer", [](RangeText& r) { r["Materials"]["CU/AL"] = "0,0,two,12"; }, {}, "Error "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        range_ = GlycolRange();
        c.change(range_);
        WriteRange();
        auto s = NewSelector(c.reqs);
        s->CheckRequirements();
        EXPECT_FALSE(s->IsValidRange("TST"));
        EXPECT_TRUE(Has(Log(*s), c.line));
    }
}

// Absent keys take their defaults: available for glycol, standard
// circuiting, factors 1 (also an HO duty factor beyond a double's range),
// draw-through, the velocity limit 3.048 m/s (x 3.281 = 10.000488 ft/s). Duty1 "x,kW,K" gives kW and "Ktd" at TD 8.
// Fin material AL reads column 2 of "FinMatl.dat": 1.25. Two coils halve
// the duty and flow per coil; water (0 %) gives the HI factor 1.2.
TEST_F(GlycRange, DefaultsAndRangeValues) {
    range_["Range"]["Coils Per Unit"] = "2";
    range_["Glycol"]["Price Factor"] = "";
    range_["Range"]["HO Duty Factor"] = "1e400";  // beyond a double: the factor stays 1
    WriteRange();
    auto s = NewSelector();
    s->CheckRequirements();
    ASSERT_TRUE(s->IsValidRange("TST"));
    const glyc::TRangeData& r = s->Range;
    EXPECT_TRUE(r.Glycol);
    EXPECT_EQ(r.Circuiting, "Std");
    EXPECT_EQ(r.FomfFile, "Fomf");
    EXPECT_DOUBLE_EQ(r.PriceFactor, 1);
    EXPECT_DOUBLE_EQ(r.HODutyFactor, 1);
    EXPECT_EQ(r.AirOption, aoDrawThrough);
    EXPECT_EQ(r.CatalogueDutyUnit, "kW");
    EXPECT_EQ(r.CatalogueTDUnit, "Ktd");
    EXPECT_EQ(r.CatalogueTD, 8);
    EXPECT_EQ(r.DefrostCode, "None");
    EXPECT_EQ(r.AirType, "Free");
    EXPECT_NEAR(static_cast<double>(r.FinMaterialFactor), 1.25, 1e-9);
    EXPECT_EQ(s->Work.TubeMatl, "CU");
    EXPECT_NEAR(static_cast<double>(s->Work.MaxFluidVelocity), 10.000488, 1e-9);
    EXPECT_NEAR(static_cast<double>(s->Work.DutyPerCoil), 34105.119 / 2, 1e-6);
    EXPECT_NEAR(static_cast<double>(s->Work.FlowPerCoil), 6.294519 / 2, 1e-6);
    EXPECT_NEAR(static_cast<double>(s->Work.HIFactor), 1.2, 1e-9);
}

// Fan type 1 reads no factor; fan type 2 reads "Free Air Factor" both as
// the range's rating flag (not the integer 1: "External") and as the air
// factor; GA fins take GA tubes.
TEST_F(GlycRange, AxialFactorsAndGalvanisedMaterials) {
    range_["Axial Fans"] = {{"Free Air Factor", "0.9"}, {"Free Duty Factor", "0.95"}};
    WriteRange();
    auto prop = NewSelector({{"FanType", "1"}});
    prop->CheckRequirements();
    ASSERT_TRUE(prop->IsValidRange("TST"));
    EXPECT_EQ(prop->Range.AirType, "External");
    EXPECT_DOUBLE_EQ(prop->Range.AirFactor, 1);
    EXPECT_DOUBLE_EQ(prop->Range.FanDutyFactor, 1);

    auto axial = NewSelector({{"FanType", "2"}, {"FinMatl", "GA"}});
    axial->CheckRequirements();
    ASSERT_TRUE(axial->IsValidRange("TST"));
    EXPECT_DOUBLE_EQ(axial->Range.AirFactor, 0.9);
    EXPECT_DOUBLE_EQ(axial->Range.FanDutyFactor, 0.95);
    EXPECT_EQ(axial->Work.TubeMatl, "GA");
    EXPECT_EQ(axial->Range.MaterialPriceIndex, 7);
    EXPECT_NEAR(static_cast<double>(axial->Range.FinMaterialFactor), 1, 1e-9);  // no GA row
}

}  // namespace
}  // namespace zrv::glyctest

namespace zrv::glyctest {
namespace {

// The fin material factor (AL: column 2 of "FinMatl.dat", 1.25) is read
// and logged before the axial fan rating rejects the range.
TEST_F(GlycRange, FinMaterialFactorComesBeforeTheAxialFanRating) {
    range_["Axial Fans"]["External Air Factor"] = "0";
    WriteRange();
    auto s = NewSelector({{"FanType", "3"}});
    s->CheckRequirements();
    EXPECT_FALSE(s->IsValidRange("TST"));
    const std::string log = Log(*s);
    const size_t factor = log.find("Fin material factor 1.25");
    const size_t rating = log.find("This range is not rated for External air.");
    ASSERT_NE(factor, std::string::npos);
    ASSERT_NE(rating, std::string::npos);
    EXPECT_LT(factor, rating);
}

}  // namespace
}  // namespace zrv::glyctest
