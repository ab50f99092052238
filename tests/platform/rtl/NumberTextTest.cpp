// Number texts: Format, FloatToStr, FloatToStrF, FormatFloat and the readers.
// Every expected text is worked out by hand in the comments: first the value
// to 18 significant digits, then half away from zero to the digits asked for.
#include <gtest/gtest.h>

#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"

using namespace zrv::rtl;

namespace {

// Checks number texts in both directions: formatting by directive, by named format and by
// placeholder pattern, and the readers that turn text back into numbers. FloatCase rows feed the
// two large tables, where a mismatch prints the pattern that caused it. The separators belong to
// the whole process, so the test that changes them runs on the Separators fixture, while the
// others count on '.' and ','. Rejected texts go through two forms of a reader, so that both have
// to refuse them.
struct FloatCase {
    const char* pattern;
    // Literals without the L suffix, such as 0.1 and 2.675, arrive as widened doubles and keep the
    // double's binary error; those with it are the nearest long double. The expected digits depend
    // on which one a row uses.
    long double value;
    const char* expected;
};

// Restores the process-wide separators after a test changes them.
class Separators : public ::testing::Test {
protected:
    // Runs after a failed check too, so a changed separator cannot spoil the tests that follow.
    void TearDown() override {
        SetDecimalSeparator('.');
        SetThousandSeparator(',');
    }
};

}  // namespace

// The %g rows pad the exponent to three digits and write no plus sign, the %e rows always write
// the sign. A new row needs its value worked out to 18 digits first, since that step can create a
// tie that the exact value does not have.
TEST(FormatFloatDirectives, GoldenTable) {
    const FloatCase cases[] = {
        // %g: 15 significant digits, plain while the exponent fits.
        {"%g", 120000000.0L, "120000000"},
        {"%g", 100.0L, "100"},
        {"%g", 0.1, "0.1"},                          // 0.100000000000000006 -> 0.1
        {"%g", 1.0 / 3.0, "0.333333333333333"},      // double 1/3 to 15 digits
        {"%g", -2.5L, "-2.5"},
        {"%g", 0.0L, "0"},
        // Below 0.0001 the exponent form: 0.0001 stays, 0.00005 switches.
        {"%g", 0.0001L, "0.0001"},
        {"%g", 0.00005L, "5E-005"},
        {"%g", 1e-7L, "1E-007"},
        {"%g", -1e-10L, "-1E-010"},
        {"%g", 1.5e300L, "1.5E300"},
        // Rounded to the precision, more integer digits than the precision:
        // 99.7 -> "10" x 10^3 with precision 2 -> 1E002; 12.1 -> "1" x 10^2.
        {"%.2g", 99.7L, "1E002"},
        {"%.1g", 12.1L, "1E001"},
        {"%.2g", 99.4L, "99"},
        {"%.3g", 99.7L, "99.7"},
        {"%.2g", 100.0L, "1E002"},
        {"%.2g", 1.2e8L, "1.2E008"},
        // 0.000123456789: 6 digits 123456|7 -> 123457, exponent -3 stays plain.
        {"%.6g", 0.000123456789L, "0.000123457"},
        {"%.6g", 20.0L, "20"},
        // %e: d.ddd with precision digits, sign always, three exponent digits.
        {"%e", 1234.5L, "1.23450000000000E+003"},
        {"%.3e", 1234.5L, "1.23E+003"},               // 123|45 -> 123
        {"%.3e", -0.00012345L, "-1.23E-004"},
        {"%.2e", 0.125L, "1.3E-001"},                 // tie 12|5 -> 13
        {"%e", 0.0L, "0.00000000000000E+000"},
        // %f: two decimals by default, ties half away from zero.
        {"%f", 1234.5L, "1234.50"},
        {"%.2f", 0.125L, "0.13"},
        {"%.2f", -0.125L, "-0.13"},
        {"%.0f", 2.5L, "3"},
        {"%.0f", -2.5L, "-3"},
        {"%.0f", 0.5L, "1"},
        {"%.2f", 0.004L, "0.00"},
        {"%.2f", -0.004L, "0.00"},                    // rounds to zero: no sign
        // double 2.675 is 2.67499999999999982236..., 18 digits 2.67499999999999982
        {"%.2f", 2.675, "2.67"},
        // 0.125 - 1e-20 is 0.125000000000000000 to 18 digits, then a tie.
        {"%.2f", 0.125L - 1e-20L, "0.13"},
        // 10/3 = 3.3333333333333333333: 18 digits, the 19th significant is '0'.
        {"%.18f", 10.0L / 3.0L, "3.333333333333333330"},
        {"%8.3f", 3.14159L, "   3.142"},
        {"%-8.1f|", 3.14159L, "3.1     |"},
        {"%.2f", 123456789012345678.0L, "123456789012345678.00"},
        // %n: thousand separators; 1234567.891 to 9 digits 123456789.
        {"%n", 1234567.891L, "1,234,567.89"},
        {"%.0n", 999.5L, "1,000"},
        {"%m", 1234.5L, "1,234.50"},
    };
    // The cast to double serves the failure message only; Format receives the full long double.
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.pattern, c.value), c.expected) << c.pattern << " of " << (double)c.value;
}

TEST(FormatDirectives, IntegersTextAndLayout) {
    EXPECT_EQ(Format("%d", 42), "42");
    // Width pads with blanks, on the left by default and on the right after '-'.
    EXPECT_EQ(Format("%5d|%-5d|", 42, 42), "   42|42   |");
    // For integers the precision is a minimum count of digits and leaves out the sign, so 4 digits
    // of -42 take five characters.
    EXPECT_EQ(Format("%.4d", -42), "-0042");
    EXPECT_EQ(Format("%x %X", 255, 255), "FF FF");
    EXPECT_EQ(Format("%.4x", 10), "000A");
    EXPECT_EQ(Format("%x", -1), "FFFFFFFF");  // 32-bit pattern of an Integer
    // The same 32 bits read without a sign: 2^32 - 1.
    EXPECT_EQ(Format("%u", -1), "4294967295");
    // The value does not fit 32 bits, so this fails if the argument is narrowed on its way in.
    EXPECT_EQ(Format("%d", int64_t{-9000000000}), "-9000000000");
    // For text the precision cuts instead of padding: %.2s keeps "ab" of "abc".
    EXPECT_EQ(Format("%s|%.2s|%5s", "abc", "abc", "ab"), "abc|ab|   ab");
    EXPECT_EQ(Format("%s", 'c'), "c");
    EXPECT_EQ(Format("%1:s %0:s %s", "a", "b"), "b a b");  // index, then the next one
    // Each '*' uses up one integer argument ahead of the value. 5 is the width for 42; then 6 and
    // 1 are width and precision for 2.25, a tie that becomes 2.3 and is filled to six characters
    // on the right.
    EXPECT_EQ(Format("%*d|%-*.*f|", 5, 42, 6, 1, 2.25), "   42|2.3   |");
    EXPECT_EQ(Format("100%%"), "100%");
    // Sixteen hex digits, two for each byte of a 64-bit pointer.
    EXPECT_EQ(Format("%p", reinterpret_cast<const void*>(0x1234)), "0000000000001234");
    // 4660 is 1234 in hex, and 10 is A, padded to four digits.
    EXPECT_EQ(Format("%s_%.4x_%.4x.log", "/tmp/lib", 4660, 10), "/tmp/lib_1234_000A.log");
}

// Besides wrong argument types, the list holds an unknown letter (%q), a pattern that ends right
// after '%' and an index with no letter behind it (%1:).
TEST(FormatDirectives, MismatchAndMalformedPatternsRaise) {
    const char* bad[] = {"%d", "%s", "%f", "%x", "%p", "%q", "abc%", "%1:", "%.*f"};
    // Arguments: one floating value for %d/%s/%x/%p, one integer for %f.
    EXPECT_THROW(Format(bad[0], 1.5), EConvertError);
    EXPECT_THROW(Format(bad[1], 7), EConvertError);
    EXPECT_THROW(Format(bad[2], 7), EConvertError);
    EXPECT_THROW(Format(bad[3], 1.5), EConvertError);
    EXPECT_THROW(Format(bad[4], 7), EConvertError);
    EXPECT_THROW(Format(bad[5], 7), EConvertError);
    EXPECT_THROW(Format(bad[6]), EConvertError);
    EXPECT_THROW(Format(bad[7], 7), EConvertError);
    EXPECT_THROW(Format(bad[8], 1.5, 2.5), EConvertError);  // '*' needs an integer
    EXPECT_THROW(Format("%s %s", "one"), EConvertError);    // too few arguments
    EXPECT_THROW(Format("%2000000d", 1), EConvertError);    // absurd width
    try {
        Format("%d", 1.5);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Format '%d' invalid or incompatible with argument");
    }
}

// Unlike %g, the exponent is not padded: 0.00005 gives 5E-5 here and 5E-005 there. Plain form ends
// at 15 integer digits, so 1e14 is written out and 1e15 is not.
TEST(FloatToStrText, GeneralFifteenDigits) {
    const std::pair<long double, const char*> cases[] = {
        {0.00005L, "5E-5"},
        {0.0001L, "0.0001"},
        // 1234567890123456: 15 digits 123456789012345|6 -> ...346, exponent 16 > 15
        {1234567890123456.0L, "1.23456789012346E15"},
        {123456789012345.0L, "123456789012345"},
        {1e15L, "1E15"},
        {1e14L, "100000000000000"},
        {-0.0L, "0"},
        {2.5L, "2.5"},
        {-1e-20L, "-1E-20"},
        {0.1f, "0.100000001490116"},  // float 0.1 is 0.100000001490116119...
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(FloatToStr(v), text) << text;
    // A separator passed in applies to this call alone and leaves the process-wide one as it was.
    EXPECT_EQ(FloatToStr(2.5L, ','), "2,5");
}

TEST_F(Separators, ProcessSeparatorIsUsedAndPointReadersIgnoreIt) {
    EXPECT_EQ(DecimalSeparator(), '.');
    SetDecimalSeparator(',');
    EXPECT_EQ(FloatToStr(2.5L), "2,5");
    EXPECT_EQ(Format("%.1f", 2.25L), "2,3");
    EXPECT_EQ(StrToFloat("1,5"), 1.5L);
    // With the comma set, a point is no longer accepted; StrToFloatDot is the reader whose result
    // does not depend on the setting.
    EXPECT_THROW(StrToFloat("1.5"), EConvertError);
    EXPECT_EQ(StrToFloatDot("1.5"), 1.5L);
    EXPECT_EQ(StrToFloatDef("x", 7), 7);
    // The decimal separator is still ',' here, so the two signs have swapped roles in the next
    // text.
    SetThousandSeparator('.');
    EXPECT_EQ(Format("%n", 1234.5L), "1.234,50");
}

// The precision rounds first, the decimals come second: 123.456 to 4 digits is 123.5, then filled
// to 123.50. 123456 has 6 integer digits against a precision of 4, so it turns to the exponent
// form with 1234|56 rounded to 1235.
TEST(FloatToStrFFormats, FixedFallsBackWhenIntegerDigitsExceedPrecision) {
    EXPECT_EQ(FloatToStrF(123.456L, FloatFormat::Fixed, 4, 2), "123.50");  // 4 digits 1235
    EXPECT_EQ(FloatToStrF(0.5L, FloatFormat::Fixed, 15, 0), "1");
    EXPECT_EQ(FloatToStrF(123456.0L, FloatFormat::Fixed, 4, 2), "1.235E5");
    EXPECT_EQ(FloatToStrF(1.0L, FloatFormat::Exponent, 3, 0), "1.00E+0");
    // Rounding to 2 digits makes 99.7 into 100, whose three integer digits exceed the precision.
    EXPECT_EQ(FloatToStrF(99.7L, FloatFormat::General, 2, 0), "1E2");
    EXPECT_EQ(FloatToStrF(1234.5L, FloatFormat::Number, 15, 1), "1,234.5");
}

// '0' always prints a digit, '#' only a significant one. Sections split at ';' serve positive,
// negative and zero values; an empty negative section falls back to the first one with a minus
// sign, so -2 gives -2.0. In scientific patterns the integer placeholders set the digits before
// the point: 00.0E+0 turns 1234.5 into 12.3E+2. E+ always writes the exponent's sign, E- only a
// minus.
TEST(FormatFloatPatterns, GoldenTable) {
    const FloatCase cases[] = {
        {"0.00", 0.125L, "0.13"},
        {"0.00", -0.125L, "-0.13"},
        {"#,##0.00", 1234567.891L, "1,234,567.89"},
        {"#,##0", 999.0L, "999"},
        {"#,##0", 1000.0L, "1,000"},
        {"0.##", 2.5L, "2.5"},
        {"0.##", 2.0L, "2"},
        {"#.##", 0.5L, ".5"},
        {"000", 7.0L, "007"},
        {"0", 2.5L, "3"},
        {"0", -0.4L, "0"},           // rounds to zero, no sign
        {"0", 12345.0L, "12345"},    // more digits than placeholders
        {"#", 0.0L, ""},
        // Scientific: placeholders 0.00 -> 3 digits 123|45, exponent 4-1.
        {"0.00E+00", 1234.5L, "1.23E+03"},
        {"0.0E-0", 0.00012L, "1.2E-4"},
        {"0.0E-00", 12000.0L, "1.2E04"},
        {"00.0E+0", 1234.5L, "12.3E+2"},
        {"0.0E+00", 0.0L, "0.0E+00"},
        // Sections: negative in brackets, zero as text; a value that rounds
        // to zero takes the zero section.
        {"0.0;(0.0);zero", -1.25L, "(1.3)"},
        {"0.0;(0.0);zero", 0.0L, "zero"},
        {"0.0;(0.0);zero", 0.01L, "zero"},
        {"0.0;;zero", -2.0L, "-2.0"},
        // Literals, quoted and plain.
        {"0.0 \"kg\"", 5.0L, "5.0 kg"},
        {"'#'0", 5.0L, "#5"},
        {"\"a;b\"0", 5.0L, "a;b5"},
        {"", 1.5L, "1.5"},
        // One pattern across 1234, -1234, 0.5 and 0 each.
        {"#.##", 1234.0L, "1234"},
        {"#.##", -1234.0L, "-1234"},
        {"#.##", 0.0L, ""},
        {"#,##0.00;(#,##0.00)", -1234.0L, "(1,234.00)"},
        {"#,##0.00;;Zero", -1234.0L, "-1,234.00"},
        {"#,##0.00;;Zero", 0.0L, "Zero"},
        {"0.000E+00", -1234.0L, "-1.234E+03"},
        {"0.000E+00", 0.5L, "5.000E-01"},          // 4 digits "5", exponent 0-1
        {"#.###E-0", 1234.0L, "1.234E3"},
        {"#.###E-0", 0.5L, "5E-1"},                // '#' decimals drop zeros
        {"#.###E-0", 0.0L, "0E0"},
        {"0000.0000E+0000", 123.456L, "1234.5600E-0001"},  // 4 integer digits: 3-4
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(c.pattern, c.value), c.expected) << c.pattern;
}

TEST(Rounding, RoundTruncAndDecimalTextsDiffer) {
    // Round: halves to even; Trunc: towards zero; texts: half away from zero.
    const struct { long double v; int64_t round, trunc; const char* text; } cases[] = {
        {2.5L, 2, 2, "3"},
        {3.5L, 4, 3, "4"},
        {-2.5L, -2, -2, "-3"},
        {-3.5L, -4, -3, "-4"},
        {2.5000001L, 3, 2, "3"},
        {2.7L, 3, 2, "3"},
        {-2.7L, -3, -2, "-3"},
        {0.5L, 0, 0, "1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Round(c.v), c.round) << (double)c.v;
        EXPECT_EQ(Trunc(c.v), c.trunc) << (double)c.v;
        EXPECT_EQ(Format("%.0f", c.v), c.text) << (double)c.v;
    }
    // An int64_t ends near 9.2E18, so both calls have to raise rather than return a wrapped or
    // clipped number.
    EXPECT_THROW(Round(1e30L), EInvalidOp);
    EXPECT_THROW(Trunc(-1e30L), EInvalidOp);
}

// Blanks on either side are allowed, and digits may be missing on one side of the point but not on
// both. An exponent too small reads as 0 (1e-5000), one too large is refused (1e5000). Hex, "inf"
// and "nan" are listed because the C library's strtold accepts them, so a reader resting on it
// alone would fail here.
TEST(StrToFloatReader, AcceptsOnlyPlainDecimalNumbers) {
    const std::pair<const char*, long double> good[] = {
        {"1.5", 1.5L}, {" 1.5 ", 1.5L}, {"-2", -2.0L}, {"+3.25", 3.25L},
        {"1e3", 1000.0L}, {"1.5E-2", 0.015L}, {".5", 0.5L}, {"5.", 5.0L},
        {"1E+2", 100.0L}, {"0.1", 0.1L}, {"1e-5000", 0.0L},
    };
    for (const auto& [text, v] : good) EXPECT_EQ(StrToFloat(text), v) << text;
    const char* bad[] = {"",    " ",   "abc",    "1,5",  "0x10", "inf",  "nan", "1e",
                         "1e+", "1.2.3", "1 2", "--1", "1e5000", "$10", "1_0", "E5",
                         ".",   "1,000.5", "+"};
    for (const char* text : bad) {
        long double v = 0;
        EXPECT_FALSE(TryStrToFloat(text, v)) << text;
        EXPECT_THROW(StrToFloat(text), EConvertError) << text;
    }
    EXPECT_EQ(StrToFloat("1,5", ','), 1.5L);
    try {
        StrToFloat("abc");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'abc' is not a valid floating point value");
    }
}

// A leading blank is accepted, a trailing one is not. Hex takes a full 32-bit pattern, so
// $FFFFFFFF is -1 while $100000000 needs a 33rd bit and is refused; decimal stops at the signed
// limits. Leading zeros do not mean octal: "007" is 7.
TEST(StrToIntReader, DecimalAndHexWithNothingTrailing) {
    const std::pair<const char*, int32_t> good[] = {
        {"42", 42},           {" 42", 42},       {"-42", -42},          {"+7", 7},
        {"$FF", 255},         {"0x1f", 31},      {"x10", 16},           {"$FFFFFFFF", -1},
        {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN}, {"007", 7},
    };
    for (const auto& [text, v] : good) EXPECT_EQ(StrToInt(text), v) << text;
    const char* bad[] = {"", "42 ", "4 2", "2147483648", "-2147483649", "1.0", "0x",
                         "$", "abc", "12a", "$100000000", "- 1"};
    for (const char* text : bad) {
        int32_t v = 0;
        EXPECT_FALSE(TryStrToInt(text, v)) << text;
        // None of these texts could be read as -7, so getting it back shows that the default was
        // used.
        EXPECT_EQ(StrToIntDef(text, -7), -7) << text;
    }
    EXPECT_EQ(StrToInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
    // One above the largest value, 2^63 - 1, which the reader accepted just before.
    EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
    try {
        StrToInt("42 ");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'42 ' is not a valid integer value");
    }
    EXPECT_EQ(IntToStr(-123), "-123");
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    // The second argument is a minimum: 255 is filled up to four digits, but -1 keeps all eight
    // although two were asked for.
    EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFF");
}
