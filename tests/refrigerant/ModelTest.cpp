// The model evaluation: every rejection with its reason, the capacity
// chain, the TD convergence loop and the motor data.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "CoolFixture.h"

namespace zrv::test {
namespace {

using ModelEvaluation = CoolFixture;

TEST_F(ModelEvaluation, RejectionsWithTheirReasons) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> requirements;
        std::function<void(ModelSpec&)> change;
        const char* reason;
    } cases[] = {
        {"name filter", {{"ModelNameFilter", "-TST*"}}, [](ModelSpec&) {},
         "Model 'TST-10' is not wanted."},
        {"status", {}, [](ModelSpec& m) { m.status = -1; },
         "TST-10: excluded from selection by status code -1"},
        {"fin spacing 0.5 mm off", {{"FinSpacing", "4.5"}}, [](ModelSpec&) {},
         "TST-10 has wrong fin spacing M4"},
        {"no fin spacing coded", {{"FinSpacing", "4"}}, [](ModelSpec& m) { m.coilCode = "A  0804XX"; },
         "TST-10 has wrong fin spacing XX"},
        // -8 °C and TD 8 K: air off about -5.3 °C, frosting; 3 mm is below 4 mm.
        {"low temperature", {}, [](ModelSpec& m) { m.coilCode = "A  0804M3-01200"; },
         "TST-10: fin spacing too dense for low temperature M3"},
        {"material limits", {}, [](ModelSpec& m) { m.coilCode = "A  0804N3-01200"; },
         "TST-10 has restricted fin spacing for material N3"},
        {"EC required", {{"ElecSupply", "400-3-EC"}}, [](ModelSpec&) {}, "Non EC model TST-10 rejected"},
        {"propeller required", {{"FanType", "1"}}, [](ModelSpec& m) { m.fanType = "A"; },
         "TST-10 has wrong fan type (A)"},
        {"axial required", {{"FanType", "2"}}, [](ModelSpec&) {}, "TST-10 has wrong fan type (P)"},
        {"AC required", {{"ElecSupply", "400-3-50"}}, [](ModelSpec& m) { m.frequency = 99; },
         "EC model TST-10 rejected"},
        {"volts", {{"ElecSupply", "230-3-50"}}, [](ModelSpec&) {}, "400 volt model TST-10 rejected"},
        {"phases", {{"ElecSupply", "400-1-50"}}, [](ModelSpec&) {}, "3 phase model TST-10 rejected"},
        {"no catalogue duty", {}, [](ModelSpec& m) { m.duty[0] = 0; }, "Catalogue duty missing for TST-10"},
        {"motor missing", {}, [](ModelSpec& m) { m.motorCode = "NOPE"; }, "TST-10 Motor not found"},
        // 20 / 11 x 8 = 14.55 K, above the window's 10 K.
        {"TD window", {{"Duty", "20"}}, [](ModelSpec&) {}, "TST-10 exceeds tolerance (TD 14.55)"},
        // A negative capacity counts as 0: the TD division fails and gives 0.
        {"negative capacity", {{"Duty", "10"}}, [](ModelSpec& m) { m.duty[0] = -5; },
         "TST-10 exceeds tolerance (TD 0)"},
        // Air on -8 + 8 = 0 °C; the motor allows at most -5 °C.
        {"motor air limits", {}, [](ModelSpec& m) { m.motorCode = "MHOT"; },
         "TST-10 exceeds motor operating temperature: -40 <= 0 <= -5"},
        {"no finite number", {}, [](ModelSpec& m) { m.airThrow = std::numeric_limits<float>::infinity(); },
         "Error \"Invalid floating point operation\" reading model data for \"TST-10\""},
    };
    for (const Case& c : cases) {
        ModelSpec model;
        c.change(model);
        auto s = SelectModels({model}, c.requirements);
        EXPECT_TRUE(Rows(*s).empty()) << c.what;
        EXPECT_NE(Log(*s).find(c.reason), std::string::npos) << c.what << ": " << c.reason;
    }
}

// Only the reals that the evaluation and its row read must be numbers. The
// standard range prices defrost option 0 at slot 1 and adds no material or
// orientation price; option 0 shows no heaters; fan type "P" leaves the
// face area alone. A NaN elsewhere selects the model as usual; a NaN in
// slot 1 rejects that model with its reason, and the range goes on.
TEST_F(ModelEvaluation, NonFiniteRealsOnlyMatterWhereTheyAreRead) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<ModelSpec> models(6);
    const char* names[] = {"TST-1", "TST-2", "TST-3", "TST-4", "TST-5", "TST-6"};
    for (size_t i = 0; i < models.size(); ++i) models[i].name = names[i];
    models[0].price[13] = nan;  // slot 14
    models[1].defCoil2 = nan;   // a heater of defrost option 2
    models[2].faceArea = nan;   // read for axial fans only
    models[3].duty[5] = nan;    // duty slot 6; the range reads slot 1
    models[4].price[0] = nan;   // slot 1: priced
    auto s = SelectModels(models);
    std::vector<std::string> selected;
    for (const xml::XmlNode& row : Rows(*s)) selected.push_back(row.GetAttribute("model"));
    EXPECT_EQ(selected, (std::vector<std::string>{"TST-1", "TST-2", "TST-3", "TST-4", "TST-6"}));
    for (const xml::XmlNode& row : Rows(*s)) EXPECT_FALSE(row.HasAttribute("errormessage"));
    const std::string log = Log(*s);
    EXPECT_NE(log.find("TST-5: catalogue price 1 is not a finite number"), std::string::npos);
    EXPECT_NE(log.find("Error \"Invalid floating point operation\" reading model data for \"TST-5\""),
              std::string::npos);
    EXPECT_NE(log.find("TST range: 5 selections."), std::string::npos);
}

TEST_F(ModelEvaluation, FinSpacingWithinHalfAMillimetrePasses) {
    auto s = SelectModels({ModelSpec{}}, {{"FinSpacing", "4.4"}});
    EXPECT_EQ(Rows(*s).size(), 1u);
    // Without frosting 3 mm passes the low temperature test (material minimum 2).
    ModelSpec dense;
    dense.coilCode = "A  0804M3-01200";
    s = SelectModels({dense}, {{"EvapTemp", "2"}});
    EXPECT_EQ(Rows(*s).size(), 1u);
}

// By hand: catalogue mid TD 8 K, required 10 kW, 11 kW at the
// range's factor (TD 8 / 8 = 1). Actual TD 10 / 11 x 8 = 7.27; |8 - 7.27|
// is above 0.1, so the factor is read at (7.27 + 8) / 2 = 7.64: 7.64 / 8 =
// 0.955. Again: 11 x 0.955 = 10.505 kW, TD 10 / 10.505 x 8 = 7.615, within
// 0.1 of 7.636: selected at 7.6 K. The row shows the first capacity (11)
// and the air on -8 + 7.6 = -0.4.
TEST_F(ModelEvaluation, CorrectionFactorConvergence) {
    auto s = SelectModels({ModelSpec{}}, {{"Duty", "10"}});
    ASSERT_EQ(Rows(*s).size(), 1u);
    const xml::XmlNode row = Rows(*s)[0];
    EXPECT_EQ(s->Work.RetryCount, 1);
    EXPECT_NEAR(static_cast<double>(s->Work.CheckTD), (10.0 / 11 * 8 + 8) / 2, 1e-9);
    EXPECT_NEAR(s->Work.CorrectionFactor, 0.955, 1e-6);
    EXPECT_DOUBLE_EQ(s->Work.ActualTD, 7.6);
    EXPECT_NEAR(s->Work.FirstDuty, 11, 1e-9);
    EXPECT_NEAR(s->Work.ModelDuty, 11 * 0.955, 1e-5);
    EXPECT_DOUBLE_EQ(s->Work.AirOn, 0);        // -8 + TD 8
    EXPECT_DOUBLE_EQ(s->Work.ActualEvap, -7.6);
    EXPECT_EQ(row.GetAttribute("acttd"), "7.6");
    EXPECT_EQ(row.GetAttribute("actduty"), "11");
    EXPECT_EQ(row.GetAttribute("airon"), "-0.4");
    EXPECT_FALSE(row.HasAttribute("duty"));  // a duty was required
    const std::string log = Log(*s);
    EXPECT_NE(log.find("TST-10 exceeds TD tolerance(TD 7.273)(check 8).  Recalculate factor retry 1..."),
              std::string::npos);
    EXPECT_NE(log.find("Correction Table: CORR.dat; Evap: -8.00; TD: 7.64; Check: 7.64; Factor: 0.955"),
              std::string::npos);
    EXPECT_NE(log.find("TST-10: Selected at TD 7.6 Ktd"), std::string::npos);
}

TEST_F(ModelEvaluation, ToleranceByEvaporatingTemperature) {
    // Required 7.85 kW of 8 kW: actual TD 7.85, 0.15 from the mid TD 8.
    // Strictly between -10 and 0 °C the tolerance is 0.1 (one recalculation),
    // else 0.2 (none).
    struct Case {
        const char* evap;
        int retries;
    } cases[] = {{"-10", 0}, {"-5", 1}, {"0", 0}, {"-12", 0}};
    for (const Case& c : cases) {
        ModelSpec model;
        model.duty[0] = 8;
        auto s = SelectModels({model}, {{"Duty", "7.85"}, {"EvapTemp", c.evap}});
        EXPECT_EQ(Rows(*s).size(), 1u) << c.evap;
        EXPECT_EQ(s->Work.RetryCount, c.retries) << c.evap;
    }
}

TEST_F(ModelEvaluation, TenthExceedanceRejects) {
    // A flat correction table: the actual TD stays 7 / 8 x 8 = 7 while the
    // check TD stays 7.5, 0.5 apart, so the loop never settles.
    range_["Refrigerants"]["R22 DT1"] = "1,1,FLAT.dat,0";
    ModelSpec model;
    model.duty[0] = 8;
    auto s = SelectModels({model}, {{"Duty", "7"}});
    EXPECT_TRUE(Rows(*s).empty());
    EXPECT_EQ(s->Work.RetryCount, 10);
    const std::string log = Log(*s);
    EXPECT_NE(log.find("Recalculate factor retry 9..."), std::string::npos);
    EXPECT_NE(log.find("Recalculate factor retry 10..."), std::string::npos);
    EXPECT_NE(log.find("TST-10 recalculation of correction factor failed"), std::string::npos);
    size_t reads = 0;
    for (size_t at = log.find("Correction Table: FLAT.dat"); at != std::string::npos;
         at = log.find("Correction Table: FLAT.dat", at + 1))
        ++reads;
    EXPECT_EQ(reads, 9u);  // nine recalculations before the rejection
}

TEST_F(ModelEvaluation, CapacityChain) {
    // Required duty 0: the capacity is shown in duty (no TD search).
    struct Case {
        const char* what;
        std::map<std::string, std::string> requirements;
        std::function<void(ModelSpec&)> change;
        const char* duty;
    } cases[] = {
        {"gross", {}, [](ModelSpec&) {}, "11"},
        // 2 rows x 3 fans x 150 W = 0.9 kW of fan heat.
        {"net", {{"DutyMethod", "N"}}, [](ModelSpec& m) { m.fanRows = 2; m.fansPerRow = 3; }, "10.1"},
        {"copper fins", {{"FinMatl", "CU"}}, [](ModelSpec&) {}, "9.9"},     // 11 x 0.9
        {"unlisted fins", {{"FinMatl", "GA"}}, [](ModelSpec&) {}, "11"},    // no factor: unchanged
        {"circulation", {{"Circulation", "3"}}, [](ModelSpec&) {}, "8.8"},  // 11 x 0.8
    };
    range_["Circulation"]["3"] = "0.8";
    for (const Case& c : cases) {
        ModelSpec model;
        c.change(model);
        auto s = SelectModels({model}, c.requirements);
        ASSERT_EQ(Rows(*s).size(), 1u) << c.what;
        EXPECT_EQ(Rows(*s)[0].GetAttribute("duty"), c.duty) << c.what;
        EXPECT_EQ(Rows(*s)[0].GetAttribute("acttd"), "8") << c.what;
        EXPECT_EQ(s->Work.RetryCount, 0) << c.what;
    }
}

TEST_F(ModelEvaluation, ValuesBeyondADoubleRejectWithoutAnInfinity) {
    // 1e308 kW against a model of 0.01 kW: 1e308 / 0.01 x 8 K = 8e310 K is
    // beyond a Double, so the TD fails like a division and counts 0.
    {
        ModelSpec model;
        model.duty[0] = 0.01f;
        auto s = SelectModels({model}, {{"Duty", "1e308"}});
        EXPECT_TRUE(Rows(*s).empty());
        const std::string log = Log(*s);
        EXPECT_NE(log.find("TST-10 exceeds tolerance (TD 0)"), std::string::npos);
        EXPECT_EQ(log.find("INF"), std::string::npos);
    }
    // Duty factor 1e300 and circulation factor 1e300: 11 x 1e300 x 1e300 is
    // beyond a Double at the circulation step, which raises there.
    range_["Refrigerants"]["R22 DT1"] = "1,1e300,CORR.dat,0";
    range_["Circulation"]["0"] = "1e300";
    auto s = SelectModels({ModelSpec{}});
    EXPECT_TRUE(Rows(*s).empty());
    const std::string log = Log(*s);
    EXPECT_NE(log.find("Error \"Floating point overflow\" reading model data for \"TST-10\""),
              std::string::npos);
    EXPECT_EQ(log.find("INF"), std::string::npos);
}

TEST_F(ModelEvaluation, AxialAirFactorAppliesOncePerEvaluation) {
    range_["Axial Fans"] = {{"Free Air Factor", "1"}, {"Free Duty Factor", "1"}};
    range_["Axial Fans"]["Free Air Factor"] = "0.9";
    // "Free Air Factor" 0.9 also makes the range's own rating External; the
    // required free-air rating uses the factor 0.9 on air volume and throw.
    ModelSpec model;
    model.fanType = "A";
    auto s = SelectModels({model}, {{"Duty", "10"}, {"FanType", "2"}});
    ASSERT_EQ(Rows(*s).size(), 1u);
    EXPECT_EQ(s->Work.RetryCount, 1);  // one recalculation, as in CorrectionFactorConvergence
    const xml::XmlNode row = Rows(*s)[0];
    EXPECT_EQ(row.GetAttribute("airvol"), "0.9");    // 1.0 x 0.9, not 0.81
    EXPECT_EQ(row.GetAttribute("airthrow"), "11");   // 12 x 0.9 = 10.8
    EXPECT_EQ(row.GetAttribute("facevel"), "1.8");   // 0.9 / 0.5 m2
    EXPECT_EQ(row.GetAttribute("fantype"), "Axial-Free Air");
}

TEST_F(ModelEvaluation, MotorKeys) {
    struct Case {
        const char* what;
        std::function<void(ModelSpec&)> change;
        std::map<std::string, std::string> rangeKeys;
        std::map<std::string, std::string> requirements;
        const char* key;
        const char* elecsupply;
    } cases[] = {
        {"range defaults", [](ModelSpec& m) { m.volts = m.phases = m.frequency = 0; }, {}, {},
         "MA 6A 400-3-50", "400-3-50"},
        {"range's own defaults",
         [](ModelSpec& m) { m.volts = m.phases = m.frequency = 0; m.poles = 4; },
         {{"Default Voltage", "230"}, {"Default Phase", "1"}, {"Default Frequency", "50"}}, {},
         "MA 4A 230-1-50", "230-1-50"},
        {"required supply", [](ModelSpec& m) { m.volts = m.phases = m.frequency = 0; m.poles = 4; },
         {}, {{"ElecSupply", "230-1-50"}}, "MA 4A 230-1-50", "230-1-50"},
        {"model's own supply", [](ModelSpec& m) { m.volts = 230; m.phases = 1; m.poles = 4; }, {}, {},
         "MA 4A 230-1-50", "230-1-50"},
        {"EC motor", [](ModelSpec& m) { m.motorCode = "MEC"; m.frequency = 99; }, {}, {},
         "MEC 6A 400-3-99", "400-3-50/60"},
        {"frequency unknown", [](ModelSpec& m) { m.frequency = 0; }, {{"Default Frequency", "0"}}, {},
         "MA 6A 400-3-0", "Refer to Factory"},
        {"long motor code", [](ModelSpec& m) { m.motorCode = "ABCDEFGHIJKLMNOPQRST"; }, {}, {},
         "ABCDEFGHIJKLMNOPQRST", "400-3-50"},
    };
    for (const Case& c : cases) {
        range_ = StandardRange();
        for (const auto& [key, value] : c.rangeKeys) range_["Range"][key] = value;
        ModelSpec model;
        c.change(model);
        auto s = SelectModels({model}, c.requirements);
        EXPECT_EQ(s->Motor.Key, c.key) << c.what;
        ASSERT_EQ(Rows(*s).size(), 1u) << c.what;
        EXPECT_EQ(Rows(*s)[0].GetAttribute("elecsupply"), c.elecsupply) << c.what;
    }
}

TEST_F(ModelEvaluation, MissingMotorZeroesTheMotorRecord) {
    ModelSpec good;
    ModelSpec missing;
    missing.name = "TST-20";
    missing.motorCode = "NOPE";
    auto s = SelectModels({good, missing});
    EXPECT_EQ(Rows(*s).size(), 1u);
    EXPECT_EQ(s->Motor.Key, "NOPE 6A 400-3-50");
    EXPECT_EQ(s->Motor.RPM, 0);
    EXPECT_EQ(s->Motor.InputPower, 0);
    EXPECT_EQ(s->Motor.Frequency, 0);
    EXPECT_EQ(s->Motor.MaxAir, 0);
    EXPECT_NE(Log(*s).find("reading motor data for NOPE 6A 400-3-50"), std::string::npos);
}

TEST_F(ModelEvaluation, PartialRecordEndsTheRange) {
    WriteCatalogue({ModelSpec{}});
    Write("Data/COOL/TST.mod", ModelSpec{}.Encode() + std::string(100, '\0'));
    auto s = NewSelector();
    RunSelection(*s);
    EXPECT_EQ(Rows(*s).size(), 1u);  // the whole record before it counts
    const std::string log = Log(*s);
    EXPECT_NE(log.find("TST range: 1 selections."), std::string::npos);
    EXPECT_NE(log.find("Read beyond end of file opening model data file"), std::string::npos);
    EXPECT_NE(log.find("Selected 1 models in 1 ranges."), std::string::npos);
}

TEST_F(ModelEvaluation, MissingFinMaterialTableEndsTheSelection) {
    WriteCatalogue({ModelSpec{}});
    std::filesystem::remove(root_ / "Data" / "COOL" / "FinMatl.dat");
    auto s = NewSelector();
    s->CheckRequirements();
    s->PopulateRangeList();
    s->InitResults();
    EXPECT_THROW(s->DoSelection(), std::exception);
}

}  // namespace
}  // namespace zrv::test
