#include <dlfcn.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>

#include <fstream>

#include "platform/com/Creation.h"
#include "platform/com/DispatchClient.h"
#include "platform/com/Registry.h"
#include "platform/com/Server.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"
#include "platform/webutil/WebUtilClient.h"

using namespace zrv;
using namespace zrv::webutil;
using com::Variant;

namespace {

// A fresh registry and data folder; the library is registered the way a
// host does it on a fresh build.
class WebUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zrv-webutil-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        data_ = dir_ + "/data/";
        ASSERT_TRUE(rtl::ForceDirectories(data_ + "Translations"));
        setenv("ZRV_REGISTRY_DIR", (dir_ + "/registry").c_str(), 1);
        setenv("ZRV_WEBUTIL_DATA", data_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("ZRV_REGISTRY_DIR");
        unsetenv("ZRV_WEBUTIL_DATA");
        std::string cmd = "rm -rf '" + dir_ + "'";
        EXPECT_EQ(system(cmd.c_str()), 0);
    }
    void Register() { ASSERT_EQ(com::RegisterServerLibrary(ZRV_WEBUTIL_LIBRARY), com::S_OK); }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(data_ + name, std::ios::binary) << text;
    }
    std::string dir_;   // everything of the test
    std::string data_;  // the library's data folder, with '/'
};

}  // namespace

TEST_F(WebUtilTest, UnregisteredClassesCannotBeCreated) {
    try {
        WebTranslator::Create();
        FAIL() << "no exception";
    } catch (const com::EOleSysError& e) {
        EXPECT_EQ(e.ErrorCode(), com::REGDB_E_CLASSNOTREG);
        EXPECT_EQ(e.Message(), "Class not registered");
    }
    EXPECT_THROW(PriceCalculator::Create(), com::EOleSysError);
    EXPECT_THROW(AvailabilityChecker::Create(), com::EOleSysError);
}

TEST_F(WebUtilTest, RegistersAndCreatesByProgId) {
    Register();
    char resolved[PATH_MAX];
    ASSERT_NE(realpath(ZRV_WEBUTIL_LIBRARY, resolved), nullptr);
    std::string path;
    ASSERT_EQ(com::GetRegisteredServerPath(CLSID_AvailabilityChecker, path), com::S_OK);
    EXPECT_EQ(path, resolved);

    com::CLSID clsid;
    ASSERT_EQ(com::CLSIDFromProgID("ZRVWebUtil.WebTranslator", clsid), com::S_OK);
    EXPECT_EQ(clsid, CLSID_WebTranslator);
    com::ComPtr<com::IDispatch> d;
    ASSERT_EQ(com::CoCreateInstance(clsid, nullptr, com::IDispatch::Iid, d.OutVoid()), com::S_OK);
    // Late bound, optional section omitted, no table: the phrase itself.
    EXPECT_EQ(com::DispCall(d.Get(), u"translate", {u"Hello"}).ToWide(), u"Hello");
    // The same object answers its typed interface.
    EXPECT_TRUE(d.As<IWebTranslator>());
    EXPECT_FALSE(d.As<IPriceCalculator>());

    // Objects keep the library busy; DllCanUnloadNow follows them.
    void* lib = dlopen(ZRV_WEBUTIL_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(lib, nullptr);
    auto canUnload = reinterpret_cast<com::DllCanUnloadNowFunc>(dlsym(lib, "DllCanUnloadNow"));
    ASSERT_NE(canUnload, nullptr);
    EXPECT_EQ(canUnload(), com::S_FALSE);
    d.Reset();
    EXPECT_EQ(canUnload(), com::S_OK);
    // Only the four exports are visible: the code linked in stays private.
    EXPECT_NE(dlsym(lib, "DllRegisterServer"), nullptr);
    EXPECT_EQ(dlsym(lib, "_ZN3zrv3com12ServerModule12CanUnloadNowEv"), nullptr);
    dlclose(lib);

    EXPECT_EQ(com::UnregisterServerLibrary(ZRV_WEBUTIL_LIBRARY), com::S_OK);
    EXPECT_FALSE(com::IsClassRegistered(CLSID_WebTranslator));
}

TEST_F(WebUtilTest, TranslatesThroughTheLanguageTable) {
    Register();
    Write("Translations/de.txt",
          "\xEF\xBB\xBF; German\n"
          "Hello\tHallo\n"
          "[Phrases]\n"
          "Availability\tVerf\xC3\xBCgbarkeit\n"
          "[Short Descriptions]\n"
          "model\tModell\n"
          "[Values]\n"
          "Red\tRot\n"
          "[Values.Availability]\n"
          "0\tab Werk\\tsofort\n");
    WebTranslator t = WebTranslator::Create();
    t.SetLanguage(u"DE");  // finds de.txt
    struct Case {
        const char16_t* text;
        const char16_t* section;
        bool value;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"Hello", u"Short Descriptions", false, u"Hallo"},  // general entries serve every section
        {u"model", u"SHORT DESCRIPTIONS", false, u"Modell"},  // section names ignore case
        {u"model", u"Long Descriptions", false, u"model"},    // no entry: unchanged
        {u"Model", u"Short Descriptions", false, u"Model"},   // phrases match exactly
        {u"Availability", u"Phrases", false, u"Verf\u00FCgbarkeit"},
        {u"Red", u"Phrases", false, u"Red"},                  // values are not phrases
        {u"Red", u"", true, u"Rot"},
        {u"0", u"Availability", true, u"ab Werk\tsofort"},
        {u"Hello", u"", true, u"Hello"},                      // phrases are not values
        {u"", u"Phrases", false, u""},
    };
    for (const Case& c : cases) {
        std::u16string got = c.value ? t.TranslateValue(c.text, c.section) : t.Translate(c.text, c.section);
        EXPECT_EQ(got, c.expected) << rtl::WideToUtf8(c.text) << " / " << rtl::WideToUtf8(c.section);
    }
    EXPECT_EQ(t.InfoTextA(), u"language DE");
    EXPECT_EQ(t.InfoTextB(),
              rtl::AnsiToWide(", 5 phrases from " + data_ + "Translations/de.txt"));

    t.SetLanguage(u"fr");  // no table: everything unchanged
    EXPECT_EQ(t.Translate(u"Hello", u""), u"Hello");
    EXPECT_EQ(t.InfoTextB(), u", no translation table");
}

TEST_F(WebUtilTest, BadLanguageOrTableFailsWithItsMessage) {
    Register();
    WebTranslator t = WebTranslator::Create();
    try {
        t.SetLanguage(u"../secret");
        FAIL() << "no exception";
    } catch (const com::EOleException& e) {  // the library's message reached us
        EXPECT_EQ(e.Message(), "'../secret' is not a valid language name");
        EXPECT_EQ(e.Source(), "ZRVWebUtil.WebTranslator");
    }
    Write("Translations/nl.txt", "Hello\tHallo\nno tab on this line\n");
    try {
        t.SetLanguage(u"nl");
        FAIL() << "no exception";
    } catch (const com::EOleException& e) {
        EXPECT_EQ(e.Message(), "Translation table \"" + data_ +
                                   "Translations/nl.txt\" line 2: expected a phrase, a TAB and "
                                   "its translation");
    }
    EXPECT_EQ(t.Translate(u"Hello", u""), u"Hello");  // a failed table translates nothing
}

TEST_F(WebUtilTest, PricesFromFactors) {
    Register();
    PriceCalculator p = PriceCalculator::Create();
    // No table: factor 1, the price is the basis.
    Variant price = p.CalculatePrice(1234.5, u"R1");
    EXPECT_EQ(price.vt, com::VT_R8);
    EXPECT_EQ(price.ToText(), "1234.5");

    Write("Prices.txt", "; range factors\nR1\t1.5\n*\t2\n");
    p.SetDataPath(rtl::AnsiToWide(data_));  // rereads the table
    EXPECT_EQ(p.CalculatePrice(100, u"R1").ToText(), "150");   // 100 x 1.5
    EXPECT_EQ(p.CalculatePrice(100, u"r1").ToText(), "150");   // range names ignore case
    EXPECT_EQ(p.CalculatePrice(100, u"Other").ToText(), "200");  // the "*" factor

    // Late bound, with the two unused arguments.
    com::ComPtr<com::IDispatch> d = com::ComPtr<com::IDispatch>(p.Get());
    EXPECT_EQ(com::DispCall(d.Get(), u"CalculatePrice", {10.0, u"R1", int32_t(0), int32_t(0)}).ToText(),
              "15");
    EXPECT_THROW(com::DispCall(d.Get(), u"CalculatePrice", {u"abc", u"R1"}), com::EOleSysError);

    Write("Prices.txt", "R1\tcheap\n");
    EXPECT_EQ(p.Get()->Reload(), com::E_FAIL);
    com::ErrorText text;
    ASSERT_TRUE(com::TakeErrorText(text));
    EXPECT_EQ(rtl::WideToAnsi(text.Description),
              "Price table \"" + data_ + "Prices.txt\" line 1: 'cheap' is not a valid number");

    // 1E400 is a valid extended number but exceeds a double (max about
    // 1.8E308): it is refused rather than giving an infinite factor.
    Write("Prices.txt", "R1\t1E400\n");
    EXPECT_EQ(p.Get()->Reload(), com::E_FAIL);
    ASSERT_TRUE(com::TakeErrorText(text));
    EXPECT_EQ(rtl::WideToAnsi(text.Description),
              "Price table \"" + data_ + "Prices.txt\" line 1: '1E400' is not a valid number");
}

TEST_F(WebUtilTest, AvailabilityFromTheTable) {
    Register();
    AvailabilityChecker a = AvailabilityChecker::Create();
    Variant none = a.CheckAvailability(u"M-100", u"R1");
    EXPECT_EQ(none.vt, com::VT_BSTR);
    EXPECT_EQ(none.ToText(), "");

    Write("Availability.txt", "R1\tM-100\tex stock\n*\t*\t4 weeks\n");
    a.Get()->Reload();
    EXPECT_EQ(a.CheckAvailability(u"m-100", u"r1").ToText(), "ex stock");
    EXPECT_EQ(a.CheckAvailability(u"M-200", u"R1").ToText(), "4 weeks");  // first match wins
}
