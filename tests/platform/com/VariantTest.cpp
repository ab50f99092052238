#include "platform/com/Variant.h"

#include <gtest/gtest.h>

#include "platform/com/DispatchTable.h"

using namespace zrv::com;

namespace {

// An object whose default member (dispid 0) reads "hello".
class Greeting : public DispatchObject<Greeting, IDispatch> {
public:
    static const DispatchTable<Greeting>& Members() {
        static const auto table = [] {
            DispatchTable<Greeting> t(u"Test.Greeting");
            t.Get(u"Value", DISPID_VALUE, [](Greeting&, DispatchCall& c) { c.Return(u"hello"); });
            return t;
        }();
        return table;
    }
};

// What a conversion must give; a null text means "raises".
struct TextCase {
    const char* name;
    Variant value;
    const char* text;
};

}  // namespace

TEST(Variant, TextOfEachType) {
    // 45356 = 2024-03-05: 45292 is 2024-01-01, plus 31 (January) and 29
    // (February 2024) and 4 days. 0.5 is noon.
    Variant boxed(int32_t(42));
    std::vector<TextCase> cases;
    cases.push_back({"empty", Variant(), ""});
    cases.push_back({"null", Variant::Null(), ""});
    cases.push_back({"true", Variant(true), "True"});
    cases.push_back({"false", Variant(false), "False"});
    cases.push_back({"i4", Variant(int32_t(-17)), "-17"});
    cases.push_back({"r8", Variant(2.5), "2.5"});
    cases.push_back({"r8 small", Variant(0.00005), "5E-5"});
    cases.push_back({"r8 15 digits", Variant(1.23456789012346e15), "1.23456789012346E15"});
    cases.push_back({"date", Variant::Date(45356.0), "05/03/2024"});
    cases.push_back({"date time", Variant::Date(45356.5), "05/03/2024 12:00:00"});
    cases.push_back({"bstr", Variant(u"caf\u00E9"), "caf\xE9"});
    cases.push_back({"by ref", Variant::RefTo(&boxed), "42"});
    cases.push_back({"dispatch", Variant(static_cast<IDispatch*>(MakeObject<Greeting>().Get())), "hello"});
    cases.push_back({"error", Variant::Error(E_FAIL), nullptr});
    cases.push_back({"missing", Variant::Missing(), nullptr});
    cases.push_back({"null dispatch", Variant(static_cast<IDispatch*>(nullptr)), nullptr});
    for (const TextCase& c : cases) {
        if (c.text) {
            EXPECT_EQ(c.value.ToText(), c.text) << c.name;
        } else {
            EXPECT_THROW(c.value.ToText(), EVariantError) << c.name;
        }
    }
    EXPECT_EQ(Variant(u"caf\u00E9").ToWide(), u"caf\u00E9");
    EXPECT_EQ(Variant(int32_t(7)).ToWide(), u"7");
}

TEST(Variant, NumbersAndBooleans) {
    EXPECT_EQ(Variant().ToInt(), 0);
    EXPECT_EQ(Variant(true).ToInt(), -1);  // VARIANT_TRUE
    EXPECT_EQ(Variant(2.5).ToInt(), 2);    // halves to even
    EXPECT_EQ(Variant(3.5).ToInt(), 4);
    EXPECT_EQ(Variant(-2.5).ToInt(), -2);
    EXPECT_EQ(Variant(u" 12 ").ToInt(), 12);
    EXPECT_EQ(Variant(u"$1F").ToInt(), 31);
    EXPECT_EQ(Variant(u"7.5").ToInt(), 8);
    EXPECT_DOUBLE_EQ(Variant(u" 3.75 ").ToDouble(), 3.75);
    EXPECT_DOUBLE_EQ(Variant(false).ToDouble(), 0.0);
    EXPECT_DOUBLE_EQ(Variant::Date(45356.5).ToDouble(), 45356.5);

    EXPECT_FALSE(Variant().ToBool());
    EXPECT_TRUE(Variant(int32_t(3)).ToBool());
    EXPECT_FALSE(Variant(0.0).ToBool());
    EXPECT_TRUE(Variant(u"true").ToBool());
    EXPECT_FALSE(Variant(u"FALSE").ToBool());
    EXPECT_FALSE(Variant(u"0").ToBool());
    EXPECT_TRUE(Variant(u"-1").ToBool());

    try {
        Variant::Null().ToInt();
        FAIL() << "no exception";
    } catch (const EVariantError& e) {
        EXPECT_EQ(e.Code(), DISP_E_TYPEMISMATCH);
        EXPECT_EQ(e.Message(), "Could not convert variant of type (Null) into type (Integer)");
    }
    EXPECT_THROW(Variant(u"abc").ToDouble(), EVariantError);
    EXPECT_THROW(Variant(u"yes").ToBool(), EVariantError);
    try {
        Variant(3e9).ToInt();
        FAIL() << "no exception";
    } catch (const EVariantError& e) {
        EXPECT_EQ(e.Code(), DISP_E_OVERFLOW);
    }
}

TEST(Variant, ChangeTypeCopyAndOwnership) {
    Variant seven(int32_t(7));
    Variant out;
    ASSERT_EQ(VariantChangeType(&out, &seven, 0, VT_BSTR), S_OK);
    EXPECT_EQ(out.vt, VT_BSTR);
    EXPECT_EQ(BstrView(out.bstrVal), u"7");

    // A failed change leaves the destination as it was.
    Variant text(u"x");
    Variant keep(int32_t(1));
    EXPECT_EQ(VariantChangeType(&keep, &text, 0, VT_I4), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(keep.vt, VT_I4);
    EXPECT_EQ(keep.lVal, 1);

    // In place, through a reference: the target is not touched.
    Variant target(int32_t(5));
    Variant ref = Variant::RefTo(&target);
    ASSERT_EQ(VariantChangeType(&ref, &ref, 0, VT_R8), S_OK);
    EXPECT_EQ(ref.vt, VT_R8);
    EXPECT_EQ(target.vt, VT_I4);

    // Copies own their own text.
    Variant a(u"abc");
    Variant b = a;
    EXPECT_NE(a.bstrVal, b.bstrVal);
    EXPECT_EQ(BstrView(b.bstrVal), u"abc");

    // An object held in a variant keeps one reference; clearing drops it.
    auto greeting = MakeObject<Greeting>();
    {
        Variant held(static_cast<IDispatch*>(greeting.Get()));
        Variant second = held;
        EXPECT_EQ(greeting->AddRef(), 4u);  // ours, held, second, this one
        greeting->Release();
    }
    EXPECT_EQ(greeting->AddRef(), 2u);
    greeting->Release();

    EXPECT_TRUE(Variant::Missing().IsMissing());
    EXPECT_FALSE(Variant::Error(E_FAIL).IsMissing());
    EXPECT_EQ(Variant::RefTo(&target).Type(), VT_I4);
}
