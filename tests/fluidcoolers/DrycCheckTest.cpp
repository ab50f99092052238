// The dry cooler's model checks, duty window and circuit evaluation on the
// small fixture catalogue.
#include "DrycFixture.h"

#include "fluidcoolers/DryCWork.h"

namespace zrv::drycsel {
namespace {

class DrycChecks : public DrycFixture {
protected:
    // A selector with the requirements, the range "TST" checked.
    std::unique_ptr<TestDryC> Ready(const Requirements& requirements) {
        WriteCatalogue({});
        auto s = NewSelector();
        for (const auto& [key, value] : requirements) s->SetRequirement(key, value);
        s->CheckRequirements();
        EXPECT_TRUE(s->IsValidRange("TST"));
        // What the selection loop copies from each record before its check.
        s->Work.UnitAreaFactor = 1;
        s->Work.HOUnitFactor = 1;
        return s;
    }
};

TEST_F(DrycChecks, ModelChecks) {
    struct Case {
        const char* what;
        Requirements requirements;
        void (*change)(DrycSpec&);
        bool valid;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"plain", {}, [](DrycSpec&) {}, true, "Coilcode: A  1202M2-01200"},
        {"noise at the upper limit 71", {}, [](DrycSpec& m) { m.noiseH = 71; }, true, ""},
        {"noise above", {}, [](DrycSpec& m) { m.noiseH = 72; }, false, "A-1 is too noisy at 72 dB(A)"},
        {"Mean is not mean", {{"NoiseType", "Mean"}, {"Noise", "50"}, {"NoiseTolMin", "5"}},
         [](DrycSpec& m) { m.noiseMean = 0; }, true, ""},
        {"no mean noise", {{"NoiseType", "mean"}, {"Noise", "50"}, {"NoiseTolMin", "5"}},
         [](DrycSpec& m) { m.noiseMean = 0; }, false, "A-1 is too quiet at 0 dB(A)"},
        {"status", {}, [](DrycSpec& m) { m.status = -3; }, false, "A-1: excluded from selection by status code -3"},
        {"horizontal only", {{"Vertical", "True"}}, [](DrycSpec& m) { m.heightV = 0; }, false,
         "Horizontal-only model A-1 rejected"},
        {"width", {{"MaxWidth", "1000"}}, [](DrycSpec&) {}, false, "A-1: Horizontal width 1100 is too large"},
        {"same-end length", {{"MaxLength", "999"}}, [](DrycSpec&) {}, false, "A-1: Same-end length 1000 is too large"},
        {"EC asked", {{"ElecSupply", "400-3-EC"}}, [](DrycSpec&) {}, false, "Non EC model A-1 rejected"},
        {"AC asked", {{"ElecSupply", "400-3-50"}}, [](DrycSpec& m) { m.frequency = 99; }, false,
         "Non AC model A-1 rejected"},
        {"poles", {{"PolesFilter", "-6"}}, [](DrycSpec&) {}, false, "6 pole model A-1 is not wanted."},
        {"fan-set maker", {{"FansetManufacturerFilter", "-E"}}, [](DrycSpec&) {}, false,
         "Model 'A-1' is excluded by fanset manufacturer filter (E)."},
        {"no fan-set maker passes", {{"FansetManufacturerFilter", "-E"}},
         [](DrycSpec& m) { m.fansetMaker = ""; }, true, ""},
        {"no catalogue duty", {}, [](DrycSpec& m) { m.duty = 0; }, false, "Catalogue duty missing for A-1"},
        {"far too large", {}, [](DrycSpec& m) { m.duty = 400; }, false, "outside window"},
        {"no fan power", {}, [](DrycSpec& m) { m.inputPower = 0; }, false, "A-1 Floating point division by zero"},
    };
    for (const Case& c : cases) {
        auto s = Ready(c.requirements);
        DrycSpec spec;
        c.change(spec);
        EXPECT_EQ(s->IsValidModel(TDryCModel::Decode(spec.Encode())), c.valid) << c.what;
        if (!c.logged.empty()) {
            EXPECT_TRUE(LogHas(*s, c.logged)) << c.what;
        }
    }
}

TEST_F(DrycChecks, ModelQuantitiesAndPrice) {
    range_["Fluids"]["Water"] = "1,1,3";
    auto s = Ready({{"Vertical", "True"}});
    ASSERT_TRUE(s->IsValidModel(TDryCModel::Decode(DrycSpec{}.Encode())));
    const TWorkData& w = s->Work;
    // COP 40 / 0.8; prices of columns 1 (material), 4 (vertical), 3 (fluid).
    EXPECT_NEAR(static_cast<double>(w.COP), 50, 1e-5);
    EXPECT_EQ(w.Price, 1000 + 300 + 200);
    // Face area 12 x 1.5 in x 1200 mm / 25.4 / 144 = 5.905512 ft2.
    EXPECT_NEAR(static_cast<double>(w.FaceArea), 5.905512, 1e-6);
    // HO 10 from the table x factor 1 x material 1 x 1 x 1.
    EXPECT_NEAR(static_cast<double>(w.HO), 10, 1e-9);
    EXPECT_EQ(w.SHRFactor, 1);
    EXPECT_EQ(w.SectionsPerCoil, 1);
}

TEST_F(DrycChecks, DutyWindow) {
    auto s = Ready({{"DutyUnit", "Btu/hr"}});
    s->Range.CatalogueTD = 15;
    s->Range.CatalogueTDUnit = "Ktd";
    s->Work.Duty = 1000;
    s->Work.AirOn = 68;
    struct Case {
        double opTemp, catDuty;
        bool feasible;
    };
    // TD 27 F = the catalogue's 15 K: factor 0.5, window 500 to 2000.
    // TD 54 F: ratio 2 squared, factor 0.125, window 125 to 8000 for twice
    // the catalogue duty.
    for (const Case& c : {Case{95, 501, true}, Case{95, 499, false}, Case{95, 1999, true},
                          Case{95, 2001, false}, Case{122, 62.6, true}, Case{122, 62.4, false},
                          Case{122, 3999, true}, Case{122, 4001, false}}) {
        s->Work.FluidOpTemp = c.opTemp;
        s->Work.CatDuty = c.catDuty;
        EXPECT_EQ(s->IsFeasibleModel(), c.feasible) << c.opTemp << " " << c.catDuty;
    }
    // During a recalculation the window is not applied.
    DrycSpec big;
    big.duty = 400;
    s->Work.Recalculating = true;
    s->Work.FluidOpTemp = 95;
    EXPECT_TRUE(s->IsValidModel(TDryCModel::Decode(big.Encode())));
}

// The fixture's circuiting at 2 tubes per circuit: 24 tubes in 12
// circuits of 0.5 in bore, 13.19816 gal/min in one section:
//   velocity = 13.19816 x 0.16054 / 60 / (pi x 0.25^2 / 144 x 12) = 2.15823 ft/s
//   Reynolds = 62.5 x 2.15823 x 3600 x (0.5 / 12) / 2.5 = 8093 (turbulent)
//   f = 0.216 / 8093^0.2; g = f (0.021 (0.3048 v)^2 + 0.0005 x 0.3048 v + 0.75)
//   length = (1200 / 25.4 / 12 + 0.25) x 2 + 4.593 = 12.967 ft
//   pressure drop = v^2 g length / (0.5 x 64.4 / 12) + 1.34 = 1.9505 ft
// The same circuiting either side of the low limit of 2.6 ft, with more
// water (1.42 and 1.55 l/s = 18.74139 and 20.45715 gal/min):
//   velocity = 3.06468 ft/s, Reynolds 11493, f = 0.0332941, g = 0.0255962,
//   pressure drop = 2.5017 ft (below the low limit);
//   velocity = 3.34525 ft/s, Reynolds 12545, f = 0.0327160, g = 0.0252679,
//   pressure drop = 2.7064 ft (above it).
// The low limit applies only above a required limit of 6.7 ft: 20 kPa is
// 20 / 2.98907 = 6.6910 ft, 20.1 kPa is 6.7245 ft.
TEST_F(DrycChecks, CircuitLimits) {
    struct Case {
        const char* what;
        Requirements requirements;
        int count;
        std::string outcome;  // "false", "EAbortCircuit", "EAbortModel" or "passes limits"
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"opposite ends refused", {{"ConnEnds", "S"}}, 3, "false", "Circuit with opposite end connections rejected"},
        {"same ends refused", {{"ConnEnds", "O"}}, 2, "false", "Circuit with same end connections rejected"},
        {"opposite-end length", {{"MaxLength", "2000"}}, 3, "false", "A-1: Opposite-end length 3000 is too large"},
        {"spare tubes", {}, 5, "false", "Too many spare tubes (4 > 2)"},
        {"velocity above the range limit", {}, 2, "EAbortModel",
         "Fluid velocity of 2.16 ft/s exceeds design limit of 1.97 ft/s.  No further circuits considered."},
        {"pressure drop too low", {}, 2, "EAbortCircuit", "A-1 (12 c of 2 t): pressure drop 1.95 is too low"},
        {"pressure drop above the limit", {{"PressureDrop", "5.8"}}, 2, "EAbortModel",
         "pressure drop 1.95 exceeds limit of 1.94"},
        {"low limit at 6.7 ft no test", {{"PressureDrop", "20"}}, 2, "passes limits", "Fluid PD: 1.9505"},
        {"low drops accepted", {{"TolsLowPDOption", "True"}}, 2, "passes limits", "Fluid Velocity: 2.1582 ft/s"},
        {"2.5 ft below the low limit", {{"FlowRate", "1.42"}}, 2, "EAbortCircuit",
         "A-1 (12 c of 2 t): pressure drop 2.50 is too low"},
        {"2.5 ft accepted with the option", {{"FlowRate", "1.42"}, {"TolsLowPDOption", "True"}}, 2,
         "passes limits", "Fluid PD: 2.5017"},
        {"2.7 ft above the low limit", {{"FlowRate", "1.55"}}, 2, "passes limits", "Fluid PD: 2.7064"},
        {"2.5 ft under a limit of 6.69 ft", {{"FlowRate", "1.42"}, {"PressureDrop", "20"}}, 2, "passes limits",
         "Fluid PD: 2.5017"},
        {"2.5 ft under a limit of 6.72 ft", {{"FlowRate", "1.42"}, {"PressureDrop", "20.1"}}, 2, "EAbortCircuit",
         "A-1 (12 c of 2 t): pressure drop is too low"},
    };
    for (const Case& c : cases) {
        range_ = StandardRange();
        if (std::string(c.what) == "velocity above the range limit") range_["Range"]["MaxFluidVelocity"] = "0.6";
        auto s = Ready(c.requirements);
        const TDryCModel model = TDryCModel::Decode(DrycSpec{}.Encode());
        ASSERT_TRUE(s->IsValidModel(model)) << c.what;
        ResolveCircuits(c.count, "T", s->Work);
        std::string outcome;
        try {
            outcome = s->IsValidCircuit(model) ? "true" : "false";
        } catch (const EAbortCircuit&) {
            outcome = "EAbortCircuit";
        } catch (const EAbortModel&) {
            outcome = "EAbortModel";
        } catch (const std::exception& e) {
            outcome = e.what();
        }
        if (c.outcome == "passes limits")
            EXPECT_TRUE(LogHas(*s, "Fac07Fluid:")) << c.what << ": " << outcome;
        else
            EXPECT_EQ(outcome, c.outcome) << c.what;
        EXPECT_TRUE(LogHas(*s, c.logged)) << c.what;
    }
}

}  // namespace
}  // namespace zrv::drycsel
