// Wildcard masks: input "mask\ntext". A mask is accepted or raises
// EMaskException; its verdict on the text agrees with a plain backtracking
// matcher written here from the mask rules ("*", "?", "[set]", "[!set]",
// ranges, case ignored for ASCII letters); a text matches itself as a mask
// when it holds none of the special characters.
#include "FuzzSupport.h"
#include "platform/rtl/Mask.h"

using namespace zrv;

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
bool Ascii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 128) return false;
    return true;
}

// The reference matcher: plain recursion over (mask, text) suffixes,
// remembered, so that runs of stars stay cheap.
bool Reference(std::string_view m, std::string_view t, std::vector<signed char>& memo, size_t width);
bool MatchSet(std::string_view m, std::string_view t, std::vector<signed char>& memo, size_t width);

bool Reference(std::string_view m, std::string_view t) {
    std::vector<signed char> memo((m.size() + 1) * (t.size() + 1), -1);
    return Reference(m, t, memo, t.size() + 1);
}

bool Reference(std::string_view m, std::string_view t, std::vector<signed char>& memo, size_t width) {
    signed char& known = memo[m.size() * width + t.size()];
    if (known >= 0) return known != 0;
    bool result = false;
    if (m.empty()) {
        result = t.empty();
    } else if (m[0] == '*') {
        for (size_t skip = 0; skip <= t.size() && !result; ++skip)
            result = Reference(m.substr(1), t.substr(skip), memo, width);
    } else if (t.empty()) {
        result = false;
    } else if (m[0] == '?') {
        result = Reference(m.substr(1), t.substr(1), memo, width);
    } else if (m[0] == '[') {
        result = MatchSet(m, t, memo, width);
    } else {
        result = Lower(m[0]) == Lower(t[0]) && Reference(m.substr(1), t.substr(1), memo, width);
    }
    known = result ? 1 : 0;
    return result;
}

bool MatchSet(std::string_view m, std::string_view t, std::vector<signed char>& memo, size_t width) {
    size_t i = 1;
    bool negate = false;
    if (i < m.size() && m[i] == '!') { negate = true; ++i; }
    bool in = false;
    const char c = Lower(t[0]);
    while (i < m.size() && m[i] != ']') {
        unsigned char from = static_cast<unsigned char>(m[i]);
        unsigned char to = from;
        if (i + 2 < m.size() && m[i + 1] == '-' && m[i + 2] != ']') {
            to = static_cast<unsigned char>(m[i + 2]);
            i += 2;
        }
        for (int x = from; x <= to; ++x)
            if (Lower(static_cast<char>(x)) == c) in = true;
        ++i;
    }
    if (i >= m.size()) return false;  // unclosed: never reached for an accepted mask
    return in != negate && Reference(m.substr(i + 1), t.substr(1), memo, width);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = fuzz::Pieces(std::string_view(reinterpret_cast<const char*>(data), size), '\n', 2);
    const std::string& mask = parts[0];
    const std::string& text = parts[1];
    bool matches = false;
    const bool accepted = fuzz::Guarded([&] { matches = rtl::TMask(mask).Matches(text); }, "mask");
    if (!accepted) {
        // Only an unclosed set is an invalid mask.
        try {
            rtl::TMask again(mask);
            fuzz::Fail("a mask raised once and not again", mask);
        } catch (const rtl::EMaskException&) {
        }
        return 0;
    }
    if (Ascii(mask) && Ascii(text) && mask.size() <= 64 && text.size() <= 64)
        ZRV_FUZZ_CHECK(matches == Reference(mask, text), mask + " | " + text);
    if (text.find_first_of("*?[") == std::string::npos)
        ZRV_FUZZ_CHECK(rtl::MatchesMask(text, text), text);
    return 0;
}
