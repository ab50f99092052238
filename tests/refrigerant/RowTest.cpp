// The result row of a selected air cooler: its attributes, options, the
// pressure rating, and a failure while it is written.
#include <gtest/gtest.h>

#include "CoolFixture.h"

namespace zrv::test {
namespace {

class ResultRow : public CoolFixture {
protected:
    // The one row of a selection of `model` (required duty 0, so the row
    // shows the catalogue mid TD 8 K and the capacity).
    xml::XmlNode SelectRow(const ModelSpec& model,
                           const std::map<std::string, std::string>& requirements = {}) {
        WriteCatalogue({model});
        s_ = NewSelector();
        for (const auto& [name, value] : requirements) s_->SetRequirement(name, value);
        RunSelection(*s_);
        const auto rows = Rows(*s_);
        return rows.size() == 1 ? rows[0] : xml::XmlNode();
    }
    // The selector writes its log into the folder: it goes first.
    void TearDown() override {
        s_.reset();
        CoolFixture::TearDown();
    }
    std::unique_ptr<TestCool> s_;
};

TEST_F(ResultRow, AttributesOfAPropellerModel) {
    Write("Data/SoftwareRelease.txt", "  R1.2  \r\nsecond line\r\n");
    const xml::XmlNode row = SelectRow(ModelSpec{});
    ASSERT_TRUE(row);
    // Hand values: model of 11 kW at factor 1, TD 8 K, air on -8 + 8 = 0;
    // price slot 1 (defrost option 0) = 1000, no material or orientation
    // price (index 0); charge 2 x 1.1 (R22) = 2.2; fin spacing 4 mm, 25.4 / 4
    // = 6.35 fins per inch shown with one digit.
    const std::map<std::string, std::string> expected{
        {"id", "row1"},          {"refrigerant", "R22"},     {"dutymethod", "G"},
        {"circulation", "0"},    {"tdmethod", "DT1"},        {"tdtype", "Dew"},
        {"finmatl", "AL"},       {"orientation", "0"},       {"defrost", ""},
        {"finspacing", "4"},     {"finsperinch", "6"},       {"elecsupply", "400-3-50"},
        {"fantype", "Prop"},     {"duty", "11"},             {"range", "TST"},
        {"model", "TST-10"},     {"acttd", "8"},             {"actduty", "11"},
        {"facevel", "2"},        {"airvol", "1"},            {"airthrow", "12"},
        {"surface", "30"},       {"noise", "45"},            {"noisetext", "45 @ 3 m"},
        {"listprice", "1000.00"}, {"price", "1000.00"},      {"availability", "0"},
        {"part", "TST-10"},      {"release", "R1.2"},        {"airon", "0"},
        {"tubematl", "CU"},      {"tubefinmatl", "CU/AL"},   {"inconnsize", "12 mm"},
        {"outconnsize", "22 mm"}, {"sections", "1"},         {"circuits", "4"},
        {"refcharge", "2.20"},   {"fanrows", "1"},           {"fansperrow", "1"},
        {"numfans", "1"},        {"fandia", "450"},          {"rpm", "900"},
        {"inputpower", "150"},   {"startingcurrent", "1.2"}, {"fullloadcurrent", "0.5"},
        {"length", "1200"},      {"width", "500"},           {"height", "450"},
        {"dryweight", "40"},     {"visible", "1"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(row.GetAttribute(name), value) << name;
    EXPECT_EQ(row.AttributeCount(), expected.size());  // no defrost or pressure attributes
    const xml::XmlNode tc = row.SelectSingleNode("tc_data");
    ASSERT_TRUE(tc);
    EXPECT_EQ(tc.GetAttribute("fin_type"), "T-");  // model,3,2 of TST-10
    EXPECT_NE(Log(*s_).find("<row id=\"row1\""), std::string::npos);
}

TEST_F(ResultRow, DefrostOptions) {
    struct Case {
        int option;
        const char* fanType;
        const char* defcoil;  // nullptr: no attribute
        const char* deftray;
        const char* deffans;
        const char* part;
        const char* price;
    } cases[] = {
        {0, "A", nullptr, nullptr, nullptr, "TST-10", "1000.00"},
        {1, "P", "1000", "400", nullptr, "TST-10-E", "1100.00"},
        {1, "A", "1000", "400", "60", "TST-10-E", "1100.00"},
        {2, "P", "1200", "500", nullptr, "TST-10-G", "1200.00"},
        {3, "A", nullptr, nullptr, "60", "TST-10-X", "1300.00"},
        {7, "P", nullptr, "400", nullptr, "TST-10-T", "1400.00"},
    };
    for (const Case& c : cases) {
        ModelSpec model;
        model.fanType = c.fanType;
        const xml::XmlNode row = SelectRow(model, {{"DefrostOption", std::to_string(c.option)}});
        ASSERT_TRUE(row) << c.option;
        auto check = [&](const char* name, const char* value) {
            if (value)
                EXPECT_EQ(row.GetAttribute(name), value) << name << " " << c.option;
            else
                EXPECT_FALSE(row.HasAttribute(name)) << name << " " << c.option;
        };
        check("defcoil", c.defcoil);
        check("deftray", c.deftray);
        check("deffans", c.deffans);
        EXPECT_EQ(row.GetAttribute("part"), c.part) << c.option;
        EXPECT_EQ(row.GetAttribute("price"), c.price) << c.option;
    }
}

TEST_F(ResultRow, OptionPricesAndMaterials) {
    // Copper fins: material price slot 6 (500), orientation 1: slot 8 (700),
    // defrost 0: slot 1 (1000). Part D1,F1: "-CU". Weight with other fins.
    const xml::XmlNode row = SelectRow(ModelSpec{}, {{"FinMatl", "CU"}, {"Orientation", "1"}});
    ASSERT_TRUE(row);
    EXPECT_EQ(row.GetAttribute("price"), "2200.00");
    EXPECT_EQ(row.GetAttribute("part"), "TST-10-CU");
    EXPECT_EQ(row.GetAttribute("dryweight"), "52");
    EXPECT_EQ(row.GetAttribute("tubefinmatl"), "CU/CU");
    EXPECT_EQ(row.GetAttribute("orientation"), "1");
}

TEST_F(ResultRow, PressureRating) {
    struct Case {
        int rating;
        const char* tsmax;  // nullptr: none of the three attributes
    } cases[] = {{0, nullptr}, {90, "80"}, {91, "100"}};
    for (const Case& c : cases) {
        ModelSpec model;
        model.pressure = c.rating;
        const xml::XmlNode row = SelectRow(model);
        ASSERT_TRUE(row) << c.rating;
        if (!c.tsmax) {
            EXPECT_FALSE(row.HasAttribute("pedcat"));
            EXPECT_FALSE(row.HasAttribute("psmax"));
            EXPECT_FALSE(row.HasAttribute("tsmax"));
            continue;
        }
        EXPECT_EQ(row.GetAttribute("pedcat"), "I");
        EXPECT_EQ(row.GetAttribute("psmax"), std::to_string(c.rating));
        EXPECT_EQ(row.GetAttribute("tsmax"), c.tsmax) << c.rating;
    }
}

TEST_F(ResultRow, FinSpacingShownWithOneDigit) {
    // 12 fins per inch: 25.4 / 12 = 2.117 mm shown "2"; 12 fpi shown "1E001".
    // (At 2 °C nothing frosts, so the dense fins pass.)
    ModelSpec model;
    model.coilCode = "A  080412-01200";
    const xml::XmlNode row = SelectRow(model, {{"EvapTemp", "2"}});
    ASSERT_TRUE(row);
    EXPECT_EQ(row.GetAttribute("finspacing"), "2");
    EXPECT_EQ(row.GetAttribute("finsperinch"), "1E001");
}

TEST_F(ResultRow, RefrigerantChargeAndItsNote) {
    // R134a: charge factor 1.2, so 2 x 1.2 = 2.4; its circuiting note.
    const xml::XmlNode row = SelectRow(ModelSpec{}, {{"Refrigerant", "R134a"}});
    ASSERT_TRUE(row);
    EXPECT_EQ(row.GetAttribute("refcharge"), "2.40");
    const xml::XmlNode note = row.SelectSingleNode("note");
    ASSERT_TRUE(note);
    EXPECT_EQ(note.GetAttribute("name"), "R134aCircuiting");
}

TEST_F(ResultRow, FailureWhileWritingKeepsTheRowWithItsMessage) {
    // A fin spacing of 0 mm ("M0", allowed by a material minimum of 0) has
    // no fins per inch: the division fails after finspacing was written.
    range_["Materials"]["CU/AL"] = "0,0,0,12";
    ModelSpec model;
    model.coilCode = "A  0804M0-01200";
    const xml::XmlNode row = SelectRow(model, {{"EvapTemp", "2"}});
    ASSERT_TRUE(row);
    EXPECT_EQ(row.GetAttribute("finspacing"), "0");
    EXPECT_FALSE(row.HasAttribute("finsperinch"));
    EXPECT_EQ(row.GetAttribute("errormessage"), "Floating point division by zero");
    EXPECT_NE(Log(*s_).find("Error updating XML results: Floating point division by zero"),
              std::string::npos);
    EXPECT_NE(Log(*s_).find("Selected 1 models in 1 ranges."), std::string::npos);
}

}  // namespace
}  // namespace zrv::test
