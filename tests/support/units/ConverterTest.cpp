#include "support/TConverter.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberText.h"
#include "tests/support/core/TempFolder.h"

namespace zrv {
namespace {

#define DEG "\xB0"  // the degree sign in Windows-1252

// A converter on a temporary data folder; the test writes its Converter.ini.
class ConverterTest : public ::testing::Test {
protected:
    void SetUp() override {
        rtl::SetDecimalSeparator('.');
        conv.SetName("Conv");
        conv.SetDataPath(folder.Path());
        conv.OnTrace = [this](rtl::TComponent*, const std::string& msg) { trace.push_back(msg); };
    }
    void TearDown() override { rtl::SetDecimalSeparator('.'); }

    void WriteIni(const std::string& text) { folder.Write("Converter.ini", text); }
    bool Traced(const std::string& line) const {
        for (const auto& t : trace) {
            if (t == line) return true;
        }
        return false;
    }
    bool IniOpened() const { return Traced("Conv: Open INI file: " + folder.Path() + "Converter.ini"); }

    testing::TempFolder folder;
    TConverter conv;
    std::vector<std::string> trace;
};

const char* const kDegreeSwitchOn = "[Compatibility]\nIgnoreDegreeSign=1\n";

std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const rtl::Exception& e) {
        return e.Message();
    }
    return "(no exception)";
}

TEST_F(ConverterTest, BuiltInTableWithoutSettingsFile) {
    struct Row {
        const char* value;
        const char* from;
        const char* to;
        double expected;
    };
    const Row rows[] = {
        {"25", "C", "F", 77},                          // 25 * 1.8 + 32
        {"25", DEG "C", DEG "F", 77},
        {"77", "f", "c", 25},                          // (77 - 32) / 1.8; case ignored
        {"2", "Ktd", DEG "Ftd", 3.6},                  // 2 * 1.8
        {"2*3", "mm", "m", 0.006},                     // the value is an expression
        {"1,5", "mm", "m", 0.0015},                    // "," read as the separator
        {"12", "fpi", "mm", 25.4 / 12},
        {"2", "in", "mm", 50.8},
        {"1", "kW", "Btu/hr", 3410.5119},
        {"3600", "m3/hr", "cfm", 2118.96},             // 3600 * 2118.96 / 3600
        {"1", "l/s", "Gpm", 13.19816},
        {"10", "kW", "kW", 10},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.value) + " " + r.from + " -> " + r.to);
        EXPECT_NEAR(conv.AsNumber(std::string_view(r.value), r.from, r.to), r.expected,
                    1e-12 * (1 + std::abs(r.expected)));
    }
    EXPECT_TRUE(Traced("Conv: INI file does not exist."));
}

TEST_F(ConverterTest, SameTextNeedsNoLookUp) {
    EXPECT_EQ(conv.AsNumber(10.0, "kW", "kW"), 10);
    EXPECT_FALSE(IniOpened());
    EXPECT_EQ(conv.AsString(std::string_view(""), "kW", "MW"), "");
    EXPECT_FALSE(IniOpened());
}

TEST_F(ConverterTest, UnknownUnitsNameTheSettingsFile) {
    const std::string path = folder.Path() + "Converter.ini";
    EXPECT_EQ(ErrorOf([&] { conv.AsNumber(10.0, "kW", "KW"); }),
              "Unable to convert 10 kW to KW using INI file " + path);
    // Without the switch "°C" and "F" are different kinds of text.
    EXPECT_EQ(ErrorOf([&] { conv.AsNumber(25.0, DEG "C", "F"); }),
              "Unable to convert 25 " DEG "C to F using INI file " + path);
}

// 0 mm of fin spacing as fins per inch is 25.4 / 0: the built-in entry
// fails, and the conversion goes on to the aliases and formulas as for an
// unknown pair; when none of them converts, the settings file is named.
TEST_F(ConverterTest, BuiltInEntryThatRaisesMovesOnToAliasesAndFormulas) {
    const std::string path = folder.Path() + "Converter.ini";
    EXPECT_EQ(ErrorOf([&] { conv.AsNumber(0.0, "mm", "fpi"); }),
              "Unable to convert 0 mm to fpi using INI file " + path);
    EXPECT_TRUE(Traced("Conv: Internal conversion (mm|fpi) failed: Floating point division by zero"))
        << (trace.empty() ? "" : trace.back());
    // A formula for the pair: "no fins" reads as 0 fins per inch.
    // "spacing" is an alias of mm, so 0 fpi to "spacing" fails the table
    // twice (fpi|spacing unknown, fpi|mm raises) before the formula.
    WriteIni("[Conversions]\nmm|fpi=X*0\nfpi|mm=X*0+1\n[Aliases]\nspacing=mm\n");
    TConverter withIni;
    withIni.SetDataPath(folder.Path());
    EXPECT_EQ(withIni.AsNumber(0.0, "mm", "fpi"), 0);         // 0 * 0
    EXPECT_EQ(withIni.AsNumber(0.0, "fpi", "spacing"), 1);    // 0 * 0 + 1
    EXPECT_DOUBLE_EQ(withIni.AsNumber(2.0, "fpi", "spacing"), 12.7);  // the table: 25.4 / 2
}

TEST_F(ConverterTest, DegreeSwitchStripsTheCodePagesSign) {
    WriteIni(kDegreeSwitchOn);
    EXPECT_DOUBLE_EQ(conv.AsNumber(25.0, DEG "C", "F"), 77);
    EXPECT_TRUE(Traced("Conv: Converter.IgnoreDegreeSign option enabled."));
    conv.SetAnsiCodePage(936);
    EXPECT_EQ(conv.StripDegree("\xA1\xE3" "C"), "C");
    EXPECT_DOUBLE_EQ(conv.AsNumber(25.0, "\xA1\xE3" "C", "F"), 77);
    conv.SetAnsiCodePage(950);
    EXPECT_EQ(conv.StripDegree("\xA1\xE3" "C"), "\xA1\xE3" "C");  // not this code page's sign
    EXPECT_EQ(conv.StripDegree("\xA2\x58" "F" DEG), "F");
}

TEST_F(ConverterTest, DataPathChangeRereadsTheSettings) {
    EXPECT_THROW(conv.AsNumber(25.0, DEG "C", "F"), rtl::Exception);
    testing::TempFolder other;
    other.Write("Converter.ini", kDegreeSwitchOn);
    conv.SetDataPath(other.Path().substr(0, other.Path().size() - 1));  // no trailing '/'
    EXPECT_EQ(conv.DataPath(), other.Path());
    EXPECT_DOUBLE_EQ(conv.AsNumber(25.0, DEG "C", "F"), 77);
}

TEST_F(ConverterTest, AliasesAndFormulas) {
    WriteIni(
        "[Aliases]\nKW=kW\ninch=in\n"
        "[Conversions]\ndegc|degf=X*1.8+32\nkpa|fthd=X/2.98907\nbad|unit=X*\n");
    EXPECT_EQ(conv.AsNumber(10.0, "kW", "KW"), 10);        // both alias to "kW"
    EXPECT_DOUBLE_EQ(conv.AsNumber(2.0, "inch", "mm"), 50.8);  // alias, then table
    EXPECT_DOUBLE_EQ(conv.AsNumber(100.0, "DegC", "DegF"), 212);
    EXPECT_TRUE(Traced("Conv: External conversion (degc|degf): 100*1.8+32 = 212"));
    EXPECT_NEAR(conv.AsNumber(-5.0, "DegC", "DegF"), 23, 1e-12);  // "-5*1.8+32"
    // A value below 0.0001 goes into the formula as a plain decimal.
    EXPECT_NEAR(conv.AsNumber(0.00005, "kPa", "FtHd"), 1.672761092915188e-05, 1e-18);
    EXPECT_THROW(conv.AsNumber(1.0, "bad", "unit"), EMissingOperand);
}

TEST_F(ConverterTest, AsStringFormatsForTheTargetUnit) {
    WriteIni("[Formats]\nmm=%.2f\nbad=%d\n");
    EXPECT_EQ(conv.AsString(1.23456789, "m", "m"), "1.23457");  // default "%.6g"
    EXPECT_EQ(conv.AsString(2.0, "in", "mm"), "50.80");
    EXPECT_THROW(conv.AsString(2.0, "bad", "bad"), rtl::EConvertError);
    EXPECT_EQ(conv.AsString(std::u16string_view(u"25"), u"\u00b0C", u"\u00b0F"), u"77");
}

TEST_F(ConverterTest, InchTexts) {
    EXPECT_DOUBLE_EQ(conv.AsNumber(std::string_view("1-1/2"), "\"", "mm"), 38.1);
    EXPECT_EQ(conv.AsString(38.1, "mm", "\""), "1-1/2");
    EXPECT_EQ(conv.AsString(std::string_view("1-1/8"), "\"", "\""), "1-1/8");
    EXPECT_THROW(conv.AsNumber(std::string_view("1 1/8"), "\"", "mm"), rtl::EConvertError);
}

TEST(InchTextTest, ParseInches) {
    rtl::SetDecimalSeparator('.');
    EXPECT_EQ(TConverter::ParseInches("1-1/2"), 1.5L);
    EXPECT_EQ(TConverter::ParseInches("3/4"), 0.75L);
    EXPECT_EQ(TConverter::ParseInches(""), 0);
    EXPECT_EQ(TConverter::ParseInches("2.5"), 2.5L);
    EXPECT_THROW(TConverter::ParseInches("-1/2"), rtl::EConvertError);  // empty whole part
    EXPECT_THROW(TConverter::ParseInches("1-1/2-3"), rtl::EConvertError);
    EXPECT_THROW(TConverter::ParseInches("1/0"), rtl::EZeroDivide);
}

TEST(InchTextTest, InchesToText) {
    rtl::SetDecimalSeparator('.');
    const std::pair<double, const char*> cases[] = {
        {1.375, "1-3/8"}, {0.75, "3/4"}, {2, "2"},        {-1.5, "-1.5"}, {0, ""},
        {0.03125, "1/32"}, {0.1875, "3/16"}, {2.0005, "2"}, {0.3, "0.3"},  // 9.6/32
    };
    for (const auto& [x, text] : cases) {
        EXPECT_EQ(TConverter::InchesToText(x), text) << x;
    }
}

}  // namespace
}  // namespace zrv
