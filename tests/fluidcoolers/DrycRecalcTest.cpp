// Recalculation of chosen dry cooler rows: capacity, air on and
// connections written as "recalc" attributes into the same rows.
#include "DrycFixture.h"

#include <cmath>

#include "platform/rtl/Text.h"

namespace zrv::drycsel {
namespace {

class DrycRecalc : public DrycRowFixture {
protected:
    // A selection on the one-model catalogue: row1 has 12 circuits of 6
    // tubes, row2 6 circuits of 12 tubes, both one section.
    std::unique_ptr<TestDryC> Selected(const std::string& duty = "20",
                                       const std::string& flowRate = "",
                                       const std::string& ambient = "25") {
        WriteCatalogue({RowSpec{}});
        auto s = NewSelector();
        s->SetRequirement("Duty", duty);
        s->SetRequirement("Ambient", ambient);
        if (!flowRate.empty()) s->SetRequirement("FlowRate", flowRate);
        RunSelection(*s);
        EXPECT_EQ(Rows(*s).size(), 2u);
        return s;
    }
    static xml::XmlNode Row(TestDryC& s, int n) { return Rows(s)[static_cast<size_t>(n - 1)]; }
};

TEST_F(DrycRecalc, CapacityOfChosenRowsInListOrder) {
    auto s = Selected();
    ASSERT_TRUE(s->Recalculate("capacity", " row2,row1"));  // case ignored, leading blank cut
    const std::string log = Log(*s);
    const size_t first = log.find("Recalculation 1 of 2: row2");
    const size_t second = log.find("Recalculation 2 of 2: row1");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_FALSE(s->Work.Recalculating);
    for (int n : {1, 2}) {
        const xml::XmlNode row = Row(*s, n);
        EXPECT_EQ(row.GetAttribute("recalc"), "1");
        // At the required ambient of 25 C, colder than the air on of about
        // 34 C at which the row meets 20 kW, the unit gives more than 20 kW.
        EXPECT_EQ(row.GetAttribute("recalcairon"), "25.000");
        const double duty = Attr(row, "recalcduty");
        EXPECT_GT(duty, 20.5);
        EXPECT_NEAR(Attr(row, "recalcpercent"), duty / 20, 0.0051);
        EXPECT_EQ(row.GetAttribute("recalcfluidon"), "45.0");
        EXPECT_EQ(row.GetAttribute("recalcfluidoff"), "40.0");
        EXPECT_EQ(row.GetAttribute("recalcfluidpd"), row.GetAttribute("fluidpd"));  // the required flow
        // The flow revised to the capacity over the same fluid range.
        EXPECT_NEAR(Attr(row, "recalcflowrate") / Attr(row, "flowrate"), duty / 20, 0.012);
    }
}

// Capacity and air on undo each other: the capacity at the air on the row
// was selected at is the duty it was selected for, and the air on at that
// duty is the row's air on. At 32 C ambient (89.6 F) the fluid in (113 F)
// is less than 27 F above the air, at the ambient as at the row's air on,
// so U carries no temperature-difference factor in either.
TEST_F(DrycRecalc, CapacityAtTheRowsAirOnIsTheRequiredDuty) {
    auto s = Selected("20", "", "32");
    const xml::XmlNode row = Row(*s, 1);
    const std::string airOn = row.GetAttribute("airon");
    ASSERT_TRUE(s->Recalculate("Air On", "row1"));
    EXPECT_EQ(row.GetAttribute("recalcduty"), "20.00");
    EXPECT_NEAR(Attr(row, "recalcairon"), Attr(row, "airon"), 0.01);
    EXPECT_FALSE(row.HasAttribute("recalcpercent"));

    s->SetRequirement("Ambient", airOn);
    ASSERT_TRUE(s->Recalculate("Capacity", "row1"));
    EXPECT_EQ(row.GetAttribute("recalcairon"), airOn);
    // Within 1 %: the air density of the air temperature change is taken at
    // the design air on, 32 C in the selection and about 34 C here.
    EXPECT_NEAR(Attr(row, "recalcduty"), 20, 0.2);
    EXPECT_NEAR(Attr(row, "recalcpercent"), 1, 0.01);
}

// Flow 1 l/s = 13.19816 gpm on one coil. Header diameter sqrt(flow / 10 /
// sections): one section 1.149 in, so the 1.5 in row (stub 1.625 in,
// flange 40 mm); two sections 0.812 in, so the 1 in row (stub 1.125 in).
TEST_F(DrycRecalc, ConnectionsForTheRequiredTypeAndSections) {
    auto s = Selected("0", "1");
    const xml::XmlNode row = Row(*s, 1);  // 1 section x 12 circuits
    s->SetRequirement("ConnType", "stub");
    ASSERT_TRUE(s->Recalculate("Connections", "row1"));
    struct Case {
        const char* name;
        const char* value;
    } stub[] = {
        {"recalc", "1"}, {"recalcconntype", "Stub"}, {"recalcsectionspercoil", "1"},
        {"recalcconnsize", "1.625 in"}, {"recalccircuits", "12"}, {"recalcsections", "1"},
        {"recalccircuiting", "1 coils x 1 sections x 12 circuits"},
        {"recalcpart", "TST-12HD-AL [1 x 12; 1.625 in Stub]"},
    };
    for (const Case& c : stub) EXPECT_EQ(row.GetAttribute(c.name), c.value) << c.name;

    // No type asked for keeps the type chosen before; 12 circuits over two
    // sections give 6 per section.
    s->SetRequirement("ConnType", "");
    s->SetRequirement("Sections", "2");
    ASSERT_TRUE(s->Recalculate("Connections", "row1"));
    EXPECT_EQ(row.GetAttribute("recalcconnsize"), "1.125 in");
    EXPECT_EQ(row.GetAttribute("recalcsections"), "2");
    EXPECT_EQ(row.GetAttribute("recalccircuits"), "6");
    EXPECT_EQ(row.GetAttribute("recalcpart"), "TST-12HD-AL [2 x 6; 1.125 in Stub]");

    // A fresh selector: no type and no sections keep the row's section
    // and the flange.
    auto t = Selected("0", "1");
    ASSERT_TRUE(t->Recalculate("Connections", "row1"));
    EXPECT_EQ(Row(*t, 1).GetAttribute("recalcconntype"), "Flange");
    EXPECT_EQ(Row(*t, 1).GetAttribute("recalcconnsize"), "40 mm");
    EXPECT_EQ(Row(*t, 1).GetAttribute("recalcsectionspercoil"), "1");
}

// Two coils per unit: each carries half the flow, 6.59908 gpm, so the
// header diameter of one section is 0.812 in and the 1 in row gives a
// 25 mm flange; the counts read "coils x".
TEST_F(DrycRecalc, ConnectionsOfATwoCoilUnit) {
    auto s = Selected("0", "1");
    rangeText_ = rtl::StringReplace(rangeText_, "Coils Per Unit=1", "Coils Per Unit=2", rtl::rfNone);
    WriteCatalogue({RowSpec{}});
    ASSERT_TRUE(s->Recalculate("Connections", "row1"));
    const xml::XmlNode row = Row(*s, 1);
    EXPECT_EQ(row.GetAttribute("recalcconnsize"), "25 mm");
    EXPECT_EQ(row.GetAttribute("recalccircuits"), "2 x 12");
    EXPECT_EQ(row.GetAttribute("recalcsections"), "2 x 1");
    EXPECT_EQ(row.GetAttribute("recalccircuiting"), "2 coils x 1 sections x 12 circuits");
    EXPECT_EQ(row.GetAttribute("recalcpart"), "TST-12HD-AL [2 x 1 x 12; 25 mm Flange]");
}

TEST_F(DrycRecalc, DutyComputedFromTheFlowGivesNoPercentage) {
    auto s = Selected("0", "1");
    ASSERT_TRUE(s->Recalculate("Capacity", "row2"));
    EXPECT_EQ(Row(*s, 2).GetAttribute("recalcpercent"), "0");
}

TEST_F(DrycRecalc, MissingRowEndsTheOperationAfterEarlierRows) {
    auto s = Selected();
    EXPECT_FALSE(s->Recalculate("Capacity", "row1,row9"));
    EXPECT_EQ(Row(*s, 1).GetAttribute("recalc"), "1");  // handled before the failure
    EXPECT_FALSE(s->Work.Recalculating);
}

TEST_F(DrycRecalc, UnknownKindWritesNothing) {
    auto s = Selected();
    EXPECT_FALSE(s->Recalculate("Pressure", "row1"));
    EXPECT_FALSE(Row(*s, 1).HasAttribute("recalc"));
    EXPECT_FALSE(s->Recalculate("Capacity", ""));  // an empty list handles no row
}

// A row whose model the range's file no longer holds is not worked out.
TEST_F(DrycRecalc, RowOfAModelNotInTheFile) {
    auto s = Selected();
    Row(*s, 1).SetAttribute("originalmodel", "TST-99");
    EXPECT_FALSE(s->Recalculate("Capacity", "row1"));
    EXPECT_FALSE(Row(*s, 1).HasAttribute("recalc"));
}

// A row is worked out from its own range, read in full. When the
// requirements no longer admit that range, the range check stops early and
// Range still holds the values of the last range checked (here TWO, two
// coils per unit): the row's recalculation fails with the range check's
// reason instead of being worked out as a two-coil unit.
TEST_F(DrycRecalc, RangeNoLongerAdmittedFailsTheRow) {
    WriteCatalogue({RowSpec{}});
    Write("Data/DRYC/TWO.rng", rtl::StringReplace(rangeText_, "Model File=TST.mod\r\nCoils Per Unit=1",
                                                  "Status=Special\r\nModel File=TWO.mod\r\nCoils Per Unit=2",
                                                  rtl::rfNone));
    Write("Data/DRYC/TWO.mod", "");
    auto s = NewSelector();
    s->SetRequirement("RangeStatusFilter", "+Current,Special");
    RunSelection(*s);
    ASSERT_EQ(Rows(*s).size(), 2u);
    ASSERT_EQ(s->Range.CoilsPerUnit, 2);  // TWO was checked last
    const xml::XmlNode row = Row(*s, 1);
    ASSERT_EQ(row.GetAttribute("range"), "TST");

    s->SetRequirement("RangeStatusFilter", "+Special");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(s->Recalculate("Connections", "row1"));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Result row 'row1' of range TST cannot be recalculated: Range status 'current' is "
                       "not wanted."),
              std::string::npos)
        << err;
    EXPECT_FALSE(row.HasAttribute("recalc"));
    EXPECT_FALSE(row.HasAttribute("recalccircuiting"));
    EXPECT_FALSE(s->Work.Recalculating);

    // Admitted again, the range is read in full and the row recalculates
    // as the one-coil unit it is.
    s->SetRequirement("RangeStatusFilter", "+Current");
    ASSERT_TRUE(s->Recalculate("Connections", "row1"));
    EXPECT_EQ(row.GetAttribute("recalccircuiting"), "1 coils x 1 sections x 12 circuits");
}

}  // namespace
}  // namespace zrv::drycsel
