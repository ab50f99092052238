#include "platform/com/Bstr.h"

#include <gtest/gtest.h>

using namespace zrv::com;

TEST(Bstr, LengthPrefixedAllocation) {
    const char16_t text[] = {u'a', u'\0', u'b'};
    BSTR b = SysAllocStringLen(text, 3);
    EXPECT_EQ(SysStringLen(b), 3u);  // an inner NUL is part of the text
    EXPECT_EQ(b[1], u'\0');
    EXPECT_EQ(b[3], u'\0');          // terminated after the text
    SysFreeString(b);

    BSTR s = SysAllocString(u"hello");
    EXPECT_EQ(SysStringLen(s), 5u);
    SysFreeString(s);

    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
}

TEST(Bstr, OwnerConvertsAndHandsOut) {
    // Windows-1252 0xE9 is U+00E9 (e acute).
    Bstr b = Bstr::FromAnsi("caf\xE9");
    EXPECT_EQ(b.View(), u"caf\u00E9");
    EXPECT_EQ(b.Ansi(), "caf\xE9");

    Bstr copy = b;
    EXPECT_NE(copy.Get(), b.Get());
    EXPECT_EQ(copy.View(), b.View());

    BSTR raw = copy.Detach();
    EXPECT_TRUE(copy.Empty());
    Bstr back = Bstr::Attach(raw);
    EXPECT_EQ(back.View(), u"caf\u00E9");

    // Out() frees the old text and offers the slot.
    BSTR* slot = back.Out();
    EXPECT_EQ(*slot, nullptr);
    *slot = SysAllocString(u"new");
    EXPECT_EQ(back.View(), u"new");
    EXPECT_EQ(BstrView(nullptr), u"");
}
