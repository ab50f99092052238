/*
 * Converts text between Windows code pages, UTF-8 and UTF-16, and builds case mapping, comparison,
 * trimming and replacing on byte strings. The conversions answer pure ASCII at once and otherwise
 * reach Convert, which drives iconv and hands each position that will not convert to a BadInput
 * handler. The Ansi functions without a code page argument read one process-wide setting, and
 * Usable replaces a page that iconv lacks. Case work uses a 256-byte table per page, or a detour
 * through UTF-16 for non-ASCII text in multi-byte pages. Converters are cached per thread, while
 * case tables are shared under a mutex.
 */
#include "platform/rtl/Text.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace zrv::rtl {

namespace {

// Relaxed access is enough because no other data is published through this value. The caches below
// are keyed by code page, so changing the setting needs no invalidation.
std::atomic<int> gAnsiCodePage{1252};

constexpr int kUtf8CodePage = 65001;
// Naming the byte order keeps iconv from writing a byte order mark in front of the output; the
// helpers that read raw units and code points depend on that.
const char* const kUtf16 = "UTF-16LE";  // u16string in host order (x86-64)
const char* const kUtf32 = "UTF-32LE";

// The iconv name of a Windows code page.
std::string IconvName(int codePage) {
    switch (codePage) {
    case kUtf8CodePage: return "UTF-8";
    case 1200: return "UTF-16LE";
    case 1201: return "UTF-16BE";
    case 20127: return "ANSI_X3.4-1968";
    case 20866: return "KOI8-R";
    case 21866: return "KOI8-U";
    default: break;
    }
    // These pages are numbered in step with the ISO parts: 28591 gives ISO-8859-1 and 28605 gives
    // ISO-8859-15.
    if (codePage >= 28591 && codePage <= 28606)
        return "ISO-8859-" + std::to_string(codePage - 28590);
    return "CP" + std::to_string(codePage);
}

// Code pages whose characters can take more than one byte.
bool IsMultiByte(int codePage) {
    switch (codePage) {
    case 932: case 936: case 949: case 950: case 1361: case 54936: case kUtf8CodePage:
        return true;
    default:
        return false;
    }
}

bool CanOpen(int codePage) {
    if (codePage <= 0) return false;
    // iconv_open takes the target first, so this probes decoding from the page to UTF-16.
    iconv_t cd = iconv_open(kUtf16, IconvName(codePage).c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    iconv_close(cd);
    return true;
}

// The code page conversions use: the one asked for when the converter
// knows it, else Windows-1252, so an unknown code page loses no byte.
int Usable(int codePage) {
    // The last answer is kept per thread, so repeated calls with the same page skip the mutex. The
    // starting pair means 1252 is accepted without a probe.
    thread_local int lastAsked = 1252, lastUsable = 1252;
    if (codePage == lastAsked) return lastUsable;
    static std::mutex mutex;
    static std::map<int, bool> known;
    bool ok;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = known.find(codePage);
        // Failed probes are remembered too, so an unknown page costs one iconv_open per process.
        // For page 0 CanOpen gives false, the stored answer is false, and the result is 1252.
        ok = it != known.end() ? it->second : (known[codePage] = CanOpen(codePage));
    }
    lastAsked = codePage;
    lastUsable = ok ? codePage : 1252;
    return lastUsable;
}

// Per-thread cache of open converters (an iconv descriptor is not thread safe).
class ConverterCache {
public:
    // Runs when the owning thread ends, because Cache() holds the object thread_local. Failed
    // opens are stored in the map as well, hence the test before closing.
    ~ConverterCache() {
        for (auto& [key, cd] : map_)
            if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
    // The descriptor for from -> to, or (iconv_t)-1 when unsupported.
    iconv_t Get(const std::string& from, const std::string& to) {
        // The newline separates the two names, so different pairs cannot run together into the
        // same key.
        std::string key = from + '\n' + to;
        auto it = map_.find(key);
        if (it != map_.end()) {
            iconv(it->second, nullptr, nullptr, nullptr, nullptr);  // reset state
            return it->second;
        }
        iconv_t cd = iconv_open(to.c_str(), from.c_str());
        map_.emplace(std::move(key), cd);
        return cd;
    }

private:
    std::unordered_map<std::string, iconv_t> map_;  // "from\nto" -> descriptor
};

// The reference belongs to the calling thread; neither it nor a descriptor taken from it may be
// handed to another thread.
ConverterCache& Cache() {
    thread_local ConverterCache cache;
    return cache;
}

// What to do at an input position that does not convert: append a
// replacement to `out` and return how many input bytes to skip (>= 1).
using BadInput = size_t (*)(const char* in, size_t left, std::string& out, int codePage);

// Runs iconv over the whole input; never fails. An unsupported conversion
// passes every byte to `bad`.
std::string Convert(const std::string& from, const std::string& to, std::string_view input,
                    BadInput bad, int codePage) {
    std::string out;
    if (input.empty()) return out;
    iconv_t cd = Cache().Get(from, to);
    const char* in = input.data();
    size_t left = input.size();
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        while (left > 0) {
            size_t skip = bad(in, left, out, codePage);
            in += skip;
            left -= skip;
        }
        return out;
    }
    char buffer[1024];
    while (left > 0) {
        char* dst = buffer;
        size_t room = sizeof buffer;
        // iconv advances in, left, dst and room itself, also when it fails. Whatever was converted
        // before a bad position is therefore in the buffer and must be appended before the error
        // is looked at.
        size_t rc = iconv(cd, const_cast<char**>(&in), &left, &dst, &room);
        out.append(buffer, static_cast<size_t>(dst - buffer));
        if (rc != static_cast<size_t>(-1)) continue;
        // The buffer is full but the input is fine: the next round goes on from the advanced
        // position with an empty buffer.
        if (errno == E2BIG) continue;
        // EILSEQ (invalid or unconvertible) or EINVAL (incomplete at the end).
        size_t skip = bad(in, left, out, codePage);
        // Clamped so that the unsigned count left cannot wrap below zero and keep the loop running
        // past the input.
        if (skip > left) skip = left;
        in += skip;
        left -= skip;
        // Puts the converter back in its initial state, so the bytes after the skipped ones are
        // not read as a continuation of the failed sequence.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    // Flush any shift state.
    char* dst = buffer;
    size_t room = sizeof buffer;
    iconv(cd, nullptr, nullptr, &dst, &room);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    return out;
}

// Low byte first, to match the UTF-16LE that iconv writes into the same output string.
void AppendUnit(std::string& out, char16_t u) {
    out.push_back(static_cast<char>(u & 0xFF));
    out.push_back(static_cast<char>(u >> 8));
}

// Undecodable byte of a code page: the bytes that Windows-1252 leaves
// undefined map to the control characters of the same number (as Windows
// does, so they survive a round trip); anything else becomes U+FFFD.
size_t BadAnsiToUtf16(const char* in, size_t, std::string& out, int codePage) {
    unsigned char b = static_cast<unsigned char>(*in);
    if (codePage == 1252 && (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D))
        AppendUnit(out, b);
    else
        AppendUnit(out, 0xFFFD);
    return 1;
}

// Unconvertible UTF-16 unit: '?' (the inverse of the mapping above for 1252).
size_t BadUtf16ToAnsi(const char* in, size_t left, std::string& out, int codePage) {
    // A trailing half unit cannot be read as a char16_t; it becomes one '?' and the rest of the
    // input is consumed.
    if (left < 2) {
        out.push_back('?');
        return left;
    }
    char16_t u = static_cast<char16_t>(static_cast<unsigned char>(in[0]) |
                                       (static_cast<unsigned char>(in[1]) << 8));
    if (codePage == 1252 && (u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D)) {
        out.push_back(static_cast<char>(u));
        return 2;
    }
    out.push_back('?');
    if (u >= 0xD800 && u <= 0xDBFF && left >= 4) {
        char16_t next = static_cast<char16_t>(static_cast<unsigned char>(in[2]) |
                                              (static_cast<unsigned char>(in[3]) << 8));
        if (next >= 0xDC00 && next <= 0xDFFF) return 4;  // one character, one '?'
    }
    return 2;
}

// Unconvertible UTF-16 unit towards UTF-8: U+FFFD.
size_t BadUtf16ToUtf8(const char*, size_t left, std::string& out, int) {
    out += "\xEF\xBF\xBD";
    return left < 2 ? left : 2;
}

bool IsAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

bool IsAscii(std::u16string_view s) {
    for (char16_t c : s)
        if (c >= 0x80) return false;
    return true;
}

// Copies with memcpy rather than casting the pointer, which avoids alignment and aliasing trouble.
// An odd last byte would be dropped by the division.
std::u16string BytesToWide(const std::string& bytes) {
    std::u16string w(bytes.size() / 2, u'\0');
    if (!w.empty()) std::memcpy(w.data(), bytes.data(), w.size() * 2);
    return w;
}

// A view of the caller's memory, not a copy: the wide text must outlive its use. The size is in
// bytes, as iconv counts.
std::string_view WideBytes(std::u16string_view w) {
    return {reinterpret_cast<const char*>(w.data()), w.size() * 2};
}

// ---- Case mapping of the Unicode letters that single-byte code pages hold.

char32_t UpperOf(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c < 0xB5) return c;
    if (c == 0xB5) return 0x39C;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    // Upper and lower case alternate here, with the capital on the even number: 0x101 gives 0x100.
    // From 0x139 to 0x148 and from 0x179 to 0x17E the capital is odd instead, so 0x13A gives
    // 0x139.
    if (c >= 0x100 && c <= 0x137) return (c & 1) ? c - 1 : c;
    if (c >= 0x139 && c <= 0x148) return (c & 1) ? c : c - 1;
    if (c >= 0x14A && c <= 0x177) return (c & 1) ? c - 1 : c;
    if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c : c - 1;
    if (c == 0x192) return 0x191;
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 37;
    // Final sigma shares its capital with the ordinary sigma, so going up and down again does not
    // restore it: 0x3C2 becomes 0x3A3, and LowerOf turns that into 0x3C3.
    if (c == 0x3C2) return 0x3A3;
    if ((c >= 0x3B1 && c <= 0x3C1) || (c >= 0x3C3 && c <= 0x3CB)) return c - 32;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 63;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    if (c >= 0x490 && c <= 0x4BF) return (c & 1) ? c - 1 : c;
    return c;
}

// Not an exact inverse of UpperOf. The micro sign 0xB5 goes up to 0x39C, which comes down to
// 0x3BC.
char32_t LowerOf(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0xC0) return c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x137) return (c & 1) ? c : c + 1;
    if (c >= 0x139 && c <= 0x148) return (c & 1) ? c + 1 : c;
    if (c >= 0x14A && c <= 0x177) return (c & 1) ? c : c + 1;
    if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c + 1 : c;
    if (c == 0x191) return 0x192;
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 37;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 63;
    if ((c >= 0x391 && c <= 0x3A1) || (c >= 0x3A3 && c <= 0x3AB)) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0x490 && c <= 0x4BF) return (c & 1) ? c : c + 1;
    return c;
}

// Byte-to-byte case tables of one single-byte code page.
struct CaseTable {
    unsigned char upper[256];
    unsigned char lower[256];
};

// The code point of one byte, or 0xFFFFFFFF when the byte is undefined.
char32_t ByteToCodePoint(unsigned char b, const std::string& name) {
    if (b < 0x80) return b;
    iconv_t cd = Cache().Get(name, kUtf32);
    if (cd == reinterpret_cast<iconv_t>(-1)) return 0xFFFFFFFF;
    char in[1] = {static_cast<char>(b)};
    char out[8];
    char* src = in;
    size_t left = 1;
    char* dst = out;
    size_t room = sizeof out;
    // Exactly four bytes means exactly one code point. The buffer has room for two, so a byte that
    // expands to more is noticed and treated as undefined.
    if (iconv(cd, &src, &left, &dst, &room) == static_cast<size_t>(-1) || dst - out != 4)
        return 0xFFFFFFFF;
    return static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8) |
           (static_cast<unsigned char>(out[2]) << 16) |
           (static_cast<char32_t>(static_cast<unsigned char>(out[3])) << 24);
}

// The single byte of a code point in the code page, or -1.
int CodePointToByte(char32_t c, const std::string& name) {
    if (c < 0x80) return static_cast<int>(c);
    iconv_t cd = Cache().Get(kUtf32, name);
    if (cd == reinterpret_cast<iconv_t>(-1)) return -1;
    char in[4] = {static_cast<char>(c & 0xFF), static_cast<char>((c >> 8) & 0xFF),
                  static_cast<char>((c >> 16) & 0xFF), static_cast<char>(c >> 24)};
    char out[8];
    char* src = in;
    size_t left = 4;
    char* dst = out;
    size_t room = sizeof out;
    // Only a single-byte result fits a CaseTable entry; a character the page lacks also ends here
    // as -1.
    if (iconv(cd, &src, &left, &dst, &room) == static_cast<size_t>(-1) || dst - out != 1)
        return -1;
    return static_cast<unsigned char>(out[0]);
}

std::unique_ptr<CaseTable> BuildCaseTable(int codePage) {
    auto t = std::make_unique<CaseTable>();
    // Starts from identity, so a byte that is undefined, has no case or lacks a counterpart in the
    // page maps to itself.
    for (int b = 0; b < 256; ++b) t->upper[b] = t->lower[b] = static_cast<unsigned char>(b);
    for (int b = 'a'; b <= 'z'; ++b) {
        t->upper[b] = static_cast<unsigned char>(b - 32);
        t->lower[b - 32] = static_cast<unsigned char>(b);
    }
    if (IsMultiByte(codePage)) return t;  // ASCII only byte by byte
    const std::string name = IconvName(codePage);
    for (int b = 0x80; b < 256; ++b) {
        char32_t c = ByteToCodePoint(static_cast<unsigned char>(b), name);
        if (c == 0xFFFFFFFF) continue;
        // In page 1252, byte 0xFF is U+00FF, its capital is U+0178, and that is byte 0x9F, so
        // upper[0xFF] becomes 0x9F. Byte 0xB5 has the capital U+039C, which 1252 does not hold, so
        // it keeps its identity entry.
        char32_t u = UpperOf(c), l = LowerOf(c);
        if (u != c) {
            int ub = CodePointToByte(u, name);
            if (ub >= 0) t->upper[b] = static_cast<unsigned char>(ub);
        }
        if (l != c) {
            int lb = CodePointToByte(l, name);
            if (lb >= 0) t->lower[b] = static_cast<unsigned char>(lb);
        }
    }
    return t;
}

// The case table of a code page; built once, never freed.
const CaseTable& TableFor(int codePage) {
    // Resolved first, so unknown pages share the 1252 table instead of each building one.
    codePage = Usable(codePage);
    thread_local int cachedPage = 0;
    thread_local const CaseTable* cached = nullptr;
    if (cached && cachedPage == codePage) return *cached;
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<CaseTable>> tables;
    // Held while the table is built, so two threads cannot build the same page twice. The table
    // lives on the heap, so the pointers cached by threads stay valid when the map gains entries.
    std::lock_guard<std::mutex> lock(mutex);
    auto& slot = tables[codePage];
    if (!slot) slot = BuildCaseTable(codePage);
    cached = slot.get();
    cachedPage = codePage;
    return *cached;
}

// Case change of UTF-16 text (BMP letters; surrogates untouched).
std::u16string MapWide(std::u16string_view w, bool upper) {
    std::u16string r(w);
    for (char16_t& c : r)
        if (c < 0xD800 || c > 0xDFFF)
            c = static_cast<char16_t>(upper ? UpperOf(c) : LowerOf(c));
    return r;
}

std::string MapCase(std::string_view s, bool upper) {
    int cp = Usable(AnsiCodePage());
    // Trail bytes in a page such as 932 can fall in 'a'..'z', and mapping them singly would change
    // the character. Pure ASCII text has no such bytes and takes the table below.
    if (IsMultiByte(cp) && !IsAscii(s))
        return WideToAnsi(MapWide(AnsiToWide(s, cp), upper), cp);
    const CaseTable& t = TableFor(cp);
    const unsigned char* map = upper ? t.upper : t.lower;
    std::string r(s);
    for (char& c : r) c = static_cast<char>(map[static_cast<unsigned char>(c)]);
    return r;
}

int Sign(int v) { return (v > 0) - (v < 0); }

int CompareBytes(std::string_view a, std::string_view b) {
    int c = a.compare(b);  // char_traits<char> compares as unsigned char
    // compare may return any positive or negative number; callers get exactly -1, 0 or 1.
    return Sign(c);
}

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

}  // namespace

int AnsiCodePage() { return gAnsiCodePage.load(std::memory_order_relaxed); }
void SetAnsiCodePage(int codePage) { gAnsiCodePage.store(codePage, std::memory_order_relaxed); }

bool IsValidCodePage(int codePage) { return Usable(codePage) == codePage; }

std::u16string AnsiToWide(std::string_view ansi) { return AnsiToWide(ansi, AnsiCodePage()); }

std::u16string AnsiToWide(std::string_view ansi, int codePage) {
    // The ASCII test is what makes plain widening correct: where char is signed, a byte such as
    // 0xE9 would be extended to 0xFFE9. Empty input counts as ASCII and gives an empty result.
    if (IsAscii(ansi)) return std::u16string(ansi.begin(), ansi.end());
    codePage = Usable(codePage);
    return BytesToWide(Convert(IconvName(codePage), kUtf16, ansi, BadAnsiToUtf16, codePage));
}

std::string WideToAnsi(std::u16string_view wide) { return WideToAnsi(wide, AnsiCodePage()); }

std::string WideToAnsi(std::u16string_view wide, int codePage) {
    if (IsAscii(wide)) return std::string(wide.begin(), wide.end());
    codePage = Usable(codePage);
    return Convert(kUtf16, IconvName(codePage), WideBytes(wide), BadUtf16ToAnsi, codePage);
}

std::u16string Utf8ToWide(std::string_view utf8) { return AnsiToWide(utf8, kUtf8CodePage); }

std::string WideToUtf8(std::u16string_view wide) {
    if (IsAscii(wide)) return std::string(wide.begin(), wide.end());
    return Convert(kUtf16, "UTF-8", WideBytes(wide), BadUtf16ToUtf8, kUtf8CodePage);
}

std::string AnsiToUtf8(std::string_view ansi) { return AnsiToUtf8(ansi, AnsiCodePage()); }

std::string AnsiToUtf8(std::string_view ansi, int codePage) {
    if (IsAscii(ansi)) return std::string(ansi);
    // Goes through UTF-16 so that undefined bytes get the same treatment as in AnsiToWide: in
    // 1252, byte 0x81 becomes U+0081 and then C2 81.
    return WideToUtf8(AnsiToWide(ansi, codePage));
}

std::string Utf8ToAnsi(std::string_view utf8) { return Utf8ToAnsi(utf8, AnsiCodePage()); }

std::string Utf8ToAnsi(std::string_view utf8, int codePage) {
    if (IsAscii(utf8)) return std::string(utf8);
    // The euro sign E2 82 AC becomes U+20AC and then byte 0x80 in page 1252. Characters the target
    // page lacks come out as '?'.
    return WideToAnsi(Utf8ToWide(utf8), codePage);
}

std::string UpperCase(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = AsciiUpper(c);
    return r;
}

std::string LowerCase(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = AsciiLower(c);
    return r;
}

int CompareStr(std::string_view a, std::string_view b) { return CompareBytes(a, b); }

// Folds ASCII only, and to upper case, which fixes where the signs between 'Z' and 'a' sort: '_'
// (0x5F) comes after "a", folded to 0x41. AnsiCompareText folds to lower case and puts '_' before
// "a", so data sorted with one must not be searched with the other.
int CompareText(std::string_view a, std::string_view b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(AsciiUpper(a[i]));
        unsigned char y = static_cast<unsigned char>(AsciiUpper(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareText(a, b) == 0;
}

std::string AnsiUpperCase(std::string_view s) { return MapCase(s, true); }
std::string AnsiLowerCase(std::string_view s) { return MapCase(s, false); }

int AnsiCompareText(std::string_view a, std::string_view b) {
    int cp = Usable(AnsiCodePage());
    // Non-ASCII text in a multi-byte page is lowered as a whole and then compared by bytes. In
    // both branches the order is that of byte values, not of a language's alphabet.
    if (IsMultiByte(cp) && (!IsAscii(a) || !IsAscii(b)))
        return CompareBytes(AnsiLowerCase(a), AnsiLowerCase(b));
    const unsigned char* lower = TableFor(cp).lower;
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = lower[static_cast<unsigned char>(a[i])];
        unsigned char y = lower[static_cast<unsigned char>(b[i])];
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int AnsiCompareStr(std::string_view a, std::string_view b) {
    int c = AnsiCompareText(a, b);
    // Case only breaks ties: "a" against "A" is equal without case, then 0x61 against 0x41 gives
    // 1. Zero therefore means identical bytes.
    return c != 0 ? c : CompareBytes(a, b);
}

bool AnsiSameText(std::string_view a, std::string_view b) { return AnsiCompareText(a, b) == 0; }

// Takes a single byte, so in a multi-byte page only ASCII letters change.
char AnsiUpperChar(char c) {
    return static_cast<char>(TableFor(AnsiCodePage()).upper[static_cast<unsigned char>(c)]);
}

char AnsiLowerChar(char c) {
    return static_cast<char>(TableFor(AnsiCodePage()).lower[static_cast<unsigned char>(c)]);
}

std::string Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

// Strips control characters as well as blanks. The cast keeps bytes from 0x80 up from counting as
// negative and being trimmed.
std::string TrimLeft(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) <= ' ') ++i;
    return std::string(s.substr(i));
}

std::string TrimRight(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && static_cast<unsigned char>(s[n - 1]) <= ' ') --n;
    return std::string(s.substr(0, n));
}

// Positions count from 1 and 0 means not found: "b" in "abc" gives 2. An empty sub also gives 0,
// although find would match it at the start.
size_t Pos(std::string_view sub, std::string_view s) {
    if (sub.empty()) return 0;
    size_t p = s.find(sub);
    return p == std::string_view::npos ? 0 : p + 1;
}

bool StartsText(std::string_view prefix, std::string_view s) {
    return s.size() >= prefix.size() && SameText(s.substr(0, prefix.size()), prefix);
}

bool EndsText(std::string_view suffix, std::string_view s) {
    // The size test must come first; otherwise the subtraction would wrap and substr would throw.
    // An empty suffix matches any string.
    return s.size() >= suffix.size() && SameText(s.substr(s.size() - suffix.size()), suffix);
}

std::string StringReplace(std::string_view s, std::string_view from, std::string_view to,
                          int flags) {
    // An empty pattern would match without advancing start, and replacing all would never end.
    if (from.empty()) return std::string(s);
    const bool all = (flags & rfReplaceAll) != 0;
    std::string hay, needle;
    std::string_view h = s, n = from;
    if (flags & rfIgnoreCase) {
        hay = AnsiUpperCase(s);
        needle = AnsiUpperCase(from);
        // Offsets found in h are used to cut s, so the upper-cased copies serve only if their
        // lengths are unchanged. With UTF-8, one invalid byte becomes the three bytes of U+FFFD;
        // the search then runs on the original strings, with case.
        if (hay.size() == s.size() && needle.size() == from.size()) {
            h = hay;
            n = needle;
        }
    }
    std::string out;
    size_t start = 0;
    while (true) {
        size_t p = h.find(n, start);
        if (p == std::string_view::npos) break;
        out.append(s.substr(start, p - start));
        out.append(to);
        // Continues after the match in the source, so inserted text is not searched again:
        // replacing all "aa" in "aaa" with "b" gives "ba".
        start = p + n.size();
        if (!all) break;
    }
    out.append(s.substr(start));
    return out;
}

std::string StringOfChar(char c, size_t count) { return std::string(count, c); }

std::string QuotedStr(std::string_view s) {
    std::string r;
    r.reserve(s.size() + 2);
    r.push_back('\'');
    for (char c : s) {
        r.push_back(c);
        // An embedded quote is doubled, so it's becomes 'it''s'. Empty input gives just the two
        // outer quotes.
        if (c == '\'') r.push_back('\'');
    }
    r.push_back('\'');
    return r;
}

}  // namespace zrv::rtl
