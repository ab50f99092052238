// Air cooler evaluation details that a single slip would break without a
// visible failure elsewhere: the dew-point offset of a gliding refrigerant,
// the unit conversions of a catalogue in °F, the per-model reset of the
// correction loop, the charge-factor fallback and the order of the row's
// child elements.
#include <gtest/gtest.h>

#include "CoolFixture.h"

namespace zrv::test {
namespace {

class CoolEvaluationDetails : public CoolFixture {
protected:
    static ModelSpec Named(const std::string& name, float duty) {
        ModelSpec m;
        m.name = name;
        m.duty[0] = duty;
        return m;
    }
};

// R404A glides 4 K. Dew point TD 8 K: DT1mp = 8 + 0.4 x 4 = 9.6 = the
// catalogue mid TD, factor 9.6 / 8 = 1.2, capacity 11 x 1.2 = 13.2 kW. With
// no duty required the actual TD is the mid TD 9.6; the row shows it at
// the dew point: 9.6 + (DT1dp - DT1mp) = 9.6 + (8 - 9.6) = 8, air on
// -8 + 8 = 0. At the mid point (TDType "Mid") DT1mp = 8: no offset, TD 8,
// factor 1, 11 kW.
TEST_F(CoolEvaluationDetails, DewPointOffsetOfAGlidingRefrigerant) {
    struct Case {
        const char* type;
        const char* acttd;
        const char* airon;
        const char* duty;
    } cases[] = {{"Dew", "8", "0", "13.2"}, {"Mid", "8", "0", "11"}};
    for (const Case& c : cases) {
        auto s = SelectModels({ModelSpec{}}, {{"Refrigerant", "R404A"}, {"TDType", c.type}});
        const auto rows = Rows(*s);
        ASSERT_EQ(rows.size(), 1u) << c.type;
        EXPECT_EQ(rows[0].GetAttribute("acttd"), c.acttd) << c.type;
        EXPECT_EQ(rows[0].GetAttribute("airon"), c.airon) << c.type;
        EXPECT_EQ(rows[0].GetAttribute("duty"), c.duty) << c.type;
    }
    // Dew point with glide: the offset is DT1dp - DT1mp = -1.6 K.
    auto s = SelectModels({ModelSpec{}}, {{"Refrigerant", "R404A"}});
    EXPECT_NEAR(s->Work.TDDewOffset, -1.6, 1e-6);
    EXPECT_NEAR(s->Work.CatTDMid, 9.6, 1e-6);
}

// A catalogue rated in °F (duty in kW, TD in °F, evaporating in °F) with
// its correction factor TD / 14.4 (TD in °F), required in Btu/hr and °F
// with the TD in K: EvapTemp 17.6 °F (-8 °C), TD 8 K, Duty 30000 Btu/hr.
//   catalogue mid: evaporating 17.6 °F, TD 8 K x 1.8 = 14.4 °F, factor 1;
//   window 14.4 -/+ 2 K x 1.8 = 10.8 to 18 °F; tolerance 0.2 (17.6 is not
//   between -10 and 0).
//   first: 11 kW x 3410.5119 = 37515.63 Btu/hr, TD 30000 / 37515.63 x 14.4
//   = 11.515 °F, 2.88 from 14.4: factor read at (11.515 + 14.4) / 2 =
//   12.958, key "12.96": 0.9; 9.9 kW = 33764.07 Btu/hr, TD 30000 /
//   33764.07 x 14.4 = 12.795 °F, 0.16 from 12.958: selected.
//   acttd 12.795 °F / 1.8 = 7.108 K, shown "7.1"; actduty the first
//   37515.63 Btu/hr ("%.3g": "3.75E004"); airon 17.6 + 7.1 = 24.7.
//   air on for the motor: 17.6 °F + 8 K as 14.4 °F = 32 °F.
TEST_F(CoolEvaluationDetails, CatalogueInFahrenheitDutyInBtuPerHour) {
    Write("Data/COOL/CORRF.dat", Table({"TD\t-100\t100", "0\t0\t0", "36\t2.5\t2.5"}));
    range_["Refrigerants"]["R22 DT1"] = "1,1,CORRF.dat,0";
    range_["Duties"]["Duty1"] = "DT1,kW,F,F";
    // Motor air limits in °C: 32 °F is 0 °C. MWARM allows -30 to 10 °C
    // (-22 to 50 °F), MCOLD 5 to 50 °C (41 to 122 °F).
    Write("Data/COOL/MOTOR.DAT", Table({"Motor\t1\t2\t3\t4\t5\t6\t7",
                                         "MCOLD 6A 400-3-50\t900\t100\t150\t0.5\t1.2\t5\t50",
                                         "MWARM 6A 400-3-50\t900\t100\t150\t0.5\t1.2\t-30\t10"}));
    ModelSpec warm = Named("TST-W", 11);
    warm.motorCode = "MWARM";
    ModelSpec cold = Named("TST-C", 11);
    cold.motorCode = "MCOLD";
    auto s = SelectModels({warm, cold}, {{"EvapTemp", "17.6"}, {"EvapTempUnit", "F"}, {"TD", "8"},
                                         {"Duty", "30000"}, {"DutyUnit", "Btu/hr"}});
    const auto rows = Rows(*s);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].GetAttribute("model"), "TST-W");
    EXPECT_EQ(rows[0].GetAttribute("acttd"), "7.1");
    EXPECT_EQ(rows[0].GetAttribute("actduty"), "3.75E004");
    EXPECT_EQ(rows[0].GetAttribute("airon"), "24.7");
    EXPECT_NEAR(s->Work.CatEvapMid, 17.6, 1e-6);
    EXPECT_NEAR(s->Work.CatTDMid, 14.4, 1e-6);
    EXPECT_NEAR(s->Work.TDWindowLow, 10.8, 1e-6);
    EXPECT_NEAR(s->Work.TDWindowHigh, 18, 1e-6);
    const std::string log = Log(*s);
    EXPECT_NE(log.find("TST-W exceeds TD tolerance(TD 11.52)(check 14.4).  Recalculate factor retry 1..."),
              std::string::npos);
    // The limits in °F: 5 °C is 41 °F, 50 °C is 122 °F.
    EXPECT_NE(log.find("TST-C exceeds motor operating temperature: 41 <= 32 <= 122"), std::string::npos);
}

// Two models in one file, each needing one recalculation at Duty 10 kW
// (correction factor TD / 8):
//   TST-11: TD 10 / 11 x 8 = 7.273, factor at 7.636: 0.9545, selected.
//   TST-12: TD 10 / 12 x 8 = 6.667 (from the range factor 1 and check TD
//   8, not from what TST-11 left), factor at (6.667 + 8) / 2 = 7.333:
//   0.9167, 11 kW, TD 7.273, within 0.1 of 7.333: selected with its own
//   first capacity 12 after its own first retry.
TEST_F(CoolEvaluationDetails, EachModelStartsTheCorrectionLoopAfresh) {
    auto s = SelectModels({Named("TST-11", 11), Named("TST-12", 12)}, {{"Duty", "10"}});
    const auto rows = Rows(*s);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].GetAttribute("model"), "TST-12");
    EXPECT_EQ(rows[1].GetAttribute("actduty"), "12");
    EXPECT_EQ(rows[1].GetAttribute("acttd"), "7.3");  // 7.273 to one decimal
    EXPECT_EQ(s->Work.RetryCount, 1);
    const std::string log = Log(*s);
    EXPECT_NE(log.find("TST-11 exceeds TD tolerance(TD 7.273)(check 8).  Recalculate factor retry 1..."),
              std::string::npos);
    EXPECT_NE(log.find("TST-12 exceeds TD tolerance(TD 6.667)(check 8).  Recalculate factor retry 1..."),
              std::string::npos);
}

// A refrigerant without a row in "Refrig.dat" (glide 0) leaves the charge
// factor unreadable: refcharge is the record's 2 as stored.
TEST_F(CoolEvaluationDetails, ChargeAsStoredWithoutAChargeFactor) {
    range_["Refrigerants"]["R999 DT1"] = "1,1,CORR.dat,0";
    auto s = SelectModels({ModelSpec{}}, {{"Refrigerant", "R999"}});
    const auto rows = Rows(*s);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].GetAttribute("refcharge"), "2.00");
    EXPECT_NE(Log(*s).find("Error reading Refrigerant Charge: "), std::string::npos);
}

// R134a has a circuiting note; the notes come first, the tc_data element last.
TEST_F(CoolEvaluationDetails, NotesComeBeforeTcData) {
    auto s = SelectModels({ModelSpec{}}, {{"Refrigerant", "R134a"}});
    const auto rows = Rows(*s);
    ASSERT_EQ(rows.size(), 1u);
    std::vector<std::string> names;
    for (const xml::XmlNode& child : rows[0].Children()) names.push_back(child.Name());
    EXPECT_EQ(names, (std::vector<std::string>{"note", "tc_data"}));
}

}  // namespace
}  // namespace zrv::test
