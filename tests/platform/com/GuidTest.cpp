#include "platform/com/Guid.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"

using namespace zrv::com;

TEST(Guid, ParsesFieldsAndPrintsUpperCase) {
    // Fields read straight off the text: Data1 = first 8 digits, Data2 and
    // Data3 the next 4 each, Data4 the 8 remaining bytes in order.
    GUID g = ParseGuid("{a2f99790-b71d-4b9b-b766-5587f4d13a88}");
    EXPECT_EQ(g.Data1, 0xA2F99790u);
    EXPECT_EQ(g.Data2, 0xB71Du);
    EXPECT_EQ(g.Data3, 0x4B9Bu);
    const uint8_t data4[8] = {0xB7, 0x66, 0x55, 0x87, 0xF4, 0xD1, 0x3A, 0x88};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(g.Data4[i], data4[i]) << i;
    EXPECT_EQ(GuidToString(g), "{A2F99790-B71D-4B9B-B766-5587F4D13A88}");
    // Braces are optional on input.
    EXPECT_EQ(ParseGuid("A2F99790-B71D-4B9B-B766-5587F4D13A88"), g);
    // Usable in constant expressions.
    constexpr GUID c = MakeGuid("{00020400-0000-0000-C000-000000000046}");
    static_assert(c.Data1 == 0x00020400 && c.Data4[0] == 0xC0 && c.Data4[7] == 0x46);
}

TEST(Guid, RejectsMalformedText) {
    const char* bad[] = {
        "",
        "{A2F99790-B71D-4B9B-B766-5587F4D13A8}",    // one digit short
        "{A2F99790-B71D-4B9B-B766-5587F4D13A88",    // no closing brace
        "(A2F99790-B71D-4B9B-B766-5587F4D13A88)",   // wrong brackets
        "{A2F99790-B71D-4B9B-B7665-587F4D13A88}",   // dash misplaced
        "{A2F99790-B71D-4B9B-B766-5587F4D13A8G}",   // not hex
        "{A2F99790 B71D-4B9B-B766-5587F4D13A88}",   // blank for dash
    };
    for (const char* text : bad) {
        GUID g = MakeGuid("{11111111-2222-3333-4444-555555555555}");
        GUID before = g;
        EXPECT_FALSE(TryParseGuid(text, g)) << text;
        EXPECT_EQ(g, before) << text;
    }
    try {
        ParseGuid("nonsense");
        FAIL() << "no exception";
    } catch (const zrv::rtl::EConvertError& e) {
        EXPECT_EQ(e.Message(), "'nonsense' is not a valid GUID value");
    }
}

TEST(Guid, EqualityAndHashSeeEveryByte) {
    GUID a = MakeGuid("{E7A531FF-7FAE-457C-9327-D1A8F90EB937}");
    GUID b = a;
    b.Data4[7] ^= 1;
    EXPECT_FALSE(a == b);
    EXPECT_NE(GuidHash{}(a), GuidHash{}(b));
    EXPECT_TRUE(a == MakeGuid("{e7a531ff-7fae-457c-9327-d1a8f90eb937}"));
}
