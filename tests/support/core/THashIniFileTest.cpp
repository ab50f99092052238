/*
 * Each test writes INI text into a temporary folder, opens it with THashIniFile and compares what
 * the readers return. The constructor's second argument selects case folding: with true, section
 * and key names are stored and looked up in upper case, while values keep their spelling. Edits
 * change only the content in memory until UpdateFile writes it back, in the hash's bucket order
 * and not in the order of the source file. Several tests reuse one reader and one list, so later
 * checks depend on the earlier calls.
 */
#include "support/THashIniFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/NumberText.h"
#include "tests/support/core/TempFolder.h"

namespace zrv {
namespace {

using zrv::testing::TempFolder;

std::vector<std::string> Lines(const rtl::TStringList& list) { return list.Items(); }

// Differs from each value in the case texts, so a key that is absent can be told from a key that
// is present with an empty value, such as "NoEquals".
const char kMissing[] = "<missing>";

TEST(THashIniFile, ParserQuirks) {
    struct Case {
        const char* text;
        const char* section;
        const char* key;
        const char* expected;  // kMissing when the default comes back
    };
    const Case cases[] = {
        {"[S]\r\nKey = value\r\n", "S", "Key ", " value"},  // key keeps its trailing blank
        {"[S]\r\nKey = value\r\n", "S", "Key", kMissing},
        {"[S]\n  Key=value\n", "S", "Key", kMissing},       // leading blank: comment
        {"[S]\n\tKey=v\n", "S", "Key", "v"},                // leading tab removed
        {"[S]\n;Key=v\n", "S", ";Key", kMissing},
        {"[S]\n#Key=v\n", "S", "#Key", "v"},                // "#" is no comment
        {"[S]\nKey=a ;b\n", "S", "Key", "a ;b"},            // ';' later belongs to the value
        {"[Range]\nA=1\n[Range]\nB=2\n", "Range", "A", kMissing},  // second header discards
        {"[Range]\nA=1\n[Range]\nB=2\n", "Range", "B", "2"},
        {"[S]\n[Range] \n", "S", "[Range] ", ""},           // no header: a key of S
        {"[S]\n[Range\n", "S", "[Range", ""},
        {"[S]\nK=1\nK=2\n", "S", "K", "2"},                 // last value wins
        {"[S]\nNoEquals\n", "S", "NoEquals", ""},
        {"[S]\nK=a=b\n", "S", "K", "a=b"},
        {"K=before\n[S]\n", "S", "K", kMissing},            // before any header: ignored
        {"[ Range ]\nK=1\n", " Range ", "K", "1"},          // name untrimmed
        {"[S]\rA=1\rB=2", "S", "B", "2"},                   // CR line ends, no final one
        {"[S]\r\n\r\nA=1\r\n", "S", "A", "1"},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        const std::string file = dir.Write("a.ini", c.text);
        THashIniFile ini(file, false);
        EXPECT_EQ(ini.ReadString(c.section, c.key, kMissing), c.expected)
            << c.text << " [" << c.section << "] " << c.key;
    }
}

TEST(THashIniFile, EmptyHeaderMakesNoSectionAndEmptyKeyFails) {
    TempFolder dir;
    // The empty header leaves no section open, so A=1 is dropped without an error, just like a
    // line before the first header.
    THashIniFile ini(dir.Write("a.ini", "[]\nA=1\n[S]\nB=2\n"), false);
    rtl::TStringList list;
    ini.ReadSections(list);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"S"}));
    ini.ReadSection("S", list);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"B"}));

    // Inside a section a line that begins with "=" has an empty key, which the hash refuses. The
    // constructor itself raises, so opening a file can fail because of its content.
    EXPECT_THROW(THashIniFile(dir.Write("b.ini", "[S]\n=x\n"), false), EHashInvalidKeyError);
    // Outside a section the same line is ignored.
    EXPECT_NO_THROW(THashIniFile(dir.Write("c.ini", "=x\n[S]\n"), false));
}

TEST(THashIniFile, IgnoreCaseFoldsNamesNotValues) {
    TempFolder dir;
    THashIniFile ini(dir.Write("r.rng", "[Range]\nStatus=Current\n"), true);
    // The lower-case names are folded before the lookup and so find the entries stored as RANGE
    // and STATUS.
    EXPECT_EQ(ini.ReadString("range", "status", ""), "Current");
    rtl::TStringList list;
    ini.ReadSections(list);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"RANGE"}));
    ini.ReadSectionValues("Range", list);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"STATUS=Current"}));

    // The first reader never called UpdateFile, so the file still says "[Range]". With exact names
    // "range" misses the section although the key "Status" is spelled correctly.
    THashIniFile exact(dir.File("r.rng"), false);
    EXPECT_EQ(exact.ReadString("range", "Status", "none"), "none");
}

TEST(THashIniFile, NumberAndBooleanReads) {
    TempFolder dir;
    THashIniFile ini(dir.Write("n.ini",
                               "[S]\nGlycol=True\nOne=1\nZero=0\nHex=0x1A\nDollar=$1A\n"
                               "Lead= 5\nTrail=5 \nNeg=-3\nBare0x=0x\nEmpty=\n"
                               "F=1.5\nFC=1,5\nFBad=1.5x\nFHuge=1E400\n"),
                     false);
    struct IntCase { const char* key; int expected; };
    // The default -9 is stored nowhere in the file, so a result of -9 proves that the text was
    // refused. A leading blank is accepted ("Lead" gives 5), a trailing one is not ("Trail" gives
    // -9).
    const IntCase ints[] = {{"Hex", 26},   {"Dollar", 26}, {"Lead", 5},   {"Trail", -9},
                            {"Neg", -3},   {"Bare0x", -9}, {"Empty", -9}, {"Missing", -9},
                            {"Glycol", -9}};
    for (const IntCase& c : ints) EXPECT_EQ(ini.ReadInteger("S", c.key, -9), c.expected) << c.key;

    // Booleans are read as integers. Asking with both defaults shows that "True" is not
    // understood, since a single call could pass by chance.
    EXPECT_FALSE(ini.ReadBool("S", "Glycol", false));  // no integer: the default
    EXPECT_TRUE(ini.ReadBool("S", "Glycol", true));
    // These defaults are the opposite of the expected results, so a pass must come from the stored
    // number. Zero is false and non-zero is true: Hex is 26.
    EXPECT_TRUE(ini.ReadBool("S", "One", false));
    EXPECT_FALSE(ini.ReadBool("S", "Zero", true));
    EXPECT_TRUE(ini.ReadBool("S", "Hex", false));

    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "F", 7), 1.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "FC", 7), 7);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "FBad", 7), 7);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "Empty", 7), 7);
    EXPECT_THROW(ini.ReadFloat("S", "FHuge", 7), rtl::EOverflow);  // no infinity
    // The separator is a setting shared by all number conversions, and an already open reader
    // follows it at once. It must go back to "." at the end, or later tests that read "1.5" would
    // get their defaults. EXPECT checks let the test run on to that line even when they fail.
    rtl::SetDecimalSeparator(',');
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "FC", 7), 1.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "F", 7), 7);
    rtl::SetDecimalSeparator('.');
}

TEST(THashIniFile, EditsAndEmptyNames) {
    TempFolder dir;
    THashIniFile ini(dir.Write("e.ini", "[A]\nx=1\ny=2\n[B]\nz=3\n"), false);
    ini.DeleteKey("A", "x");
    // Deleting an unknown key or section is silent here, whereas THash::Delete raises for a key it
    // does not hold.
    ini.DeleteKey("A", "nothere");
    ini.DeleteKey("Nothere", "x");
    EXPECT_EQ(ini.ReadString("A", "x", "-"), "-");
    EXPECT_TRUE(ini.SectionExists("A"));
    EXPECT_TRUE(ini.ValueExists("A", "Y"));  // the inherited check ignores case
    ini.EraseSection("B");
    ini.EraseSection("Nothere");
    EXPECT_FALSE(ini.SectionExists("B"));
    rtl::TStringList list;
    // The old entry shows that ReadSection empties the list even when the section is gone.
    list.Add("stale");
    ini.ReadSection("B", list);
    EXPECT_EQ(list.Count(), 0);

    // An empty name raises in reads as well; it does not lead to the default.
    EXPECT_THROW(ini.ReadString("", "x", ""), EHashInvalidKeyError);
    EXPECT_THROW(ini.ReadString("A", "", ""), EHashInvalidKeyError);
    EXPECT_THROW(ini.WriteString("A", "", "v"), EHashInvalidKeyError);
    EXPECT_THROW(ini.EraseSection(""), EHashInvalidKeyError);
}

TEST(THashIniFile, UpdateFileWritesIterationOrderWithCrLf) {
    TempFolder dir;
    // A missing file starts empty; names and keys are written upper-cased.
    THashIniFile fresh(dir.File("new.ini"), true);
    EXPECT_EQ(fresh.ReadString("New", "k", "def"), "def");
    fresh.WriteString("New", "k", "v");
    EXPECT_FALSE(dir.Exists("new.ini"));  // nothing written before UpdateFile
    fresh.UpdateFile();
    EXPECT_EQ(dir.Read("new.ini"), "[NEW]\r\nK=v\r\n\r\n");

    // Sections "A" (bucket 97) before "B" (98), whatever the file's order;
    // keys by bucket too: "f" 0x66 -> 102 before "y" 0x79 -> 121, "n" 110
    // before "x" 120. Comments and blank lines are dropped.
    THashIniFile ini(dir.Write("o.ini", "; head\n[B]\nx=1\n\n[A]\ny=2\n"), false);
    // Numbers are stored as text, 26 as "26" and true as "1", which is why ReadBool can read the
    // flag back through the integer rule.
    ini.WriteInteger("B", "n", 26);
    ini.WriteBool("A", "f", true);
    ini.UpdateFile();
    EXPECT_EQ(dir.Read("o.ini"), "[A]\r\nf=1\r\ny=2\r\n\r\n[B]\r\nn=26\r\nx=1\r\n\r\n");
    THashIniFile again(dir.File("o.ini"), false);
    EXPECT_EQ(again.ReadInteger("B", "n", 0), 26);
    EXPECT_TRUE(again.ReadBool("A", "f", false));

    // An empty file name acts like a missing file: construction succeeds and reads give the
    // default.
    THashIniFile nameless("", false);
    EXPECT_EQ(nameless.ReadString("S", "k", "d"), "d");
}

}  // namespace
}  // namespace zrv
