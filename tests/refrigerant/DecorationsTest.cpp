// Part numbers, model-name fields, tc_data, notes and fan type texts of the
// air cooler's rows.
#include <gtest/gtest.h>

#include <algorithm>

#include "CoolFixture.h"
#include "platform/rtl/Text.h"
#include "support/THashIniFile.h"

namespace zrv::test {
namespace {

// Sets the inputs of one selector directly, calls its row decorations and compares the texts and
// XML nodes that come back, without running a selection. The decorations read the refrigerant,
// defrost option, fin material and similar values from the selector's own records, so a test fills
// those before the call; rules, model name and range file are passed as arguments. Since one
// selector serves a whole test, a value set for one case stays until it is overwritten.
class Decorations : public CoolFixture {
protected:
    void SetUp() override {
        // The base set-up must run first, because it writes the data folder and range entries that
        // NewSelector works in.
        CoolFixture::SetUp();
        s_ = NewSelector();
    }
    // A range file of the given text, read as the selectors read one.
    std::unique_ptr<THashIniFile> Ini(const std::string& text) {
        // The file goes into the test's private folder under one fixed name, so a later call in
        // the same test replaces its content.
        Write("deco.rng", text);
        return std::make_unique<THashIniFile>(Path("deco.rng"), true);
    }
    // A fresh results document with one row.
    xml::XmlNode NewRow() {
        // Starting the document again before each row keeps notes of an earlier case out of the
        // next one's result.
        s_->InitResults();
        return s_->AddResultRow();
    }
    // The notes of a row as "name:text" in document order.
    static std::vector<std::string> Notes(const xml::XmlNode& row) {
        std::vector<std::string> notes;
        // Other children, such as tc_data, are left out, so the tests can compare or count notes
        // alone.
        for (const xml::XmlNode& n : row.SelectNodes("note"))
            notes.push_back(n.GetAttribute("name") + ":" + n.Text());
        return notes;
    }
    static bool HasNote(const std::vector<std::string>& notes, const std::string& key) {
        for (const std::string& n : notes)
            if (n == key + ":" + key) return true;  // untranslated: the text is the key
        return false;
    }
    // The selector writes its log into the folder: it goes first.
    void TearDown() override {
        s_.reset();
        CoolFixture::TearDown();
    }
    std::unique_ptr<TestCool> s_;
};

// Tokens apply to the model name, then the result is tidied: "--" becomes "-" and a trailing "-"
// goes. D1 appends "-E", D2 "E" without a dash; D3 and F3 insert before the last dash, so F3 turns
// "ABC-12-4" into "ABC-12-CU-4". Fin material AL adds nothing. Tokens match regardless of case and
// surrounding blanks.
TEST_F(Decorations, PartNumberRulesOfTheAirCooler) {
    struct Case {
        const char* rules;
        const char* model;
        int defrost;
        const char* code;
        const char* fin;
        const char* expected;
    } cases[] = {
        {"D1,F1", "ABC-12-4", 1, "E", "CU", "ABC-12-4-E-CU"},
        {"D1,F1", "ABC-12-4", 1, "E", "AL", "ABC-12-4-E"},
        {"D1,F1", "ABC-12-4", 0, "E", "AL", "ABC-12-4"},  // no defrost option: D1 adds nothing
        {" d1 , f1 ", "ABC-12-4", 1, "E", "CU", "ABC-12-4-E-CU"},
        {"D2", "ABC-12-4", 1, "E", "AL", "ABC-12-4E"},
        {"D3", "ABC-12-4", 1, "E", "AL", "ABC-12E-4"},
        {"D4", "ABC-12-4", 1, "E", "AL", "ABC-12-4E"},  // empty rest; trailing "-" removed
        {"D3", "ABC", 1, "E", "AL", "ABC-E"},           // "ABC-E-" cleaned up
        {"F3", "ABC-12-4", 0, "", "CU", "ABC-12-CU-4"},
        {"F3", "ABC-12-4", 0, "", "AL", "ABC-12-4"},
        {"A1", "ABC-12A", 0, "", "AL", "ABC-12-AX"},
        {"A1", "ABC-12a", 0, "", "AL", "ABC-12-AX"},
        {"A1", "ABC-12B", 0, "", "AL", "ABC-12B"},
        {"P1", "ABC-1PH-12", 0, "", "AL", "ABC-12"},
        {"@1,DH", "ABC@@-12", 0, "", "AL", "ABC-12-DH"},
        {"ZZ,D1", "ABC-12", 2, "G", "AL", "ABC-12-G"},  // an unknown token is ignored
        {"D1,F1", "ABC-12-4", 1, "", "CU", "ABC-12-4-CU"},  // "--" from the empty code
        {"", "ABC--12-", 0, "", "AL", "ABC-12"},             // clean-up without rules
        {"D1", "", 0, "", "AL", ""},
    };
    for (const Case& c : cases) {
        // All three values are set in every case, even where the rules ignore them, so no case
        // inherits a code or fin from the previous one.
        s_->Required.DefrostOption = c.defrost;
        s_->Range.DefrostCode = c.code;
        s_->Work.FinMaterial = c.fin;
        EXPECT_EQ(s_->Decorations().BuildPartNumber(c.rules, c.model), c.expected)
            << c.rules << " " << c.model;
    }
}

// The suffix needs both the R1 token and the range's flag; with the flag off, the same rule leaves
// the name as it was.
TEST_F(Decorations, RefrigerantSuffixOnlyWhenTheRangeAsksForIt) {
    s_->Required.Refrigerant = "R404A";
    s_->Work.FinMaterial = "AL";
    s_->Range.RefrigerantSuffix = true;
    EXPECT_EQ(s_->Decorations().BuildPartNumber("R1", "ABC-12"), "ABC-12 [R404A]");
    s_->Range.RefrigerantSuffix = false;
    EXPECT_EQ(s_->Decorations().BuildPartNumber("R1", "ABC-12"), "ABC-12");
}

// An entry "model,start,count" cuts from the model name, counting from 1: "model,3,2" on "ABCDEFG"
// gives "CD". A count past the end is cut short ("G"), and a start past the end gives an empty
// text. Any other entry yields its first item as a literal, which includes "Model" with a capital
// and a start of 0.
TEST_F(Decorations, ModelFieldsFromTcData) {
    auto ini = Ini("[tc_data]\r\na=model,3,2\r\nb=model,7,5\r\nc=model,9,2\r\nd=Wavy\r\n"
                   "e=Wavy,2,3\r\nf=Model,3,2\r\ng=model,0,2\r\n");
    struct Case {
        const char* key;
        const char* expected;
    } cases[] = {{"a", "CD"}, {"b", "G"}, {"c", ""}, {"d", "Wavy"}, {"e", "Wavy"},
                 {"f", "Model"}, {"g", "model"}, {"missing", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(TRowDecorations::GetModelField(*ini, c.key, "ABCDEFG"), c.expected) << c.key;
}

// The reverse of GetModelField: the value is written over the characters the entry points at, so
// "model,5,1" turns the H of "ABCDHFG" into V. An entry that is not a model field, such as
// "none=V", leaves the name unchanged.
TEST_F(Decorations, SetModelFieldPadsByFourBlanksAtMost) {
    auto ini = Ini("[tc_data]\r\norientation=model,5,1\r\nlong=model,5,6\r\nnone=V\r\n");
    EXPECT_EQ(TRowDecorations::SetModelField(*ini, "ABCDHFG", "orientation", "V"), "ABCDVFG");
    // "V" and four blanks replace six characters: the name loses one.
    EXPECT_EQ(TRowDecorations::SetModelField(*ini, "ABCDHFGHIJKL", "long", "V"), "ABCDV    KL");
    EXPECT_EQ(TRowDecorations::SetModelField(*ini, "ABCDHFG", "none", "X"), "ABCDHFG");
}

TEST_F(Decorations, TcDataElementCarriesFinType) {
    auto ini = Ini("[tc_data]\r\nfin_type=model,3,2\r\n");
    const xml::XmlNode row = NewRow();
    s_->Decorations().AddTcData(*ini, row, "ABCDEFG");
    const xml::XmlNode tc = row.SelectSingleNode("tc_data");
    ASSERT_TRUE(tc);
    EXPECT_EQ(tc.GetAttribute("fin_type"), "CD");
    // The count proves that range entries which are absent produce no empty attributes.
    EXPECT_EQ(tc.AttributeCount(), 1u);
}

// A trailing "*" compares just the characters before it, so "o1*" needs "o1" and a lone "*" fits
// any text here. "o1 d2 x" is longer than the key text and differs from it, so G stays out.
TEST_F(Decorations, NoteMasksMatchPrefixesOfTheKeyText) {
    // Version 1: key text "o1 d2" for orientation 1 and defrost option 2.
    // A mask longer than the key text is matched against the whole text.
    auto ini = Ini("[Notes]\r\nVersion=1\r\no1*=A,B\r\no1 d2=C\r\no2*=D\r\n*=E\r\n"
                   "o1 d2*=F\r\no1 d2 x=G\r\n");
    s_->Required.Orientation = 1;
    s_->Required.DefrostOption = 2;
    s_->Required.Refrigerant = "R22";
    // Cold air off, R22 and a face velocity of 1.0 keep the water carry-over and R134a notes away,
    // so the count of five covers mask notes alone.
    s_->Work.AirOffEstimate = -5;
    const xml::XmlNode row = NewRow();
    s_->Decorations().AddNotes(*ini, row, TRowModel{"ABC-10", "P", 1.0});
    const std::vector<std::string> notes = Notes(row);
    for (const char* key : {"A", "B", "C", "E", "F"}) EXPECT_TRUE(HasNote(notes, key)) << key;
    EXPECT_FALSE(HasNote(notes, "D"));
    EXPECT_FALSE(HasNote(notes, "G"));
    EXPECT_EQ(notes.size(), 5u);
    // The items of one value keep their order.
    const auto a = std::find(notes.begin(), notes.end(), "A:A");
    ASSERT_NE(a, notes.end());
    // Both checks must stop the test before the next line reads the element after "A:A".
    ASSERT_NE(a + 1, notes.end());
    EXPECT_EQ(*(a + 1), "B:B");
}

// The version selects what the masks are compared with: "m" plus the model name for 2, the defrost
// option in front of that for 3, a fixed text for 4. Case is ignored, as "mabc*" finds "mABC-10".
TEST_F(Decorations, NoteKeyTextsByVersion) {
    s_->Required.Orientation = 0;
    s_->Required.DefrostOption = 3;
    s_->Required.Refrigerant = "R22";
    s_->Work.AirOffEstimate = -5;
    struct Case {
        const char* version;
        const char* mask;
        bool matches;
    } cases[] = {
        {"2", "mabc*", true},          // "mABC-10"
        {"3", "d3 mabc-10", true},     // "d3 mABC-10"
        {"3", "d2*", false},
        {"4", "any-new-format", true},
        {"0", "*", false},             // version 0: no mask notes at all
        {"9", "x*", false},            // unknown version: empty key text
    };
    for (const Case& c : cases) {
        auto ini = Ini(std::string("[Notes]\r\nVersion=") + c.version + "\r\n" + c.mask + "=N\r\n");
        const xml::XmlNode row = NewRow();
        s_->Decorations().AddNotes(*ini, row, TRowModel{"ABC-10", "P", 1.0});
        EXPECT_EQ(HasNote(Notes(row), "N"), c.matches) << c.version << " " << c.mask;
    }
    // A value with a blank after the comma gives a key beginning with a blank.
    auto ini = Ini("[Notes]\r\nVersion=4\r\nany-new-format=A, B\r\n");
    const xml::XmlNode row = NewRow();
    s_->Decorations().AddNotes(*ini, row, TRowModel{"ABC-10", "P", 1.0});
    EXPECT_EQ(Notes(row), (std::vector<std::string>{"A:A", " B: B"}));
}

// The carry-over note needs both warm enough air off and a high face velocity. The default
// velocity limit is exclusive: 2.7 gives no note, 2.8 does. For the air off, -0.9 still counts as
// warm and -2 does not.
TEST_F(Decorations, WaterCarryOverAndR134aNotes) {
    // Version 0 switches mask notes off, so whatever appears comes from the built-in conditions.
    auto ini = Ini("[Notes]\r\nVersion=0\r\n");
    s_->Required.Refrigerant = "R22";
    struct Case {
        double airOff;
        double faceVelocity;
        bool carryOver;
    } cases[] = {{0.5, 3.0, true}, {-2, 3.0, false}, {0.5, 2.7, false}, {-0.9, 2.8, true}};
    for (const Case& c : cases) {
        s_->Work.AirOffEstimate = c.airOff;
        const xml::XmlNode row = NewRow();
        s_->Decorations().AddNotes(*ini, row, TRowModel{"ABC-10", "P", c.faceVelocity});
        EXPECT_EQ(HasNote(Notes(row), "WaterCarryOver"), c.carryOver) << c.airOff << " " << c.faceVelocity;
    }
    // The range's own limit.
    auto limited = Ini("[High Temp]\r\nCarry Over Face Velocity=3.5\r\n");
    // 3.0 raised the note under the default limit at this same air off; below the range's 3.5 it
    // must not.
    s_->Work.AirOffEstimate = 0.5;
    xml::XmlNode row = NewRow();
    s_->Decorations().AddNotes(*limited, row, TRowModel{"ABC-10", "P", 3.0});
    EXPECT_TRUE(Notes(row).empty());

    s_->Required.Refrigerant = "R134a";
    row = NewRow();
    // Velocity 1.0 is under the limit, so the refrigerant alone accounts for the single note.
    s_->Decorations().AddNotes(*limited, row, TRowModel{"ABC-10", "P", 1.0});
    EXPECT_EQ(Notes(row), (std::vector<std::string>{"R134aCircuiting:R134aCircuiting"}));
}

// For an "A" fan, requirement 0 lets the range's air type decide, while 2 and 3 override it with
// free air and external resistance; 1 and 4 give "Prop". A "P" fan stays "Prop" even with
// requirement 3. "@@" in the model name adds "Low Speed" to either kind.
TEST_F(Decorations, FanTypeTexts) {
    struct Case {
        const char* fanType;
        const char* name;
        int required;
        const char* airType;
        const char* expected;
    } cases[] = {
        {"P", "ABC-10", 0, "Free", "Prop"},
        {"P", "ABC@@10", 3, "Free", "Prop Low Speed"},
        {"A", "ABC-10", 0, "Free", "Axial-Free Air"},
        {"A", "ABC@@10", 0, "Free", "Axial-Free Air Low Speed"},
        {"A", "ABC-10", 0, "External", "Axial-Ext Res"},
        {"A", "ABC-10", 2, "External", "Axial-Free Air"},
        {"A", "ABC-10", 3, "Free", "Axial-Ext Res"},
        {"A", "ABC-10", 1, "Free", "Prop"},
        {"A", "ABC-10", 4, "Free", "Prop"},
        {"a", "ABC-10", 0, "Free", "Prop"},  // only exactly "A" is axial
    };
    for (const Case& c : cases) {
        s_->Required.FanType = c.required;
        s_->Range.AirType = c.airType;
        // The text comes back as a wide string and is converted to compare with the narrow
        // literals.
        EXPECT_EQ(rtl::WideToAnsi(s_->Decorations().GetFanTypeText(TRowModel{c.name, c.fanType, 1})),
                  c.expected)
            << c.fanType << " " << c.name << " " << c.required;
    }
}

}  // namespace
}  // namespace zrv::test
