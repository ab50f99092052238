// Condenser evaluation details that a single slip would break without a
// visible failure elsewhere: the duty factors of altitude, hot gas and fin
// material, the noise window after rounding, the low subcooling branch,
// the rejections by frequency, opposite-end length, vertical width and fin
// name, the default superheat fallback, the fan temperatures in the
// ambient unit, the footprint term of the score and trimming by rank.
#include <gtest/gtest.h>

#include <functional>

#include "CondFixture.h"

namespace zrv::test {
namespace {

using CondEvaluationDetails = CondFixture;

// The standard model (42 kW, R404A, 25 °C, TD 15 K, duty 40 kW) with one
// factor on its catalogue duty; actual TD = 40 / duty x 15, actual duty =
// 15 / 15 x duty.
TEST_F(CondEvaluationDetails, DutyFactors) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> requirements;
        const char* acttd;
        const char* actduty;
    } cases[] = {
        // 1000 m = 3281 ft; factor 1 - 0.0263 x 3281 / 1000 = 0.91371;
        // 42 x 0.91371 = 38.376 kW; TD 40 / 38.376 x 15 = 15.63.
        {"altitude", {{"Altitude", "1000"}}, "15.6", "38.38"},
        // Condensing 25 + 15 = 40 °C, default superheat 25 K: hot gas 70 °C
        // is 5 K above 65. Factor (0.00007 x 25 + 0.0045 x 5 + 1) x 1.1424
        // x 15^-0.049 = 1.02425 x 1.1424 x 0.87573 = 1.02470; 42 x 1.0247
        // = 43.037 kW; TD 40 / 43.037 x 15 = 13.94.
        {"hot gas", {{"HotGasTemp", "70"}}, "13.9", "43.04"},
        // Copper fins: factor 0.95; 39.9 kW; TD 40 / 39.9 x 15 = 15.04.
        {"fin material", {{"FinMatl", "CU"}}, "15.0", "39.90"},
    };
    for (const Case& c : cases) {
        auto s = SelectModels({CondModelData()}, c.requirements);
        const auto rows = Rows(*s);
        ASSERT_EQ(rows.size(), 1u) << c.what;
        EXPECT_EQ(rows[0].GetAttribute("acttd"), c.acttd) << c.what;
        EXPECT_EQ(rows[0].GetAttribute("actduty"), c.actduty) << c.what;
    }
}

// Noise 50 dB(A) and NoiseTolMax 2: NoiseMax 52. At 1.2 m a level of L
// gives L + 18.7 - 8 ln 1.2 - 6 x 1.2^-1.2 = L + 18.7 - 1.4586 - 4.8209 =
// L + 12.42; at 1 m (the nearest) L + 18.7 - 0 - 6 = L + 12.7. Tested as
// rounded: 52.42 -> 52 passes, 53.42 -> 53 and 52.7 -> 53 fail.
TEST_F(CondEvaluationDetails, NoiseWindowTestsTheRoundedNoise) {
    struct Case {
        int level;
        const char* distance;
        bool passes;
    } cases[] = {{40, "1.2", true}, {41, "1.2", false}, {40, "1", false}};
    for (const Case& c : cases) {
        CondModelData record;
        record.noiseH = c.level;
        auto s = SelectModels({record}, {{"NoiseDistance", c.distance}});
        EXPECT_EQ(Rows(*s).size(), c.passes ? 1u : 0u) << c.level << " at " << c.distance;
        if (!c.passes) {
            EXPECT_NE(Log(*s).find("TST-10 is too noisy at 53 dB(A)"), std::string::npos)
                << c.level << " at " << c.distance;
        }
    }
}

// TD 8 K without duty: DT1bp 8 (no glide) is not above the threshold 10, so
// the low branch: 8 x 10.5 / 15 - 2.3 = 5.6 - 2.3 = 3.3 K.
TEST_F(CondEvaluationDetails, SubcoolingBelowTheThreshold) {
    auto s = SelectModels({CondModelData()}, {{"SubcoolingSection", "True"}, {"TD", "8"}, {"Duty", "0"}});
    const auto rows = Rows(*s);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].GetAttribute("subcooldegrees"), "3.3");
}

TEST_F(CondEvaluationDetails, RejectionsWithTheirReasons) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> requirements;
        std::function<void(RangeText&, CondModelData&)> change;
        const char* logLine;
    } cases[] = {
        {"frequency",
         {{"ElecSupply", "400-3-60"}},
         [](RangeText& r, CondModelData&) { r["Performance"]["Frequency Dependent"] = "1"; },
         "50 Hz model TST-10 rejected"},
        // Same end 2000 fits 2100; the opposite end 2200 does not.
        {"opposite-end length",
         {{"SubcoolingSection", "True"}, {"MaxLength", "2100"}},
         [](RangeText&, CondModelData& m) { m.subOpposite = 1; },
         "TST-10: Opposite-end length 2200 is too large"},
        // Horizontal 1000, vertical 900.
        {"vertical width", {{"Vertical", "True"}, {"MaxWidth", "899"}}, {},
         "TST-10: Vertical width 900 is too large"},
        // fin_type is model,5,2: "10".
        {"fin name", {{"FinNameFilter", "-10"}}, {}, "Model 'TST-10' is excluded by fin name filter."},
    };
    for (const Case& c : cases) {
        CondModelData record;
        range_ = StandardCondRange();
        if (c.change) c.change(range_, record);
        auto s = SelectModels({record}, c.requirements);
        EXPECT_TRUE(Rows(*s).empty()) << c.what;
        EXPECT_NE(Log(*s).find(c.logLine), std::string::npos) << c.what;
    }
    // The same requirements pass where the model fits them.
    range_ = StandardCondRange();
    auto s = SelectModels({CondModelData()}, {{"MaxLength", "2100"}, {"SubcoolingSection", "True"},
                                               {"FinNameFilter", "-11"}, {"ElecSupply", "400-3-50"}});
    EXPECT_EQ(Rows(*s).size(), 1u);
}

// A refrigerant without a row in "Refrig.dat": the default superheat is
// 25 K, so the hot gas is 25 + 15 + 25 = 65 °C. R407C has 30 K: 25 + 15 +
// 30 = 70, without being a fallback.
TEST_F(CondEvaluationDetails, DefaultSuperheatFallback) {
    range_["Refrigerants"]["R999"] = "1,1";
    auto s = SelectModels({CondModelData()}, {{"Refrigerant", "R999"}, {"Duty", "0"}});
    ASSERT_EQ(Rows(*s).size(), 1u);
    EXPECT_EQ(Rows(*s)[0].GetAttribute("hotgas"), "65.00");
    EXPECT_NE(Log(*s).find("TST-10: Missing DefaultSuperheatK for refrigerant R999 - used 25 K"),
              std::string::npos);
}

// Ambient 77 °F (25 °C): the motor's -30.7 and 60.9 °C, cut to whole
// degrees by the motor table reader (-30 and 60), are tested in °C
// (condensing 25 + 14.3) and shown in °F: -30 x 1.8 + 32 = -22,
// 60 x 1.8 + 32 = 140.
TEST_F(CondEvaluationDetails, FanTemperaturesInTheAmbientUnit) {
    auto s = SelectModels({CondModelData()}, {{"Ambient", "77"}, {"AmbientUnit", "F"}});
    const auto rows = Rows(*s);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].GetAttribute("minfantemp"), "-22");
    EXPECT_EQ(rows[0].GetAttribute("maxfantemp"), "140");
}

// Footprints 2000 x 1000 = 2 m2 and 4000 x 1000 = 4 m2 (average 3), equal
// COP and price, footprint importance 1 (coefficient 1):
//   small: -(-(2 - 3) / 3 x 1) = -0.333; large: -(-(4 - 3) / 3) = 0.333.
TEST_F(CondEvaluationDetails, FootprintTermOfTheScore) {
    CondModelData large;
    large.name = "TST-20";
    large.lengthSame = 4000;
    CondModelData small;
    auto s = SelectModels({large, small}, {{"FootPrintImportance", "1"}}, true);
    EXPECT_EQ(Column(*s, "model"), (std::vector<std::string>{"TST-10", "TST-20"}));
    EXPECT_EQ(Column(*s, "rankscore"), (std::vector<std::string>{"-0.333", "0.333"}));
}

// Three models, COP 1 each (duty / input power), price 1000 each:
//   M1 40.5 kW, 2 m2: TD 40 / 40.5 x 15 = 14.8, score -(-(2 - 3) / 3) = -0.333
//   M2 41 kW,   3 m2: TD 40 / 41 x 15 = 14.6,   score 0
//   M3 42 kW,   4 m2: TD 40 / 42 x 15 = 14.3,   score 0.333
// Ranks 1, 2, 3; ShowAllResults then sorts by acttd: M3, M2, M1. Trimming
// to 2 keeps ranks 1 and 2 (M2, M1), not the first two rows (M3, M2).
TEST_F(CondEvaluationDetails, TrimmingWithShowAllResultsKeepsTheBestRanks) {
    std::vector<CondModelData> models(3);
    const float duties[] = {40.5f, 41, 42};
    for (int i = 0; i < 3; ++i) {
        models[i].name = rtl::Format("TST-M%d", i + 1);
        models[i].duty = duties[i];
        models[i].lengthSame = 2000 + 1000 * i;
        models[i].inputPower = duties[i];  // COP 1 for all
    }
    auto s = SelectModels(models, {{"FootPrintImportance", "1"}, {"ShowAllResults", "True"},
                                   {"ExportTopNResults", "2"}},
                          true);
    EXPECT_EQ(Column(*s, "acttd"), (std::vector<std::string>{"14.6", "14.8"}));
    EXPECT_EQ(Column(*s, "model"), (std::vector<std::string>{"TST-M2", "TST-M1"}));
    EXPECT_EQ(Column(*s, "rank"), (std::vector<std::string>{"2", "1"}));
}

}  // namespace
}  // namespace zrv::test
