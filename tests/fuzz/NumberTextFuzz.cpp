// Number texts: StrToFloat, StrToInt and Format directives on any text.
// A number read is finite and comes back from its own text (FloatToStr
// keeps 15 significant digits, IntToStr every digit); the Try readers
// agree with the raising ones; a Format pattern from outside gives a text
// or raises EConvertError, and never writes NaN or infinity for finite
// arguments.
#include <cstring>

#include "FuzzSupport.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"

using namespace zrv;

namespace {

void Floats(const std::string& text) {
    rtl::Extended value = 0;
    const bool read = fuzz::Guarded([&] { value = rtl::StrToFloat(text); }, "StrToFloat");
    rtl::Extended tried = 0;
    ZRV_FUZZ_CHECK(rtl::TryStrToFloat(text, tried) == read, text);
    if (!read) return;
    ZRV_FUZZ_CHECK(tried == value, text);
    fuzz::CheckFinite(value, text);
    const std::string written = rtl::FloatToStr(value);
    ZRV_FUZZ_CHECK(!fuzz::HoldsNonFiniteWord(written), written);
    rtl::Extended back = 0;
    ZRV_FUZZ_CHECK(rtl::TryStrToFloat(written, back), text + " -> " + written);
    // 15 significant digits; values far below the smallest normal number
    // hold fewer digits themselves.
    if (std::fabs(value) > 1e-4900L)
        ZRV_FUZZ_CHECK(std::fabs(back - value) <= 1e-14L * std::fabs(value), text + " -> " + written);
}

void Integers(const std::string& text) {
    int32_t value = 0;
    const bool read = fuzz::Guarded([&] { value = rtl::StrToInt(text); }, "StrToInt");
    int32_t tried = 0;
    ZRV_FUZZ_CHECK(rtl::TryStrToInt(text, tried) == read, text);
    if (read) {
        ZRV_FUZZ_CHECK(tried == value, text);
        ZRV_FUZZ_CHECK(rtl::StrToInt(rtl::IntToStr(value)) == value, text);
        ZRV_FUZZ_CHECK(rtl::StrToInt("$" + rtl::IntToHex(value, 1)) == value || value < 0, text);
    }
    int64_t wide = 0;
    if (fuzz::Guarded([&] { wide = rtl::StrToInt64(text); }, "StrToInt64"))
        ZRV_FUZZ_CHECK(rtl::StrToInt64(rtl::IntToStr(wide)) == wide, text);
}

// Format writes a NaN or infinity as "NAN", "INF" or "-INF"; a pattern
// without those capitals cannot spell them out of finite arguments.
bool WritesNonFinite(const std::string& out, const std::string& pattern) {
    if (pattern.find_first_of("NAIF") != std::string::npos) return false;
    return out.find("NAN") != std::string::npos || out.find("INF") != std::string::npos;
}

void Patterns(const std::string& pattern) {
    std::string out;
    const double values[] = {2.5, -1e-5, 1.23456789012346e15, 0.0, 99.7};
    for (double v : values) {
        if (fuzz::Guarded([&] { out = rtl::Format(pattern, v, 42, std::string("abc"), v); }, "Format"))
            ZRV_FUZZ_CHECK(!WritesNonFinite(out, pattern), pattern);
        if (fuzz::Guarded([&] { out = rtl::FormatFloat(pattern, v); }, "FormatFloat"))
            ZRV_FUZZ_CHECK(!WritesNonFinite(out, pattern), pattern);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Floats(text);
    Integers(text);
    if (text.size() <= 512) Patterns(text);
    // Any finite double written in each directive.
    if (size >= sizeof(double)) {
        double v;
        std::memcpy(&v, data, sizeof v);
        if (std::isfinite(v)) {
            for (const char* p : {"%g", "%e", "%f", "%n", "%.18g", "%.0f", "%m", "%.2e"}) {
                std::string out;
                ZRV_FUZZ_CHECK(fuzz::Guarded([&] { out = rtl::Format(p, v); }, p), p);
                ZRV_FUZZ_CHECK(!fuzz::HoldsNonFiniteWord(out), out);
            }
            const std::string written = rtl::FloatToStr(v);
            ZRV_FUZZ_CHECK(!fuzz::HoldsNonFiniteWord(written), written);
        }
    }
    return 0;
}
