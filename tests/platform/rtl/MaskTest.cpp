// Wildcard masks: whole-text matching, case ignored, in linear time.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Mask.h"

using namespace zrv::rtl;

// Runs a table of text and mask pairs through MatchesMask, then checks how an unclosed set is
// refused and how long a mask built to provoke backtracking takes.
TEST(Mask, MatchTable) {
    const struct { const char* text; const char* mask; bool match; } cases[] = {
        {"abc", "a*", true},     {"ABC", "a?c", true},     {"abc", "a?", false},
        {"b1", "[ab]1", true},   {"c1", "[a-b]1", false},  {"B1", "[a-c]1", true},
        {"c1", "[!ab]1", true},  {"a", "[!a]", false},     {"A", "[!a]", false},
        {"", "*", true},         {"", "?", false},         {"", "", true},
        {"x.dat", "*.dat", true}, {"x.DAT", "*.dat", true}, {"abc", "*.*", false},
        {"a-", "a[x-]", true},   {"\xE9t\xE9", "\xC9T?", true},  // code-page case
        {"abcabd", "*ab?", true}, {"abcab", "*ab?", false},
        {"Current", "current", true}, {"Obsolete", "Old*", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchesMask(c.text, c.mask), c.match) << c.text << " ~ " << c.mask;
}

TEST(Mask, UnclosedSetRaises) {
    EXPECT_THROW(TMask("[abc"), EMaskException);
    try {
        MatchesMask("a", "a[b");
        // Reached only if nothing was raised; without it the test would pass, as its one check
        // sits in the handler.
        FAIL();
    } catch (const EMaskException& e) {
        // The position counts from 1 and points just past the end: the mask has 3 characters, so
        // 4.
        EXPECT_EQ(e.Message(), "'a[b' is an invalid mask at (4)");
    }
}

TEST(Mask, PathologicalMaskRunsInLinearTime) {
    // A backtracking matcher needs about n^5 steps here; the step simulation
    // needs n * 12.
    const std::string text(200000, 'a');
    TMask mask("*a*a*a*a*a*b");
    auto start = std::chrono::steady_clock::now();
    // With no 'b' in the text, every way of sharing the run among the six stars has to be ruled
    // out.
    EXPECT_FALSE(mask.Matches(text));
    EXPECT_TRUE(mask.Matches(text + "b"));
    auto elapsed = std::chrono::steady_clock::now() - start;
    // The cast drops fractions, so 4.9 seconds counts as 4 and passes.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count(), 5);
}
