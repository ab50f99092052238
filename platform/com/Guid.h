// GUID: the 128-bit identifier of classes, interfaces and type libraries,
// with its text form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zrv::com {

struct GUID {
    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    uint8_t Data4[8] = {};

    friend constexpr bool operator==(const GUID& a, const GUID& b) {
        if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
        for (int i = 0; i < 8; ++i)
            if (a.Data4[i] != b.Data4[i]) return false;
        return true;
    }
};

using IID = GUID;
using CLSID = GUID;

inline constexpr GUID GUID_NULL{};

namespace detail {
constexpr int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// Parses text of the form "{8-4-4-4-12}" or the same without braces.
constexpr bool ParseGuidText(std::string_view t, GUID& g) {
    if (t.size() == 38) {
        if (t.front() != '{' || t.back() != '}') return false;
        t = t.substr(1, 36);
    }
    if (t.size() != 36) return false;
    uint8_t bytes[16] = {};
    size_t pos = 0;
    for (int b = 0; b < 16; ++b) {
        if (pos == 8 || pos == 13 || pos == 18 || pos == 23) {
            if (t[pos] != '-') return false;
            ++pos;
        }
        int hi = HexDigit(t[pos]), lo = HexDigit(t[pos + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes[b] = static_cast<uint8_t>(hi * 16 + lo);
        pos += 2;
    }
    g.Data1 = (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) |
              (uint32_t(bytes[2]) << 8) | bytes[3];
    g.Data2 = static_cast<uint16_t>((bytes[4] << 8) | bytes[5]);
    g.Data3 = static_cast<uint16_t>((bytes[6] << 8) | bytes[7]);
    for (int i = 0; i < 8; ++i) g.Data4[i] = bytes[8 + i];
    return true;
}
void RaiseBadGuid(std::string_view text);
}  // namespace detail

// A GUID from its text form, usable in constant expressions (a malformed
// literal then fails to compile); at run time malformed text raises
// EConvertError "'%s' is not a valid GUID value".
constexpr GUID MakeGuid(std::string_view text) {
    GUID g{};
    if (!detail::ParseGuidText(text, g)) detail::RaiseBadGuid(text);
    return g;
}

// Parses "{8-4-4-4-12}" (braces optional, hex digits of either case).
// Returns false and leaves `out` unchanged on malformed text.
bool TryParseGuid(std::string_view text, GUID& out);
// As TryParseGuid, raising EConvertError "'%s' is not a valid GUID value".
GUID ParseGuid(std::string_view text);
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" with upper-case hex digits.
std::string GuidToString(const GUID& g);

struct GuidHash {
    size_t operator()(const GUID& g) const noexcept;
};

}  // namespace zrv::com
