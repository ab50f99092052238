// The glycol cooler's selection loop and result row: an empty range list,
// a missing model file, and selections on a copy of the sample catalogue.
#include "GlycFixture.h"

#include "platform/rtl/Text.h"

namespace zrv::glyctest {
namespace {

using Reqs = std::vector<std::pair<std::string, std::string>>;

class GlycRow : public GlycFixture {
protected:
    void Run(TestGlyc& s) {
        s.CheckRequirements();
        s.PopulateRangeList();
        s.InitResults();
        ASSERT_TRUE(s.DoSelection());
    }
    static std::vector<xml::XmlNode> Rows(TestGlyc& s) { return s.GetResultsDOM()->SelectNodes("//results/row"); }
    // "TST.rng": the sample range GLY with the given replacements made.
    void WriteSampleRange(const std::vector<std::pair<std::string, std::string>>& replacements) const {
        std::string text = Read("Data/COOL/GLY.rng");
        for (const auto& [from, to] : replacements) {
            ASSERT_TRUE(Has(text, from)) << from;
            text = rtl::StringReplace(text, from, to, rtl::rfReplaceAll);
        }
        Write("Data/COOL/TST.rng", text);
    }
    // 10 kW into 30 % ethylene glycol from -2 to 2 C, room air 10 C.
    std::unique_ptr<TestGlyc> SampleSelector(const Reqs& more) {
        Reqs reqs{{"FluidIn", "-2"}, {"FluidOut", "2"}, {"Ambient", "10"}, {"Fluid", "Ethylene Glycol"},
                  {"RangeNameFilter", "TST"}};
        reqs.insert(reqs.end(), more.begin(), more.end());
        return NewSelector(reqs);
    }
};

TEST_F(GlycRow, EmptyRangeList) {
    auto s = NewSelector();
    Run(*s);
    EXPECT_TRUE(Rows(*s).empty());
    EXPECT_TRUE(Has(Log(*s), "About to process 0 ranges."));
}

// The missing file ends its range with the one line, without a count.
TEST_F(GlycRow, MissingModelFile) {
    WriteRange();
    auto s = NewSelector();
    Run(*s);
    const std::string log = Log(*s);
    const std::string file = DataPath() + "COOL/TST.mod";
    EXPECT_TRUE(Has(log, "Model file: " + file));
    EXPECT_TRUE(Has(log, " opening model data file " + file));
    EXPECT_FALSE(Has(log, "TST range: "));
}

// GLY-21-50-E4M4 (17 x 4 = 68 tubes, one section) is selected with 11
// tubes per circuit: 6 circuits, 2 tubes spare, opposite ends. With GA
// fins (window opened to 4 mm) and defrost option 1 (code E) the row shows
// GA tubes, the weight for other fins (131 kg) and the option 1 heaters of
// the record (coil 3 kW, tray 0.54 kW, fans 0); its part number follows the
// rules D1,F1,G1; the range's note for every model is there and the face
// velocity 2.44 m/s is below the range's carry-over limit 2.5.
TEST_F(GlycRow, RowOfTheSampleGlycolRange) {
    CopySampleData();
    WriteSampleRange({{"GA/GA=9,0,6,12", "GA/GA=9,0,4,12"}});
    auto s = SampleSelector({{"FinMatl", "GA"}, {"DefrostOption", "1"}});
    Run(*s);
    const auto rows = Rows(*s);
    ASSERT_EQ(rows.size(), 1u) << Log(*s);
    const xml::XmlNode& row = rows[0];
    auto at = [&](const char* name) { return row.GetAttribute(name); };
    EXPECT_EQ(at("model"), "GLY-21-50-E4M4");
    EXPECT_EQ(at("capacity"), "10.00");
    EXPECT_EQ(at("circuits"), "6");
    EXPECT_EQ(at("sparetubes"), "2");
    EXPECT_EQ(at("conns"), "Opp");
    EXPECT_EQ(at("tubefinmatl"), "GA/GA");
    EXPECT_EQ(at("dryweight"), "131");
    EXPECT_GT(std::stod(at("fluidweight")), 131);
    EXPECT_EQ(at("defrost"), "E");
    EXPECT_EQ(at("defcoil"), "3");
    EXPECT_EQ(at("deftray"), "0.54");
    EXPECT_EQ(at("deffans"), "0");
    EXPECT_EQ(at("part"), "GLY-21-50-E4M4-E-GA/GLY");
    std::vector<std::string> notes;
    for (const xml::XmlNode& note : row.SelectNodes("note")) notes.push_back(note.GetAttribute("name"));
    EXPECT_EQ(notes, std::vector<std::string>{"GlycolConcentration"});
    EXPECT_TRUE(Has(Log(*s), "TST range: 1 selections."));
}

// With the standard circuiting each accepted model is tried once, at its
// standard tubes per circuit (GLY-31-50-E4M4: 60 tubes / 15 circuits = 4).
// A model without standard circuits is passed over and the range goes on.
TEST_F(GlycRow, StandardCircuitingOnly) {
    CopySampleData();
    WriteSampleRange({{"Circuiting=All", "Circuiting=Std"}, {"Model File=GLY.mod", "Model File=TST.mod"}});
    std::string models = Read("Data/COOL/GLY.mod");
    std::string first = models.substr(0, TCoolModel::RecordSize);
    first[218] = first[219] = 0;  // standard circuits per section 0
    Write("Data/COOL/TST.mod", first + models);
    auto s = SampleSelector({});
    Run(*s);
    const std::string log = Log(*s);
    EXPECT_TRUE(Has(log, "GLY-21-50-E4M4 has no circuiting: 1 sections, 0 standard circuits"));
    EXPECT_TRUE(Has(log, "Total Tubes: 68, TPC: 4"));  // the record after it, unchanged
    EXPECT_TRUE(Has(log, "Total Tubes: 60, TPC: 4"));
    EXPECT_FALSE(Has(log, "TPC: 1\r"));
    EXPECT_TRUE(Has(log, "TST range: "));
}

// A failure that ends the range after a model has given its row still
// counts that model. The circuit factor table "TstH.dat" stops at 3 tubes
// per circuit per row. With the spare tube and pressure drop limits opened,
// GLY-21-50-E4M4 (17 tubes high, 68 tubes, one section) gives rows at 9,
// 10 and 11 tubes per circuit (68 div 9 = 7 circuits, 5 spare; 6 circuits,
// 8 spare; 6 circuits, 2 spare; 17 / 7 and 17 / 6 are within the table);
// 12 tubes per circuit (5 circuits, 17 / 5 = 3.40) reaches beyond the last
// column and the look-up failure ends the range: 1 selection.
TEST_F(GlycRow, RangeEndedAfterARowCountsTheModel) {
    CopySampleData();
    WriteSampleRange({{"GA/GA=9,0,6,12", "GA/GA=9,0,4,12"}, {"Fomf File=Fomf", "Fomf File=Tst"}});
    std::vector<std::string> lines;
    std::string fomf = Read("Data/FomfH.dat");
    std::stringstream in(fomf);
    for (std::string line; std::getline(in, line);) {
        std::string kept;
        std::stringstream cells(line);
        int column = 0;
        for (std::string cell; std::getline(cells, cell, '\t') && column <= 8; ++column)
            kept += (column ? "\t" : "") + cell;  // the row key and the columns 0.01 to 3
        if (!line.empty() && line.back() == '\r' && kept.back() != '\r') kept += '\r';
        lines.push_back(kept);
    }
    std::string cut;
    for (const std::string& line : lines) cut += line + "\n";
    Write("Data/TstH.dat", cut);
    auto s = SampleSelector({{"FinMatl", "GA"}, {"TolsMaxTubes", "16"}, {"PressureDrop", "1000"}});
    Run(*s);
    const std::string log = Log(*s);
    const auto rows = Rows(*s);
    ASSERT_EQ(rows.size(), 3u) << log;
    std::vector<std::string> spare;
    for (const xml::XmlNode& row : rows) {
        EXPECT_EQ(row.GetAttribute("model"), "GLY-21-50-E4M4");
        spare.push_back(row.GetAttribute("circuits") + "/" + row.GetAttribute("sparetubes"));
    }
    EXPECT_EQ(spare, (std::vector<std::string>{"7/5", "6/8", "6/2"}));
    EXPECT_TRUE(Has(log, "TST range: 1 selections.")) << log;
    EXPECT_TRUE(Has(log, " opening model data file "));
}

// The small catalogue of the hand-worked rows: the standard record with
// four standard circuits and a standard connection of 1 3/8 in, priced by
// the slots of defrost option 0 (1: 1000), material CU/AL (6: 500) and
// orientation 0 (8: 700) times the range's price factor 1.5.
class GlycWorkedRow : public GlycRow {
protected:
    void SetUp() override {
        GlycRow::SetUp();
        WriteCoilTables();
        range_["Materials"]["CU/AL"] = "6,0,2,12";
        range_["Orientation"]["0"] = "8,0";
        range_["Glycol"]["Price Factor"] = "1.5";
    }
    static ModelSpec Record() {
        ModelSpec m;
        m.standardCircuits = 4;
        m.standardConnection = "1 3/8\"";
        return m;
    }
    // Runs a selection of the record and gives the row of 4 circuits.
    xml::XmlNode RowOfFourCircuits(TestGlyc& s, const ModelSpec& record) {
        WriteRange();
        WriteModels({record});
        Run(s);
        for (const xml::XmlNode& row : Rows(s))
            if (row.GetAttribute("circuits") == "4") return row;
        ADD_FAILURE() << "no row of 4 circuits\n" << Log(s);
        return {};
    }
    // U, the target LMTD, and the solved air on within the finest step
    // (0.0016 F) below the air on that meets the target exactly.
    static void ExpectSolved(const TWorkData& w, double u, double targetLMTD, double exactAirOn) {
        EXPECT_NEAR(static_cast<double>(w.U), u, 1e-5);
        EXPECT_NEAR(static_cast<double>(w.TargetLMTD), targetLMTD, 1e-5);
        EXPECT_LE(static_cast<double>(w.ActualAirOn), exactAirOn);
        EXPECT_GT(static_cast<double>(w.ActualAirOn), exactAirOn - 0.0016);
    }
    using Attributes = std::vector<std::pair<const char*, const char*>>;
    static void ExpectAttributes(const xml::XmlNode& row, const Attributes& expected) {
        for (const auto& [name, value] : expected) EXPECT_EQ(row.GetAttribute(name), value) << name;
    }
};

// One row worked by hand. Water (62.5 lb/ft3, cp 1, viscosity 0.5,
// conductivity 0.5) from 5 to 10 C = 41 to 50 F, 10 kW = 34105.119 Btu/hr,
// room air 20 C = 68 F, the air-on window 2 C = 3.6 F either side:
//   flow = 34105.119 / (62.5 x 9.6324 x 1 x 9) = 6.294519 gal/min
//        = 6.294519 / 13.19816 = 0.476924 l/s
// TST-10: 1 m3/s = 2118.96 cfm through the face 8 x 1.5 x 1200 / 25.4 / 144
// = 3.937008 ft2; HO = 5 x 1.25 (fin type) x 1.25 (fin material AL) =
// 7.8125. Surfaces: 8 tubes and 76.2 fins per foot, tube holes
// 0.28125^2 pi x 8 = 1.988039 in2:
//   A = ((15 - 1.988039) x 2 x 76.2 + 0.5625 pi x 12 x 8) / 144 = 14.949089
//   R = A / (0.5 pi x 12 x 8) x 144 = 14.275329
// Draw-through air: fluid on - air on = 41 - 68 = -27, so 0.5 ft3/lb is
// added to the specific volume at 68 F dry bulb and 51 F wet bulb, 13.388393:
//   density = 1 / 13.888393 = 0.0720026 lb/ft3
//   air TD = 34105.119 x 0.75 / (0.0720026 x 2118.96 x 14.46) = 11.594227 F
// Four standard circuits of 32 / 1 / 4 = 8 tubes, none spare, same ends:
//   v = 6.294519 x 0.16054 / 60 / (0.25^2 pi / 144 x 4) = 3.087928 ft/s
//   Re = 62.5 x 3.087928 x 3600 x (0.5 / 12) / 0.5 = 57898.65, so 57899
//   HI = (1 x 0.5 / 0.5)^0.333 x 0.025 / 57899^0.2 x 57899 x 0.5 / (0.5 / 12)
//      x 1.2 (the factor for water) = 2325.088
//   f = 0.216 / 57899^0.2, length (1200 / 25.4 / 12 + 0.25) x 8 + 4.593 ft
//   pressure drop = v^2 f (0.021 (0.3048 v)^2 + 0.0005 x 0.3048 v + 0.75)
//     x length / (0.5 x 64.4 / 12) + 1.34 = 3.848115 ft = 11.5023 kPa
//   U = 1 / (R / HI + 0.75 / 7.8125) = 9.79051 (the TD factor is 1, as
//     41 - 68 is below 27, and so is the range's HO duty factor)
//   target LMTD = 34105.119 / (A x U x 3.937008 x 4 rows x 1) = 14.79698
//     (the empirical factor of 0 % is 1, and so is its halved distance)
// The circuit factor 0.5 lies below 1, so the LMTD is not 0.
// The LMTD (d1 - d2) / ln(d1 / d2) with d1 = a - 50, d2 = a - 11.594227 - 41
// meets it at a = 66.131977 F (within 64.4 to 71.6 F); the search ends
// within 0.0016 F below: airon 18.962 C, airoff (66.132 - 11.594 - 32) / 1.8
// = 12.521 C. Volume: 32 tubes of (1200 / 25.4 + 2) / 12 = 4.103675 ft and
// 0.5 in bore, 0.179056 ft3, and two headers of 1 3/8 in over 8 x 1.5 / 12
// = 1 ft, 0.020624 ft3: 0.199680 ft3 = 5.65494 l, 62.5 x 0.199680 / 2.204 =
// 5.662 kg of water on the dry weight 40 kg (aluminium fins).
TEST_F(GlycWorkedRow, RowWorkedByHand) {
    auto s = NewSelector();
    const xml::XmlNode row = RowOfFourCircuits(*s, Record());
    ASSERT_TRUE(row);
    const TWorkData& w = s->Work;
    EXPECT_NEAR(static_cast<double>(w.HO), 7.8125, 1e-9);
    EXPECT_NEAR(static_cast<double>(w.A), 14.949089, 1e-6);
    EXPECT_NEAR(static_cast<double>(w.R), 14.275329, 1e-6);
    EXPECT_NEAR(static_cast<double>(w.AirTD), 11.594227, 1e-6);
    EXPECT_NEAR(static_cast<double>(w.FluidVelocity), 3.087928, 1e-6);
    EXPECT_EQ(w.Reynolds, 57899);
    EXPECT_NEAR(static_cast<double>(w.HI), 2325.088, 1e-3);
    EXPECT_NEAR(static_cast<double>(w.FluidPD), 3.848115, 1e-6);
    ExpectSolved(w, 9.79051, 14.79698, 66.131977);
    EXPECT_NEAR(static_cast<double>(w.InternalVolume), 5.65494, 1e-4);
    ExpectAttributes(row, {{"model", "TST-10"},      {"capacity", "10.00"},      {"airon", "19.0"},
                           {"airoff", "12.5"},       {"fluidin", "5.0"},         {"fluidout", "10.0"},
                           {"percent", "0"},         {"fluidpd", "11.50"},       {"flowrate", "0.48"},
                           {"conns", "Same"},        {"connsize", "1-3/8"},      {"circuits", "4"},
                           {"sparetubes", "0"},      {"elecsupply", "400-3-50"}, {"tubefinmatl", "CU/AL"},
                           {"finspacing", "4.0"},    {"dryweight", "40"},        {"fluidweight", "46"},
                           {"internalvolume", "5.65"}, {"price", "3300.00"}});
}

// The range's HO duty factor scales U: 9.79051 x 0.8 = 7.83241, so the
// target LMTD grows to 14.79698 / 0.8 = 18.49623, which the LMTD of the
// row above meets at a = 69.823651 F: airon 21.013 C, airoff
// (69.8237 - 11.5942 - 32) / 1.8 = 14.572 C.
TEST_F(GlycWorkedRow, HODutyFactorScalesU) {
    range_["Range"]["HO Duty Factor"] = "0.8";
    auto s = NewSelector();
    const xml::XmlNode row = RowOfFourCircuits(*s, Record());
    ASSERT_TRUE(row);
    const TWorkData& w = s->Work;
    ExpectSolved(w, 7.83241, 18.49623, 69.823651);
    ExpectAttributes(row, {{"airon", "21.0"}, {"airoff", "14.6"}, {"fluidpd", "11.50"}});
}

// Two coils per unit share the duty and the flow: per coil 17052.560
// Btu/hr and 3.147259 gal/min, so v = 1.543964 ft/s, Re = 28949.32, so
// 28949, HI = 0.3 x 28949^0.8 x 1.2 = 1335.394, U = 9.37295, the
// pressure drop 2.046982 ft = 6.1186 kPa (below 2.6 ft: low drops
// allowed), target LMTD 17052.560 / (A x U x 3.937008 x 4) = 7.72809. The
// air TD stays that of the unit (11.594227 F); with the window opened to
// 6 C = 10.8 F below the room air (57.2 F) the LMTD meets the target at a
// = 59.097639 F: airon 15.054 C, airoff 8.613 C. Volume and fluid are
// those of the row above twice: 11.30988 l and 11.325 kg.
TEST_F(GlycWorkedRow, TwoCoilsPerUnit) {
    range_["Range"]["Coils Per Unit"] = "2";
    auto s = NewSelector({{"AmbientTolMin", "6"}, {"TolsLowPDOption", "True"}});
    const xml::XmlNode row = RowOfFourCircuits(*s, Record());
    ASSERT_TRUE(row);
    const TWorkData& w = s->Work;
    EXPECT_NEAR(static_cast<double>(w.FluidVelocity), 1.543964, 1e-6);
    EXPECT_EQ(w.Reynolds, 28949);
    ExpectSolved(w, 9.37295, 7.72809, 59.097639);
    ExpectAttributes(row, {{"capacity", "10.00"}, {"flowrate", "0.48"}, {"airon", "15.1"}, {"airoff", "8.6"},
                           {"fluidpd", "6.12"}, {"internalvolume", "11.31"}, {"fluidweight", "51"}});
}

// Every tubes-per-circuit count instead of the standard one: the row of 8
// tubes per circuit is the one above, but its stub comes from the
// connection table. Per coil 6.294519 gal/min in one section: header
// sqrt(6.294519 / 10 / 1) = 0.793 in, the next listed diameter 1 in, stub
// 1.125 in. Two headers of 1 1/8 in hold 0.013806 ft3: 0.192862 ft3 =
// 5.46186 l and 5.469 kg of water.
TEST_F(GlycWorkedRow, StubFromTheConnectionTable) {
    range_["Glycol"]["Circuiting"] = "All";
    auto s = NewSelector();
    const xml::XmlNode row = RowOfFourCircuits(*s, Record());
    ASSERT_TRUE(row);
    ExpectAttributes(row, {{"sparetubes", "0"}, {"airon", "19.0"}, {"fluidpd", "11.50"}, {"conntype", "Stub"},
                           {"connsize", "1-1/8"}, {"internalvolume", "5.46"}, {"fluidweight", "45"}});
}

// The supply of the row by the motor's frequency: the model's 50 Hz, an EC
// motor (99) for 50 and 60 Hz alike, a frequency of 0 that only the
// factory can tell, and a required 230-3-60 in place of the model's supply.
TEST_F(GlycWorkedRow, ElecSupplyByMotorFrequency) {
    // Row keys in ascending order, as the table needs them.
    Write("Data/COOL/MOTOR.DAT", Table({"Motor\t1\t2\t3\t4\t5\t6\t7",
                                        "MA 6A 230-3-60\t1080\t110\t160\t0.75\t2.5\t-30\t45",
                                        "MA 6A 400-3-0\t950\t95\t140\t0.45\t1\t-35\t55",
                                        "MA 6A 400-3-50\t900\t100\t150\t0.5\t1.2\t-40\t50",
                                        "MA 6A 400-3-99\t1000\t90\t110\t0.4\t0.6\t-25\t60"}));
    struct Case {
        int frequency;
        const char* supply;  // the requirement ElecSupply
        const char* elecsupply;
        const char* volts;
        const char* frequencyShown;
        const char* rpm;
    };
    for (const Case& c : {Case{50, "", "400-3-50", "400", "50", "900"},
                          Case{99, "", "400-3-50/60", "400", "99", "1000"},
                          Case{0, "", "Refer to Factory", "400", "0", "950"},
                          Case{50, "230-3-60", "230-3-60", "230", "60", "1080"}}) {
        SCOPED_TRACE(c.elecsupply);
        ModelSpec record = Record();
        record.frequency = c.frequency;
        auto s = NewSelector({{"ElecSupply", c.supply}});
        const xml::XmlNode row = RowOfFourCircuits(*s, record);
        ASSERT_TRUE(row);
        ExpectAttributes(row, {{"elecsupply", c.elecsupply}, {"volts", c.volts}, {"frequency", c.frequencyShown},
                               {"rpm", c.rpm}});
    }
}

// Room air of 8 C = 46.4 F, so the air-on window ends at 46.4 + 3.6 = 50 F,
// the fluid leaving: at that end the air is no warmer than the fluid, and
// the solver gives up each circuiting that reaches it with "incompatible
// air/fluid temperatures" (the lower end, lifted to 41 + 2 + the air TD,
// passes). The loop goes on with the next circuiting, and the range ends
// as usual without a row. (TD 46.4 - 45.5 = 0.9 F estimates the catalogue
// duty as 11 / 14.4 x 0.9 kW = 2345 Btu/hr: a window of 0.05 to 20 times
// the required duty lets it through.)
TEST_F(GlycWorkedRow, IncompatibleTemperaturesEndOnlyTheCircuiting) {
    range_["Glycol"]["Circuiting"] = "All";
    WriteRange();
    WriteModels({Record()});
    auto s = NewSelector({{"Ambient", "8"}, {"TolsSelectionSpeed", "0.05"}});
    Run(*s);
    const std::string log = Log(*s);
    EXPECT_TRUE(Rows(*s).empty());
    for (const char* circuit : {"TST-10 (5 c of 6 t)", "TST-10 (4 c of 8 t)", "TST-10 (2 c of 16 t)"})
        EXPECT_TRUE(Has(log, std::string(circuit) + ": incompatible air/fluid temperatures")) << circuit;
    EXPECT_TRUE(Has(log, "TST range: 0 selections."));
    EXPECT_FALSE(Has(log, " opening model data file "));
}

// [Range] "HO Table" replaces the first character of the coil code that
// the air-side coefficient table is given; the rest of the code stays.
TEST_F(GlycRow, HOTableReplacesTheFirstCharacterOfTheCoilCode) {
    CopySampleData();
    WriteSampleRange({{"Status=Current", "Status=Current\nHO Table=B"}});
    auto s = SampleSelector({});
    s->CheckRequirements();
    ASSERT_TRUE(s->IsValidRange("TST"));
    const std::string models = Read("Data/COOL/GLY.mod");
    const TCoolModel model = TCoolModel::Decode(models.substr(0, TCoolModel::RecordSize));
    ASSERT_GT(model.CoilCode.size(), 1u);
    ASSERT_NE(model.CoilCode[0], 'B');
    s->IsValidModel(model);
    EXPECT_EQ(s->Work.DataModule->HO().CoilCode(), "B" + model.CoilCode.substr(1)) << Log(*s);
}

}  // namespace
}  // namespace zrv::glyctest
