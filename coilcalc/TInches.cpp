/*
 * Converts sizes between inch text and numbers. Both setters convert before they assign, so a
 * conversion that throws leaves the stored text and value in step.
 */
#include "coilcalc/TInches.h"

#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Text.h"

namespace zrv {

namespace {

// The reduced fraction of m 32nds (1 <= m <= 31).
std::string Fraction32(int m) {
    // Tested first, since 16 also divides by 8 and would come out as "2/4".
    if (m == 16) return "1/2";
    if (m % 8 == 0) return rtl::IntToStr(m / 8) + "/4";
    if (m % 4 == 0) return rtl::IntToStr(m / 4) + "/8";
    if (m % 2 == 0) return rtl::IntToStr(m / 2) + "/16";
    return rtl::IntToStr(m) + "/32";
}

}  // namespace

std::string TInches::ToText(Extended value) {
    const int64_t whole = rtl::Trunc(value);
    const Extended fraction = value - whole;
    // A 32nd is 3125 hundred-thousandths: 1.375 leaves 37500, remainder 0, and becomes "1-3/8",
    // while 0.3 leaves a remainder and prints as a decimal. A remainder of 1 still counts as a
    // 32nd.
    const int64_t rest = rtl::IntMod(rtl::Trunc(fraction * 100000), 3125);
    if (rest != 0 && rest != 1) return rtl::FloatToStr(value);
    std::string text = whole != 0 ? rtl::IntToStr(whole) : std::string();
    if (fraction >= 1.0L / 32) {
        if (!text.empty()) text += '-';
        text += Fraction32(static_cast<int>(rtl::Trunc(fraction * 32)));
    }
    return text;
}

TInches::Extended TInches::ToValue(const std::string& text) {
    const size_t dash = rtl::Pos("-", text);
    const size_t slash = rtl::Pos("/", text);
    if (slash > 0) {
        const Extended whole = dash > 0 ? rtl::StrToFloat(text.substr(0, dash - 1)) : 0;
        // Pos counts from 1, so the dash position is already the next index: in "1-3/8" it is 2,
        // where "3" starts. With no dash it is 0, the start of the text.
        const size_t numeratorFrom = dash;  // 0-based index after the dash
        const std::string numerator =
            slash - 1 > numeratorFrom ? text.substr(numeratorFrom, slash - 1 - numeratorFrom)
                                      : std::string();
        const Extended n = rtl::StrToFloat(numerator);
        const Extended d = rtl::StrToFloat(text.substr(slash));
        return rtl::Div(n, d) + whole;
    }
    return text.empty() ? 0 : rtl::StrToFloat(text);
}

void TInches::SetInches(const std::string& text) {
    if (text == inches_) return;
    const Extended value = ToValue(text);
    // The text stays as typed: "2/4" is kept unreduced, and a later SetValue(0.5) returns early
    // without rewriting it.
    inches_ = text;
    value_ = value;
}

void TInches::SetValue(Extended value) {
    if (value == value_) return;
    std::string text = ToText(value);
    value_ = value;
    inches_ = std::move(text);
}

}  // namespace zrv
