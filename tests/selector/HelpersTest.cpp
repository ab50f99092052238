// The helpers the product selectors call: noise at a distance, point
// numbers, fin spacing, phrase translation.
#include <gtest/gtest.h>

#include "SelectorTestSupport.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberText.h"
#include "selector/TProdSelect.h"

namespace zrv::test {
namespace {

using HelpersTest = SelectorTest;

TEST_F(HelpersTest, NoiseAtDistance) {
    TProdSelect s;
    struct Case {
        double level, standard, distance, expected;
    };
    const Case cases[] = {
        // 60 + 18.7 - 8 ln 10 - 6 (0.1)^1.2 = 78.7 - 18.4207 - 0.3786 = 59.9007
        {60, 10, 10, 59.9007},
        // 60 + 20 ln(3/6) / ln 3 = 60 - 20 * 0.693147 / 1.098612 = 47.3814
        {60, 3, 6, 47.3814},
        // distance 100 taken as 50: 60 + 20 ln(0.1) / ln 5 = 60 - 28.6135 = 31.3865
        {60, 5, 100, 31.3865},
        // distance 0.5 taken as 1: 50 + 18.7 - 0 - 6 = 62.7
        {50, 10, 0.5, 62.7},
        // level -5 taken as 0: 0 + 18.7 - 18.4207 - 0.3786 < 0, raised to 0
        {-5, 10, 10, 0},
        // 10.5 rounds to 10 (halves to even): 60 + 18.7 - 8 ln 2 - 6 (0.5)^1.2
        //   = 78.7 - 5.5452 - 2.6117 = 70.5431
        {60, 10.5, 2, 70.5431},
        // 11.5 rounds to 12: 60 + 20 ln(11.5/2) / ln 11.5 = 60 + 20 * 1.749200 / 2.442347 = 74.3240
        {60, 11.5, 2, 74.3240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.standard);
        EXPECT_NEAR(s.GetNoiseAtDistance(c.level, c.standard, c.distance), c.expected, 1e-4);
    }
    for (double standard : {2.5, 20.5}) {
        try {
            s.GetNoiseAtDistance(60, standard, 10);
            ADD_FAILURE() << "no exception for " << standard;
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), standard == 2.5
                                       ? "Standard noise distance 2.5 out of range 3-20 m"
                                       : "Standard noise distance 20.5 out of range 3-20 m");
        }
    }
}

TEST_F(HelpersTest, PointNumbersWhateverTheSeparator) {
    // The separator goes back to a point however the test ends.
    struct PointAgain {
        ~PointAgain() { rtl::SetDecimalSeparator('.'); }
    } pointAgain;
    rtl::SetDecimalSeparator(',');
    EXPECT_EQ(TProdSelect::StrToFloatDot("1.5"), 1.5L);
    EXPECT_EQ(TProdSelect::StrToFloatDotDef("1,5", 7), 7.0L);
    EXPECT_EQ(TProdSelect::StrToFloatDotDef(" -2.25 ", 7), -2.25L);
    EXPECT_THROW(TProdSelect::StrToFloatDot("abc"), rtl::EConvertError);
    EXPECT_EQ(rtl::DecimalSeparator(), ',');
}

TEST_F(HelpersTest, FinSpacing) {
    struct Case {
        const char* code;
        double expected;
    };
    const Case cases[] = {
        {"08", 3.175},               // 25.4 / 8
        {"M4", 4},   {"m4", 4},      // upper-cased
        {"N2", 12},  {"D3", -3},
        {"MX", 0},                   // no digit after M
        {"AB12345", -1},             // seven characters: no field
        {"ABCDEFG12", 25.4 / 12},    // characters 8 and 9: 2.1167
        {"ABCDEFGM3XYZ", 3},
        {"ABCDEFG00", -1},           // 0 fins per inch
        {"ABCDEFGZZ", -1},           // no number
        {"ABCDE", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_NEAR(TProdSelect::GetFinSpacing(c.code), c.expected, 1e-12);
    }
}

TEST_F(HelpersTest, TranslatePhrase) {
    setenv("ZRV_WEBUTIL_DATA", (Scratch() + "webutil").c_str(), 1);
    WriteFile("webutil/Translations/Test.txt",
              "[Phrases]\nDrip tray\tTropfschale\n[Notes]\nDrip tray\tWanne\n");
    class LanguageSelect : public TProdSelect {
    public:
        void UseLanguage() { ApplyLanguage(); }
    } s;
    s.SetParameter("Language", "Test");
    s.UseLanguage();
    EXPECT_EQ(s.TranslatePhrase("", "Notes"), u"");
    EXPECT_EQ(s.TranslatePhrase("Drip tray", ""), u"Tropfschale");
    EXPECT_EQ(s.TranslatePhrase("Drip tray", "Notes"), u"Wanne");
    EXPECT_EQ(s.TranslatePhrase("Fan guard", ""), u"Fan guard");
}

}  // namespace
}  // namespace zrv::test
