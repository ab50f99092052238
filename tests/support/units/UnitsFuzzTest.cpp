// Random expressions and unit texts: every call ends in a result or in one of
// the system's exceptions, never in a crash, a hang, NaN or infinity.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Text.h"
#include "support/TConverter.h"
#include "support/TEvaluator.h"

namespace zrv {
namespace {

// Pieces from which random expressions are glued together.
const char* const kPieces[] = {
    "1", "2.5", "0", "-3", "+4", ",5", "1,5", "1e5", "1E400", "9e307", " ", "  ", "+", "-",
    "*", "/", "&", "=", "<", ">", "<=", ">=", "<>", ">>", "(", ")", "((", "))", "[", "]",
    "'", "\"", "'ab'", "@INT(", "@MATCH(", "@FOO(", "@", ";", "a", "b", "[a]", "[(b)]",
    "[=1]", "x", "\xB0", "\t", "99999999999", "0.0000001", "'[*'",
};

// Glues 0 to 24 pieces together with nothing between them, so empty, unbalanced and run-together
// expressions can all occur. Both ends of the distributions are inclusive, hence the size minus
// one.
std::string RandomExpression(std::mt19937& rng) {
    std::uniform_int_distribution<size_t> piece(0, std::size(kPieces) - 1);
    std::uniform_int_distribution<int> length(0, 24);
    std::string text;
    for (int i = length(rng); i > 0; --i) text += kPieces[piece(rng)];
    return text;
}

// A plain substring search in any letter case. The pieces and value texts hold the letter N only
// in "@INT(", so input returned as written can't match by accident.
bool HasNonFiniteText(const std::string& text) {
    const std::string upper = rtl::UpperCase(text);
    return upper.find("NAN") != std::string::npos || upper.find("INF") != std::string::npos;
}

TEST(UnitsFuzzTest, RandomExpressionsGiveResultsOrSystemExceptions) {
    rtl::SetDecimalSeparator('.');
    // The fixed seed gives the same expressions on every run with the same library, so a failure
    // can be repeated.
    std::mt19937 rng(20240611);
    TEvaluator eval;
    // Variables: a number, a formula, a self-reference and a blank value.
    eval.OnGetVariable = [](rtl::TComponent*, const std::string& name, std::string& value) {
        // "b" works out as 2 * 3 = 6; "1" asks for itself until the depth limit stops it, and the
        // piece "[=1]" leads there.
        if (name == "a") value = "2";
        if (name == "b") value = "=a*3";
        if (name == "1") value = "=[1]";
        if (name == "x") value = " ";
    };
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 4000; ++i) {
        const std::string text = RandomExpression(rng);
        // An exception of another type passes this handler and fails the test.
        try {
            const std::string result = eval.Evaluate(text);
            EXPECT_FALSE(HasNonFiniteText(result)) << text << " -> " << result;
        } catch (const rtl::Exception&) {
            // one of the evaluator's or the runtime's errors
        }
    }
    // Deep nesting of every recursive kind reaches the depth limit.
    std::string deep[3] = {"1", "1", "1"};
    // Each round wraps the texts once more; after two rounds the third is "[([(1)])]".
    for (int i = 0; i < 2000; ++i) {
        deep[0] = "(" + deep[0] + ")";
        deep[1] = "@INT(" + deep[1] + ")";
        deep[2] = "[(" + deep[2] + ")]";
    }
    for (const auto& text : deep) EXPECT_THROW(eval.Evaluate(text), EExpressionTooDeep);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
}

TEST(UnitsFuzzTest, RandomConversionsGiveFiniteNumbersOrSystemExceptions) {
    rtl::SetDecimalSeparator('.');
    std::mt19937 rng(7);
    TConverter conv;
    conv.SetDataPath(ZRV_SOURCE_DIR "/data/Data");
    // The literals are split after the escape because C and F are hex digits too and would be read
    // as part of it. "x|y", "[Aliases]" and "%s" bring in characters that have a meaning in the
    // settings file or in formats.
    const char* const units[] = {
        "C", "F", "\xB0" "C", "\xB0" "F", "K", "Ktd", "Ftd", "\xB0" "Ftd", "Ctd", "kW", "W",
        "Btu/Hr", "kcal/hr", "l/s", "gpm", "m3/hr", "m3/s", "cfm", "kPa", "FtHd", "bar",
        "psi", "mm", "m", "in", "\"", "ft", "fpi", "m2", "ft2", "", "NULL", "?", "\xA1\xE3" "C",
        "\x81\x8B" "F", "x|y", "[Aliases]", "%s", "Btu/hr.ft2.R", "W/m2K",
    };
    const char* const texts[] = {"1-1/2", "3/4", "2*3", "1,5", "abc", "", "1/0", "-1/2",
                                 "1e308", "(1", "@INT(2)", "0", "-0", "1E-300"};
    const int codePages[] = {1252, 932, 936, 949, 950};
    std::uniform_int_distribution<size_t> unit(0, std::size(units) - 1);
    std::uniform_int_distribution<size_t> text(0, std::size(texts) - 1);
    // The range passes both ends of double: 10^-320 is subnormal, and 5 * 10^308 is already
    // infinite before the call.
    std::uniform_int_distribution<int> exponent(-320, 308);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    EXPECT_THROW(conv.AsNumber(std::nan(""), "m", "mm"), rtl::EInvalidOp);
    EXPECT_THROW(conv.AsString(HUGE_VAL, "m", "mm"), rtl::EOverflow);
    for (int i = 0; i < 4000; ++i) {
        // The cycles of 5 code pages and 3 input kinds have no common factor, so every pairing
        // comes up within 15 rounds.
        conv.SetAnsiCodePage(codePages[i % 5]);
        const char* from = units[unit(rng)];
        const char* to = units[unit(rng)];
        try {
            double x;
            if (i % 3 == 0) {
                x = conv.AsNumber(std::string_view(texts[text(rng)]), from, to);
            } else {
                x = conv.AsNumber(mantissa(rng) * std::pow(10.0, exponent(rng)), from, to);
            }
            EXPECT_TRUE(std::isfinite(x)) << from << " -> " << to;
            // Reached only when the first conversion succeeded; the text is drawn anew.
            const std::string s = conv.AsString(std::string_view(texts[text(rng)]), from, to);
            EXPECT_FALSE(HasNonFiniteText(s)) << s;
        } catch (const rtl::Exception&) {
            // unknown units, bad values and arithmetic failures
        }
    }
}

}  // namespace
}  // namespace zrv
