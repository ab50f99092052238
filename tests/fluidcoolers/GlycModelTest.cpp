// The glycol cooler's model filters, its duty window, the circuit checks
// that come before the tube-side calculation, and its row decorations.
#include "GlycFixture.h"

namespace zrv::glyctest {
namespace {

using Reqs = std::vector<std::pair<std::string, std::string>>;

class GlycModel : public GlycFixture {
protected:
    // A selector past the requirement and range checks of the standard range.
    std::unique_ptr<TestGlyc> Ready(const Reqs& reqs = {}) {
        WriteRange();
        auto s = NewSelector(reqs);
        s->CheckRequirements();
        EXPECT_TRUE(s->IsValidRange("TST"));
        return s;
    }
};

// Each model or requirement change and the log line of its rejection. The
// spec's coil "A  0804M4-01200" has 4 mm fins; TST-10 is rated at 50 Hz.
TEST_F(GlycModel, Filters) {
    struct Case {
        const char* what;
        std::function<void(ModelSpec&)> change;
        Reqs reqs;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"not wanted", [](ModelSpec&) {}, {{"ModelNameFilter", "-TST*"}}, "Model 'TST-10' is not wanted."},
        {"status", [](ModelSpec& m) { m.status = -1; }, {}, "TST-10: excluded from selection by status code -1"},
        {"3.5 mm", [](ModelSpec&) {}, {{"FinSpacing", "3.5"}}, "TST-10 has wrong fin spacing M4"},
        {"material window", [](ModelSpec& m) { m.coilCode = "A  0804M1-01200"; }, {},
         "TST-10 has restricted fin spacing for material M1"},
        {"axial only", [](ModelSpec&) {}, {{"FanType", "2"}}, "TST-10 has wrong fan type (P)"},
        {"propeller only", [](ModelSpec& m) { m.fanType = "A"; }, {{"FanType", "1"}},
         "TST-10 has wrong fan type (A)"},
        {"EC", [](ModelSpec&) {}, {{"ElecSupply", "400-3-EC"}}, "Non EC model TST-10 rejected"},
        {"no duty", [](ModelSpec& m) { m.duty[0] = 0; }, {}, "Catalogue duty missing for TST-10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModelSpec spec;
        c.change(spec);
        auto s = Ready(c.reqs);
        EXPECT_FALSE(s->IsValidModel(TCoolModel::Decode(spec.Encode())));
        EXPECT_TRUE(Has(Log(*s), c.line));
    }
}

// Fin spacings within 0.5 mm of the model's 4 mm pass (3.6 and 4.4 mm;
// 4.5 mm is 0.5 off and fails); a 60 Hz requirement rejects a 50 Hz model
// only in a range rated per frequency. A model past the tolerances and the
// duty window goes on to its coil (the tables of WriteCoilTables) and is
// accepted with its face, 8 x 1.5 x 1200 / 25.4 / 144 = 3.937008 ft2.
TEST_F(GlycModel, TolerancesThatPass) {
    WriteCoilTables();
    const TCoolModel model = TCoolModel::Decode(ModelSpec().Encode());
    struct Case {
        const char* spacing;
        const char* supply;
        bool dependent;   // the range is rated per frequency
        const char* line;  // nullptr: the model is accepted
    };
    const std::vector<Case> cases = {
        {"3.6", "400-3-60", false, nullptr},
        {"4.4", "", false, nullptr},
        {"4.5", "", false, "TST-10 has wrong fin spacing M4"},
        {"", "400-3-60", true, "50 Hz model TST-10 rejected"},
        {"", "400-3-50", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.spacing) + " mm, " + c.supply + (c.dependent ? ", per frequency" : ""));
        range_["Performance"]["Frequency Dependent"] = c.dependent ? "1" : "0";
        auto s = Ready({{"FinSpacing", c.spacing}, {"ElecSupply", c.supply}});
        const bool valid = s->IsValidModel(model);
        const std::string log = Log(*s);
        if (c.line) {
            EXPECT_FALSE(valid);
            EXPECT_TRUE(Has(log, c.line));
            continue;
        }
        EXPECT_TRUE(valid) << log;
        EXPECT_FALSE(Has(log, "wrong fin spacing"));
        EXPECT_FALSE(Has(log, "Hz model"));
        EXPECT_NEAR(static_cast<double>(s->Work.FaceArea), 3.937008, 1e-6);
    }
    // Without its fin table the coil cannot be worked out: the model is refused.
    std::filesystem::remove(Path("Data/fintype.dat"));
    auto s = Ready();
    EXPECT_FALSE(s->IsValidModel(model));
    EXPECT_TRUE(Has(Log(*s), "TST-10 TFinData Fin: file " + Path("Data/fintype.dat") + " does not exist"));
}

// Catalogue TD 8 Ftd and duties in Btu/hr. TD 60 - 52 = 8: ratio 1,
// factor 0.5; the estimate 10000 / 8 x 8 = 10000 lies in [2500, 10000] for
// a duty of 5000 (the bound counts) and outside [2499.5, 9998] for 4999.
// TD 16: ratio 2, squared 4, factor 0.125; the estimate 20000 lies in
// [312.5, 20000] for 2500 and outside [300, 19200] for 2400.
TEST_F(GlycModel, DutyWindow) {
    auto s = Ready();
    s->Required.DutyUnit = "Btu/hr";
    s->Range.CatalogueTDUnit = "Ftd";
    s->Work.CatDuty = 10000;
    s->Work.AirOn = 60;
    struct Case {
        long double opTemp, duty;
        bool feasible;
    };
    for (const Case& c : {Case{52, 5000, true}, Case{52, 4999, false}, Case{44, 2500, true}, Case{44, 2400, false}}) {
        s->Work.FluidOpTemp = c.opTemp;
        s->Work.Duty = c.duty;
        EXPECT_EQ(s->IsFeasibleModel(), c.feasible) << static_cast<double>(c.duty);
    }
    s->Required.TolsSelectionSpeed = 0;
    s->Work.Duty = 5000;
    s->Work.FluidOpTemp = 52;
    EXPECT_FALSE(s->IsFeasibleModel());
    const std::string log = Log(*s);
    EXPECT_TRUE(Has(log, "Estimated duty 10000 Btu/hr outside window (2499.5 - 9998)"));
    EXPECT_TRUE(Has(log, "No duty window for TolsSelectionSpeed 0"));
}

// The checks before the fluid velocity; a circuiting that passes them goes
// on to the tube side (which this folder's tables cannot serve).
TEST_F(GlycModel, CircuitChecksBeforeTheTubeSide) {
    const TCoolModel model = TCoolModel::Decode(ModelSpec().Encode());
    struct Case {
        Reqs reqs;
        int circuits, spare;
        bool sameEnd;
        const char* line;  // nullptr: passes to the tube side
    };
    const std::vector<Case> cases = {
        {{}, 0, 0, true, "TGlyCSelect.IsValidCircuit"},
        {{{"ConnEnds", "S"}}, 2, 0, false, "Circuit with opposite end connections rejected"},
        {{{"ConnEnds", "O"}}, 2, 0, true, "Circuit with same end connections rejected"},
        {{}, 2, 0, false, nullptr},
        {{}, 2, 0, true, nullptr},
        {{{"Orientation", "1"}}, 3, 0, true, "3 circuits of 4 tubes is an odd number"},
        {{{"TolsMaxTubes", "0"}}, 2, 1, true, "Too many spare tubes (1 > 0)"},
        {{{"TolsMaxTubes", "0"}}, 2, 0, true, nullptr},
    };
    for (const Case& c : cases) {
        auto s = Ready(c.reqs);
        s->Work.CircuitsPerSection = static_cast<int16_t>(c.circuits);
        s->Work.SpareTubes = static_cast<int16_t>(c.spare);
        s->Work.SameEndConnections = c.sameEnd;
        s->Work.TubesPerCircuit = 4;
        const std::string passed = std::to_string(c.circuits) + " circuits of 4 tubes with";
        if (c.line) {
            EXPECT_FALSE(s->IsValidCircuit(model)) << c.line;
            const std::string log = Log(*s);
            EXPECT_TRUE(Has(log, c.line)) << c.line;
            EXPECT_FALSE(Has(log, passed)) << c.line;
        } else {
            EXPECT_ANY_THROW(s->IsValidCircuit(model));
            EXPECT_TRUE(Has(Log(*s), passed)) << c.circuits << " " << c.spare;
        }
    }
}

// Part number tokens of the glycol cooler (D4 and P1 are not among them),
// the fan type text by the range's rating whatever fan type is required,
// and the notes: water carry-over by face velocity alone, masks against
// "o<orientation> d<defrost>" matched as prefixes.
TEST_F(GlycModel, Decorations) {
    range_["Materials"]["CU/CU"] = "6,0,2,12";
    range_["Notes"] = {{"Version", "1"}, {"o1*", "OrientedUp"}, {"o0*", "Flat"}, {"o1 d1 extra", "TooLong"}};
    auto s = Ready({{"DefrostOption", "1"}, {"FinMatl", "CU"}, {"Orientation", "1"}, {"FanType", "3"}});
    TGlyCDecorations& d = s->Decorations();
    EXPECT_EQ(d.BuildPartNumber("D1,F1,G1,D4,P1", "ABC-12-1PH"), "ABC-12-1PH-E-CU/GLY");
    EXPECT_EQ(d.BuildPartNumber(" a1 , d3 ", "ABC-12A"), "ABC-12E-AX");
    EXPECT_EQ(d.GetFanTypeText(TRowModel{"X@@", "A", 0}), u"Axial-Free Air Low Speed");
    s->Range.AirType = "External";
    EXPECT_EQ(d.GetFanTypeText(TRowModel{"X", "A", 0}), u"Axial-Ext Res");
    EXPECT_EQ(d.GetFanTypeText(TRowModel{"X", "P", 0}), u"Prop");

    s->InitResults();
    const xml::XmlNode row = s->AddResultRow();
    d.AddNotes(*s->RangeINI, row, TRowModel{"X", "P", 2.8});
    std::vector<std::string> notes;
    for (const xml::XmlNode& note : row.SelectNodes("note")) notes.push_back(note.GetAttribute("name"));
    EXPECT_EQ(notes, (std::vector<std::string>{"WaterCarryOver", "OrientedUp"}));
}

}  // namespace
}  // namespace zrv::glyctest
