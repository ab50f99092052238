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
