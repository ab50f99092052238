// The dry cooler's result row: attributes converted back into the host's
// units, catalogue values as stored, the model name changed for the
// orientation and the motor wiring, and the decorations at its end.
#include "DrycFixture.h"

#include "fluidcoolers/AbortExceptions.h"
#include "platform/rtl/Exceptions.h"

namespace zrv::drycsel {
namespace {

class DrycRow : public DrycRowFixture {
protected:
    // A selector whose range TST is loaded and whose work record holds a
    // circuiting written by hand (values chosen to convert exactly).
    std::unique_ptr<TestDryC> Prepared() {
        WriteCatalogue({spec});
        auto s = NewSelector();
        s->CheckRequirements();
        EXPECT_TRUE(s->IsValidRange("TST"));
        s->InitResults();
        TWorkData& w = s->Work;
        w.Duty = 68210.238L;        // x 0.5 = 34105.119 Btu/hr = 10 kW
        w.AltitudeFactor = 0.5L;
        w.ActualAirOn = 95;         // 35 C
        w.AirOff = 104;             // 40 C
        w.FluidIn = 113;            // 45 C
        w.FluidOut = 104;           // 40 C
        w.FluidPD = 10;             // x 2.98907 = 29.8907 kPa
        w.Flow = 26.39632L;         // x 0.5 = 13.19816 gpm = 1 l/s
        w.FluidVelocity = 3.281L;   // 1 m/s
        w.SameEndConnections = true;
        w.SectionsPerCoil = 2;
        w.CircuitsPerSection = 12;
        w.SpareTubes = 0;
        w.TubesPerCircuit = 3;
        w.ConnSize = 40;
        w.ConnUnits = "mm";
        w.ConnTypeText = "Flange";
        w.Noise = 50.4;
        w.NoiseMean = 47;
        w.SoundPower = 255;
        w.NoiseDistance = 10;
        w.COP = 20;
        w.FluidWeight = 35.6L;
        w.Price = 1000;
        w.InternalVolume = 13.72L;
        s->Motor.Poles = 6;
        s->Motor.Volts = 400;
        s->Motor.Phase = 3;
        s->Motor.Frequency = 99;
        s->DataModule->CoilCode().SetCoilCode(spec.coilCode);
        s->DataModule->Fin().SetFinType("A");
        s->DataModule->RA().SetFinSpacingMM(2);
        return s;
    }
    RowSpec spec = [] {
        RowSpec d;
        d.sections = 4;   // sections of the whole unit, apart from the circuiting's
        d.fanRows = 2;
        return d;
    }();
};

TEST_F(DrycRow, HorizontalSameEndInHostUnits) {
    auto s = Prepared();
    s->Required.PressureDropUnit = "bar";  // fluidpd is kPa whatever the unit
    TDryCModel model = spec.Model();
    s->AddResult(model, model.ModelName);
    const xml::XmlNode row = s->ResultRow;
    struct Case {
        const char* name;
        const char* value;
    } cases[] = {
        {"range", "TST"}, {"originalmodel", "TST-12HD"}, {"model", "TST-12HD"},
        {"capacity", "10.00"},  // required duty, not the one raised for the altitude
        {"airon", "35.000"}, {"airoff", "40.000"}, {"fluidin", "45.0"}, {"fluidout", "40.0"},
        {"percent", "0"}, {"fluidpd", "29.89"}, {"flowrate", "1.00"}, {"fluidvel", "1.00"},
        {"surfacearea", "55.5"}, {"tubefinmatl", "CU/AL"}, {"airvolume", "3.0"},
        {"conns", "Same"}, {"length", "2000"}, {"connsize", "40 mm"}, {"conndia", "40"},
        {"connunitsystem", "M"}, {"sectionspercoil", "2"}, {"circuitspersection", "12"},
        {"circuiting", "1 coils x 2 sections x 12 circuits"}, {"circuits", "12"},
        {"sections", "4"},  // one coil: the record's sections
        {"tubespercircuit", "3"}, {"noise", "50"}, {"noisepower", ""},
        {"noisetext", "50 @ 10 m"}, {"footprint", "2.00"},  // 2000 x 1000 / 1e6
        {"fans", "4 (2 x 2)"}, {"numfans", "4"}, {"orientation", "Horizontal"},
        {"airdischdirection", "Vertical"}, {"height", "800"}, {"width", "1000"},
        {"dryweight", "120"}, {"fluidweight", "156"},  // 120 + 35.6
        {"elecsupply", "400-3-50/60"}, {"frequency", "99"}, {"speed", "E"},
        {"finspacingmm", "2"}, {"pedcat", "II"}, {"tsmax", "105"}, {"price", "1000.00"},
        {"internalvolume", "13.7"}, {"visible", "1"},
        {"part", "TST-12HD-AL [2 x 12; 40 mm Flange]"},
        {"coilwidth", "914"},  // 24 tubes x 1.5 in x 25.4 = 914.4 mm
        {"coillength", "1200"},
    };
    for (const Case& c : cases) EXPECT_EQ(row.GetAttribute(c.name), c.value) << c.name;
    EXPECT_TRUE(row.HasAttribute("noisepower"));
    // The tc_data element of the name, no noise note at 10 m.
    const xml::XmlNode tc = row.SelectSingleNode("tc_data");
    ASSERT_TRUE(tc);
    EXPECT_EQ(tc.GetAttribute("unit"), "TST");
    EXPECT_EQ(tc.GetAttribute("orientation"), "D");
    EXPECT_FALSE(row.SelectSingleNode("note[@name='ApproxNoiseLevel']"));
}

TEST_F(DrycRow, VBankTwoCoilsOppositeEnds) {
    auto s = Prepared();
    s->Range.VBank = true;
    s->Range.CoilsPerUnit = 2;
    s->Required.Vertical = true;
    s->Required.FinMatl = "al";  // not a capital A: the other fins' weight
    s->Work.SameEndConnections = false;
    TDryCModel model = spec.Model();
    s->AddResult(model, "TST-12HD");
    const xml::XmlNode row = s->ResultRow;
    struct Case {
        const char* name;
        const char* value;
    } cases[] = {
        {"model", "TST-12HV"},  // orientation field (position 8) made V
        {"conns", "Opp"}, {"length", "2200"},
        {"footprint", "1.98"},  // 2200 x the vertical width 900
        {"circuits", "2 x 12"}, {"sections", "2 x 2"},
        {"fans", "2 x 2"},  // coils x fans per row
        {"orientation", "V-Bank"}, {"airdischdirection", "Vertical"},
        {"height", "800"}, {"width", "1000"},
        {"dryweight", "150"}, {"fluidweight", "186"},  // 150 + 35.6
        {"part", "TST-12HV-al [2 x 2 x 12; 40 mm Flange]"},
    };
    for (const Case& c : cases) EXPECT_EQ(row.GetAttribute(c.name), c.value) << c.name;
}

TEST_F(DrycRow, NoDryWeightGivesNoFluidWeight) {
    spec.weightAl = 0;
    auto s = Prepared();
    TDryCModel model = spec.Model();
    s->AddResult(model, model.ModelName);
    EXPECT_EQ(s->ResultRow.GetAttribute("dryweight"), "0");
    EXPECT_EQ(s->ResultRow.GetAttribute("fluidweight"), "0");
}

// A vertical unit on a 230 V three-phase supply: every row of the model
// carries the file's name in originalmodel and the changed name in model.
TEST_F(DrycRow, VerticalWiringLOnEveryRowOfTheModel) {
    WriteCatalogue({RowSpec{}});
    auto s = NewSelector();
    s->SetRequirement("Vertical", "True");
    s->SetRequirement("ElecSupply", "230-3-50");
    RunSelection(*s);
    const auto rows = Rows(*s);
    ASSERT_EQ(rows.size(), 2u);  // the circuit counts 6 and 12
    for (const xml::XmlNode& row : rows) {
        EXPECT_EQ(row.GetAttribute("originalmodel"), "TST-12HD");
        EXPECT_EQ(row.GetAttribute("model"), "TST-12LV");  // wiring (7) L, orientation (8) V
        EXPECT_EQ(row.GetAttribute("orientation"), "Vertical");
        EXPECT_EQ(row.GetAttribute("airdischdirection"), "Horizontal");
        EXPECT_EQ(row.GetAttribute("height"), "1100");
        EXPECT_EQ(row.GetAttribute("width"), "900");
        EXPECT_EQ(row.GetAttribute("footprint"), "1.80");  // even tubes: same end, 2000 x 900
        EXPECT_EQ(row.GetAttribute("elecsupply"), "230-3-50");
        EXPECT_EQ(row.SelectSingleNode("tc_data").GetAttribute("orientation"), "V");
    }
    EXPECT_EQ(rows[0].GetAttribute("part"), "TST-12LV-AL [1 x 12; 40 mm Flange]");
    EXPECT_EQ(rows[1].GetAttribute("part"), "TST-12LV-AL [1 x 6; 40 mm Flange]");
}

// A failing duty adjustment leaves the row without its tc_data element and
// the flag clear; the work record is as the circuit evaluation left it.
TEST_F(DrycRow, FailingDutyAdjustmentLeavesRowWithoutTcData) {
    WriteCatalogue({RowSpec{}});
    auto s = NewSelector();
    RunSelection(*s);
    ASSERT_EQ(Rows(*s).size(), 2u);
    s->SetParameter("AutoRecalcDuty", "1");
    s->Required.Ambient = 50;  // air warmer than the fluid leaving (40 C)
    const long double airOn = s->Work.AirOn;
    const long double faceArea = s->Work.FaceArea;
    TDryCModel model = RowSpec{}.Model();
    EXPECT_THROW(s->AddResult(model, model.ModelName), EAbortCircuit);
    EXPECT_FALSE(s->Work.Recalculating);
    EXPECT_EQ(s->Work.AirOn, airOn);
    EXPECT_EQ(s->Work.FaceArea, faceArea);
    const auto rows = Rows(*s);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].GetAttribute("part"), "TST-12HD-AL [1 x 6; 40 mm Flange]");
    EXPECT_FALSE(rows[2].SelectSingleNode("tc_data"));
    EXPECT_FALSE(rows[2].HasAttribute("recalc"));
}

// A row that fails part way (here at its fluid velocity, whose length unit
// the converter does not know) stays with what it got and the failure's
// message; it lacks its price, part number and coil data, so the ranking
// leaves it out: no score, rank or best flag, and it follows the ranked rows.
TEST_F(DrycRow, RowThatFailsPartWayIsKeptButNotRanked) {
    WriteCatalogue({RowSpec{}});
    auto s = NewSelector();
    RunSelection(*s);
    ASSERT_EQ(Rows(*s).size(), 2u);
    s->Required.AltitudeUnit = "league";
    TDryCModel model = RowSpec{}.Model();
    EXPECT_THROW(s->AddResult(model, model.ModelName), rtl::Exception);
    ASSERT_EQ(Rows(*s).size(), 3u);
    const std::string failedId = Rows(*s)[2].GetAttribute("id");
    EXPECT_FALSE(Rows(*s)[2].GetAttribute("errormessage").empty());

    s->FinishSelection();
    const auto rows = Rows(*s);
    ASSERT_EQ(rows.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rows[i].GetAttribute("rank"), std::to_string(i + 1));
        EXPECT_FALSE(rows[i].HasAttribute("errormessage"));
    }
    EXPECT_EQ(rows[0].GetAttribute("best"), "CRFP");
    const xml::XmlNode failed = rows[2];
    EXPECT_EQ(failed.GetAttribute("id"), failedId);
    EXPECT_EQ(failed.GetAttribute("originalmodel"), "TST-12HD");
    for (const char* name : {"price", "part", "coilcode", "rankscore", "rank", "best"})
        EXPECT_FALSE(failed.HasAttribute(name)) << name;
}

}  // namespace
}  // namespace zrv::drycsel
