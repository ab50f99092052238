// Automatic duty adjustment of every new dry cooler row.
#include "DrycFixture.h"

namespace zrv::drycsel {
namespace {

class DrycAutoDuty : public DrycRowFixture {
protected:
    std::unique_ptr<TestDryC> Selected(const char* autoRecalc, const std::string& duty = "20") {
        WriteCatalogue({RowSpec{}});
        auto s = NewSelector();
        if (autoRecalc) s->SetParameter("AutoRecalcDuty", autoRecalc);
        s->SetRequirement("Duty", duty);
        if (duty == "0") s->SetRequirement("FlowRate", "1");
        RunSelection(*s);
        EXPECT_EQ(Rows(*s).size(), 2u);
        return s;
    }
};

TEST_F(DrycAutoDuty, OnlyTheValueOneAdjusts) {
    for (const char* value : {static_cast<const char*>(nullptr), "0", "2", "1.0", "yes"}) {
        auto s = Selected(value);
        for (const xml::XmlNode& row : Rows(*s))
            EXPECT_FALSE(row.HasAttribute("recalc")) << (value ? value : "absent");
    }
}

// Each row gets the capacity of its own circuiting at the required
// ambient, the same that a capacity recalculation of the row gives, and
// the rows themselves are those of a selection without the adjustment.
TEST_F(DrycAutoDuty, RowsCarryTheirOwnCapacityAndAreOtherwiseUnchanged) {
    auto plain = Selected(nullptr);
    auto s = Selected("1");
    const auto rows = Rows(*s);
    const auto plainRows = Rows(*plain);
    const char* recalcNames[] = {"recalcduty", "recalcairon", "recalcairoff", "recalcfluidon",
                                 "recalcfluidoff", "recalcfluidpd", "recalcflowrate",
                                 "recalcpercent"};
    std::vector<std::vector<std::string>> automatic;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].GetAttribute("recalc"), "1");
        EXPECT_EQ(rows[i].GetAttribute("recalcairon"), "25.000");  // the required ambient
        for (const char* name : {"airon", "airoff", "capacity", "flowrate", "fluidpd", "part"})
            EXPECT_EQ(rows[i].GetAttribute(name), plainRows[i].GetAttribute(name)) << name;
        EXPECT_TRUE(rows[i].SelectSingleNode("tc_data"));
        std::vector<std::string> values;
        for (const char* name : recalcNames) values.push_back(rows[i].GetAttribute(name));
        automatic.push_back(values);
    }
    // Two circuitings of one model: their own duties.
    EXPECT_NE(automatic[0][0], automatic[1][0]);
    EXPECT_FALSE(s->Work.Recalculating);

    ASSERT_TRUE(s->Recalculate("Capacity", "row1,row2"));
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t k = 0; k < std::size(recalcNames); ++k)
            EXPECT_EQ(rows[i].GetAttribute(recalcNames[k]), automatic[i][k]) << recalcNames[k];
}

TEST_F(DrycAutoDuty, DutyComputedFromTheFlowGivesNoPercentage) {
    auto s = Selected("1", "0");
    for (const xml::XmlNode& row : Rows(*s)) EXPECT_EQ(row.GetAttribute("recalcpercent"), "0");
}

}  // namespace
}  // namespace zrv::drycsel
