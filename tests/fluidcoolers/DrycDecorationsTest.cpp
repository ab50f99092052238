// The dry cooler's row decorations: part number tokens and the circuiting
// suffix, the fixed note and the note key text, the tc_data fields.
#include "DrycFixture.h"

#include "fluidcoolers/TDryCDecorations.h"

namespace zrv::drycsel {
namespace {

class DrycDecorations : public DrycRowFixture {
protected:
    void SetUp() override {
        DrycRowFixture::SetUp();
        s = NewSelector();
        s->Required.FinMatl = "CU";
        s->Range.CoilsPerUnit = 1;
        s->Work.SectionsPerCoil = 2;
        s->Work.CircuitsPerSection = 12;
        s->Work.ConnSize = 2.125L;
        s->Work.ConnUnits = "in";
        s->Work.ConnTypeText = "Flange";
        decorations = std::make_unique<TDryCDecorations>(*s, s->Required, s->Range, s->Work);
    }
    std::unique_ptr<TestDryC> s;
    std::unique_ptr<TDryCDecorations> decorations;
};

TEST_F(DrycDecorations, PartNumberTokensAndSuffix) {
    const std::string suffix = " [2 x 12; 2.125 in Flange]";
    struct Case {
        const char* rules;
        const char* model;
        bool vertical;
        const char* part;
    } cases[] = {
        {"F1", "ABC-12", false, "ABC-12-CU"},
        {"F2", "ABC-12", false, "ABC-12CU"},
        {"F3", "ABC-12-4", false, "ABC-12CU-4"},
        {"P1", "ABC-12-1PH", false, "ABC-12"},
        {"P1", "ABC-12-1ph", false, "ABC-12"},     // case ignored
        {"P1", "ABC-1PH-12", false, "ABC-1PH-12"}, // only at the end
        {"P2", "ABC-12-3PH", false, "ABC-12"},
        {"O1", "ABC-12", true, "ABC-12-V"},
        {"O1", "ABC-12", false, "ABC-12"},
        {"PK", "ABC-12", false, "ABC-12 PKD"},
        {"S1", "ABC-12D", false, "ABC-12"},
        {"S1", "ABC-12d", false, "ABC-12"},
        {"OIL1", "ABC-12", false, "OBC-12"},
        {"OEM1", "ABC-12", false, "TABC-12"},
        {" f1 , o1 ", "ABC-12", true, "ABC-12-CU-V"},
        {"D1,A1,X2,R1", "ABC-12A", false, "ABC-12A"},  // not dry cooler tokens
        {"F1", "", false, "-CU"},
    };
    for (const Case& c : cases) {
        s->Required.Vertical = c.vertical;
        EXPECT_EQ(decorations->BuildPartNumber(c.rules, c.model), c.part + suffix)
            << c.rules << " " << c.model;
    }
    s->Range.CoilsPerUnit = 2;
    s->Work.SectionsPerCoil = 4;
    s->Work.CircuitsPerSection = 6;
    EXPECT_EQ(decorations->BuildPartNumber("", "ABC-12"), "ABC-12 [2 x 4 x 6; 2.125 in Flange]");
}

TEST_F(DrycDecorations, NotesAndTcData) {
    Write("Data/DRYC/NOTES.rng",
          "[Notes]\r\nVersion=1\r\nmabc*=X,Y\r\nmzz*=Z\r\n"
          "[tc_data]\r\nmotor_wiring=model,7,1\r\nunit=model,1,3\r\nfin_type=A\r\n");
    THashIniFile range(Path("Data/DRYC/NOTES.rng"), true);
    s->InitResults();
    struct Case {
        double distance;
        bool approx;
    } cases[] = {{10, false}, {10.5, false}, {10.6, true}, {9.4, true}};  // rounded halves to even
    for (const Case& c : cases) {
        s->Work.NoiseDistance = c.distance;
        const xml::XmlNode row = s->AddResultRow();
        decorations->AddNotes(range, row, TRowModel{"ABC-12D", {}, 0});
        std::vector<std::string> names;
        for (const xml::XmlNode& note : row.SelectNodes("note")) names.push_back(note.GetAttribute("name"));
        std::vector<std::string> expected{"X", "Y"};  // key text "mabc-12d"
        if (c.approx) expected.insert(expected.begin(), "ApproxNoiseLevel");
        EXPECT_EQ(names, expected) << c.distance;
    }
    const xml::XmlNode row = s->AddResultRow();
    decorations->AddTcData(range, row, "ABC-12D");
    std::vector<std::string> names;
    for (const xml::XmlNode& a : row.SelectSingleNode("tc_data").Attributes()) names.push_back(a.Name());
    EXPECT_EQ(names, (std::vector<std::string>{"unit", "fin_type", "coil_rows", "orientation", "fanset",
                                               "motor_wiring"}));
    EXPECT_EQ(row.SelectSingleNode("tc_data").GetAttribute("motor_wiring"), "D");
}

}  // namespace
}  // namespace zrv::drycsel
