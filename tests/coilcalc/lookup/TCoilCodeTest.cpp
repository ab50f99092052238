// Reading and writing the fixed-position coil code.
#include "coilcalc/TCoilCode.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"

namespace zrv {
namespace {

TEST(CoilCodeTest, ReadsTheFieldsOfAStoredCode) {
    TCoilCode c;
    c.SetCoilCode("f  1204m3-02400");
    EXPECT_EQ(c.CoilCode(), "F  1204M3-02400     ");  // upper case, 20 characters
    EXPECT_EQ(c.FinType(), "F");
    EXPECT_EQ(c.TubesHigh(), 12);
    EXPECT_EQ(c.RowsDeep(), 4);
    EXPECT_EQ(c.TotalTubes(), 48);
    EXPECT_FLOAT_EQ(c.FinSpacing(), 3.0f);
    EXPECT_EQ(c.FinsPerInch(), 8);  // 25.4 / 3 = 8.47
    EXPECT_EQ(c.FinnedLength(), 2400);

    c.SetCoilCode("x");
    EXPECT_EQ(c.CoilCode(), "X" + std::string(18, ' '));  // 19 characters
    EXPECT_EQ(c.TubesHigh(), 0);
    EXPECT_EQ(c.FinSpacing(), 0.0f);
}

TEST(CoilCodeTest, FinSpacingCodes) {
    struct Case {
        const char* code;
        float mm;
    } cases[] = {
        {"F  1204N2-02400", 12.0f},
        {"F  120408-02400", 3.175f},  // 25.4 / 8
        {"F  1204M0-02400", 0.0f},
        {"F  1204m5-02400", 5.0f},    // the code is kept upper-cased
        {"F  1204MX-02400", 0.0f},    // no digit: read as fins per inch, 0
    };
    TCoilCode c;
    for (const Case& k : cases) {
        c.SetCoilCode(k.code);
        EXPECT_FLOAT_EQ(c.FinSpacing(), k.mm) << k.code;
    }
}

TEST(CoilCodeTest, FinnedLengthPlaceDependsOnTheHyphen) {
    TCoilCode c;
    c.SetCoilCode("F  1204M3 02400");
    EXPECT_EQ(c.FinnedLength(), 240);  // positions 10-14: " 0240"
    c.SetCoilCode("F  1204M302400");
    EXPECT_EQ(c.FinnedLength(), 2400);
    c.SetCoilCode("F  1204M302400X");
    EXPECT_EQ(c.FinnedLength(), 2400);  // position 15 is not read without a hyphen
    c.SetCoilCode("F  12 4M3-0240 ");
    EXPECT_EQ(c.RowsDeep(), 4);         // a leading blank is allowed
    EXPECT_EQ(c.FinnedLength(), 0);     // a trailing blank gives 0
}

TEST(CoilCodeTest, WritersPutTheirFieldsInPlace) {
    TCoilCode c;
    c.SetCoilCode("00 000000 -00000  ");
    c.SetFinType("0");
    c.SetTubesHigh(0);
    c.SetRowsDeep(0);
    c.SetFinsPerInch(0);
    c.SetFinnedLength(0);
    EXPECT_EQ(c.FinnedLength(), 0);
    EXPECT_EQ(c.TubesHigh(), 0);

    c.SetFinType("e");
    c.SetTubesHigh(24);
    c.SetRowsDeep(6);
    c.SetFinSpacing(2.1f);  // 25.4 / 2.1 = 12.1: "12"
    c.SetFinnedLength(3600);
    // The default code's hyphen at 11 moved to 10 by the first length write:
    // "E0 " + "24" + "06" + "12" + "-" + "03600" + the rest "0    ".
    EXPECT_EQ(c.CoilCode(), "E0 240612-036000    ");
    EXPECT_EQ(c.FinnedLength(), 3600);
    EXPECT_EQ(c.FinsPerInch(), 12);

    struct Case {
        float mm;
        const char* two;
    } spacings[] = {{4.0f, "M4"}, {12.0f, "N2"}, {25.0f, "??"}, {3.175f, "08"}};
    for (const Case& k : spacings) {
        c.SetFinSpacing(k.mm);
        EXPECT_EQ(c.CoilCode().substr(7, 2), k.two) << k.mm;
    }
    EXPECT_THROW(c.SetFinnedLength(100000), rtl::Exception);
}

}  // namespace
}  // namespace zrv
