// ANSI text: code-page conversion through iconv and the two case rules.
#include <gtest/gtest.h>

#include "platform/rtl/Text.h"

using namespace zrv::rtl;

namespace {
// Puts the code page back to the default after a test changes it.
class CodePage : public ::testing::Test {
protected:
    void TearDown() override { SetAnsiCodePage(1252); }
};
}  // namespace

TEST(TextConversion, DegreeSignAndWesternLettersRoundTrip) {
    EXPECT_EQ(AnsiCodePage(), 1252);
    const std::string ansi = "\xB0" "C \xE9t\xE9 \x80";  // degree sign, e-acute, euro
    const std::u16string wide = u"\u00B0C \u00E9t\u00E9 \u20AC";
    const std::string utf8 = "\xC2\xB0" "C \xC3\xA9t\xC3\xA9 \xE2\x82\xAC";
    EXPECT_EQ(AnsiToWide(ansi), wide);
    EXPECT_EQ(WideToAnsi(wide), ansi);
    EXPECT_EQ(AnsiToUtf8(ansi), utf8);
    EXPECT_EQ(Utf8ToAnsi(utf8), ansi);
    EXPECT_EQ(Utf8ToWide(utf8), wide);
    EXPECT_EQ(WideToUtf8(wide), utf8);
    // Every byte survives ANSI -> wide -> ANSI, the five undefined ones too.
    std::string all;
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(WideToAnsi(AnsiToWide(all)), all);
}

TEST(TextConversion, UnconvertibleAndInvalidInputIsReplaced) {
    EXPECT_EQ(WideToAnsi(u"a\u4E2Db"), "a?b");
    EXPECT_EQ(WideToAnsi(u"a\U0001F600b"), "a?b");      // a surrogate pair is one '?'
    EXPECT_EQ(Utf8ToWide("a\xFF" "b"), u"a\uFFFDb");    // invalid UTF-8 byte
    EXPECT_EQ(Utf8ToWide("a\xC3"), u"a\uFFFD");         // truncated sequence
    EXPECT_EQ(AnsiToWide("\xC0", 1251), u"\u0410");     // Cyrillic A
    EXPECT_EQ(AnsiToWide("\xB0", 65001), u"\uFFFD");    // UTF-8 as ANSI code page
    EXPECT_TRUE(IsValidCodePage(1252));
    EXPECT_TRUE(IsValidCodePage(932));
    EXPECT_FALSE(IsValidCodePage(12345));
}

TEST_F(CodePage, CaseFollowsTheCodePageOnlyInAnsiFunctions) {
    EXPECT_EQ(UpperCase("abc\xE9"), "ABC\xE9");           // ASCII only
    EXPECT_EQ(AnsiUpperCase("abc\xE9"), "ABC\xC9");       // e-acute -> E-acute
    EXPECT_EQ(AnsiUpperCase("\xFF\x9A\x9C\x9E"), "\x9F\x8A\x8C\x8E");  // y-diaeresis, s/oe/z caron
    EXPECT_EQ(AnsiUpperCase("\xDF\xB5"), "\xDF\xB5");     // sharp s, micro: no upper form here
    EXPECT_EQ(AnsiLowerCase("\xC9\xD7"), "\xE9\xD7");     // multiplication sign stays
    EXPECT_EQ(AnsiUpperCase("\xB0" "c"), "\xB0" "C");
    EXPECT_EQ(AnsiCompareText("\xE9t\xE9", "\xC9T\xC9"), 0);
    EXPECT_TRUE(AnsiSameText("Stra\xDF" "e", "STRA\xDF" "E"));
    EXPECT_FALSE(SameText("\xE9", "\xC9"));
    EXPECT_TRUE(SameText("abc", "ABC"));
    EXPECT_LT(AnsiCompareText("a", "B"), 0);
    EXPECT_LT(CompareText("a", "B"), 0);
    EXPECT_GT(CompareStr("a", "B"), 0);
    EXPECT_LT(AnsiCompareStr("A", "a"), 0);  // equal ignoring case, then exact
    EXPECT_LT(AnsiCompareStr("a", "B"), 0);
    SetAnsiCodePage(1251);
    EXPECT_EQ(AnsiUpperCase("\xE0"), "\xC0");  // Cyrillic a -> A
    SetAnsiCodePage(12345);  // unknown: handled as 1252, no byte lost
    EXPECT_EQ(AnsiUpperCase("\xE9"), "\xC9");
    EXPECT_EQ(AnsiToWide("\xB0"), u"\u00B0");
    SetAnsiCodePage(932);
    EXPECT_EQ(AnsiUpperCase("a\x81\x8B" "b"), "A\x81\x8B" "B");  // double-byte kept whole
}

TEST(TextHelpers, TrimPosReplaceQuote) {
    EXPECT_EQ(Trim("\t a b \r\n"), "a b");
    EXPECT_EQ(TrimLeft("  x "), "x ");
    EXPECT_EQ(TrimRight("  x \x01"), "  x");
    EXPECT_EQ(Pos("b", "abcb"), 2u);
    EXPECT_EQ(Pos("z", "abc"), 0u);
    EXPECT_EQ(StringReplace("a-b-c", "-", "+", rfNone), "a+b-c");
    EXPECT_EQ(StringReplace("a-b-c", "-", "+", rfReplaceAll), "a+b+c");
    EXPECT_EQ(StringReplace("xAyaz", "a", "_", rfReplaceAll | rfIgnoreCase), "x_y_z");
    EXPECT_EQ(QuotedStr("it's"), "'it''s'");
    EXPECT_TRUE(StartsText("ab", "ABC"));
    EXPECT_TRUE(EndsText(".DAT", "x.dat"));
    EXPECT_FALSE(EndsText("long.dat", "x.dat"));
}
