/*
 * Prints and hashes GUIDs and gives run-time entry points to the parser. Both parse functions end
 * in detail::ParseGuidText: one reports bad text as false, the other raises through RaiseBadGuid.
 */
#include "platform/com/Guid.h"

#include <cstdio>

#include "platform/rtl/Exceptions.h"

namespace zrv::com {

void detail::RaiseBadGuid(std::string_view text) {
    throw rtl::EConvertError("'" + std::string(text) + "' is not a valid GUID value");
}

bool TryParseGuid(std::string_view text, GUID& out) {
    // Parsing into a local keeps `out` untouched on failure.
    GUID g;
    if (!detail::ParseGuidText(text, g)) return false;
    out = g;
    return true;
}

GUID ParseGuid(std::string_view text) { return MakeGuid(text); }

std::string GuidToString(const GUID& g) {
    // 38 characters and the terminator fit in 40.
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(g.Data1), g.Data2, g.Data3, g.Data4[0], g.Data4[1],
                  g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return text;
}

size_t GuidHash::operator()(const GUID& g) const noexcept {
    uint64_t h = (uint64_t(g.Data1) << 32) | (uint64_t(g.Data2) << 16) | g.Data3;
    for (uint8_t b : g.Data4) h = h * 1099511628211ull ^ b;
    return static_cast<size_t>(h);
}

}  // namespace zrv::com
