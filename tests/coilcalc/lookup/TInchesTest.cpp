// Inch sizes as trade fractions and back.
#include "coilcalc/TInches.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"

namespace zrv {
namespace {

TEST(InchesTest, ValueToText) {
    struct Case {
        long double value;
        const char* text;
    } cases[] = {
        {1.375L, "1-3/8"}, {0.75L, "3/4"},     {0.5L, "1/2"},     {2, "2"},
        {0, ""},           {1.03125L, "1-1/32"}, {0.3L, "0.3"},   {0.0625L, "1/16"},
        {2.25L, "2-1/4"},  {0.125L, "1/8"},
        // A tiny excess over a 32nd: 0.03126 x 100000 = 3126, 1 above a
        // multiple of 3125, still counts as 1/32; 2 above does not.
        {1.03126L, "1-1/32"}, {1.03127L, "1.03127"},
    };
    for (const Case& c : cases) {
        TInches i;
        i.SetValue(-1);  // so that every value below is a change
        i.SetValue(c.value);
        EXPECT_EQ(i.Inches(), c.text) << static_cast<double>(c.value);
    }
}

TEST(InchesTest, TextToValue) {
    struct Case {
        const char* text;
        long double value;
    } cases[] = {{"1-1/2", 1.5L}, {"3/4", 0.75L}, {"2", 2}, {"", 0}, {"2-5/16", 2.3125L}};
    for (const Case& c : cases) {
        TInches i;
        i.SetValue(99);
        i.SetInches(c.text);
        EXPECT_DOUBLE_EQ(static_cast<double>(i.Value()), static_cast<double>(c.value)) << c.text;
    }
}

TEST(InchesTest, BadTextRaisesAndChangesNothing) {
    TInches i;
    i.SetInches("3/4");
    EXPECT_THROW(i.SetInches("a/b"), rtl::EConvertError);
    EXPECT_THROW(i.SetInches("1/0"), rtl::EZeroDivide);
    EXPECT_EQ(i.Inches(), "3/4");
    EXPECT_DOUBLE_EQ(static_cast<double>(i.Value()), 0.75);
}

}  // namespace
}  // namespace zrv
