/*
 * Converts numbers to text and text to numbers. Floating output goes through a Decimal: ToDecimal
 * extracts 18 digits, RoundTo cuts them to what the layout shows, and a layout function writes
 * them; FormatFloat does the same under a pattern of up to three sections. Parsing checks the
 * grammar first and reports failure as a bool, which the public functions turn into an exception,
 * a default or false. The two separators are process-wide and are read at call time, except where
 * the caller passes a decimal separator.
 */
#include "platform/rtl/NumberText.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <locale.h>

#include "platform/rtl/Exceptions.h"

namespace zrv::rtl {

namespace {

// Each separator is atomic by itself, but the pair is not: a thread that changes both can be
// observed by another between the two stores.
std::atomic<char> gDecimalSeparator{'.'};
std::atomic<char> gThousandSeparator{','};

constexpr int kMaxDigits = 18;         // significant digits an Extended carries
constexpr int kFormatFloatDigits = 15; // FormatFloat's precision in fixed layout

// A decimal value: 0.d1 d2 ... dn x 10^exponent, digits without trailing
// zeros; no digits means zero.
struct Decimal {
    // 123.45 is held as digits "12345" with exponent 3, and 0.00123 as "123" with exponent -2. A
    // positive exponent is thus the number of integer digits. After rounding, characters past
    // count may be stale, so readers must stop at count or use DigitAt.
    bool negative = false;
    int exponent = 0;
    int count = 0;
    char digits[kMaxDigits + 2] = {};
};

// Stage one: the value to 18 significant digits, rounded to nearest.
Decimal ToDecimal(Extended value) {
    // The value must be finite, which callers ensure by trying AppendSpecial first. Zero, negative
    // zero included, returns the empty Decimal with no sign.
    Decimal d;
    if (value == 0) return d;
    d.negative = std::signbit(value);
    char buf[64];
    // A value that a Double holds exactly has the same digits as that
    // Double, and the Double's exact conversion is much the quicker.
    const Extended magnitude = std::fabs(value);
    const double asDouble = static_cast<double>(magnitude);
    auto r = static_cast<Extended>(asDouble) == magnitude
                 ? std::to_chars(buf, buf + sizeof buf, asDouble, std::chars_format::scientific,
                                 kMaxDigits - 1)
                 : std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                                 kMaxDigits - 1);
    *r.ptr = '\0';
    // buf is "d.ddddddddddddddddde+XX"
    d.digits[0] = buf[0];
    // Starts at buf + 2 to skip the point, which to_chars writes as '.' whatever the locale.
    std::memcpy(d.digits + 1, buf + 2, kMaxDigits - 1);
    d.count = kMaxDigits;
    // The exponent after "e" and its sign.
    const char* e = buf + 2 + kMaxDigits;
    int exp10 = 0;
    // from_chars accepts a leading '-' but not a '+', so the plus is stepped over.
    std::from_chars(e + (*e == '+' ? 1 : 0), r.ptr, exp10);
    // Moves the point in front of the first digit: 1.2345e+02 becomes 0.12345 x 10^3.
    d.exponent = exp10 + 1;
    while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
    return d;
}

// Stage two: keep at most `keep` significant digits, rounding half away
// from zero. A result of zero loses its sign.
void RoundTo(Decimal& d, int keep) {
    // keep may be zero or negative when the last wanted decimal lies at or before the first digit.
    // With keep 0 the first digit alone decides: 0.6 to no decimals becomes 1, and 0.4 becomes
    // zero. With a negative keep the value is less than half a unit, as 0.05 to no decimals, and
    // becomes zero.
    if (d.count == 0 || keep >= d.count) return;
    if (keep < 0) {
        d = Decimal{};
        return;
    }
    bool up = d.digits[keep] >= '5';
    d.count = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') --i;
        // All kept digits were nines, so the carry makes a new leading digit: 9.996 to three
        // digits becomes "1" with exponent 2, that is 10. Callers must therefore read the exponent
        // after rounding.
        if (i < 0) {
            d.digits[0] = '1';
            d.count = 1;
            ++d.exponent;
        } else {
            ++d.digits[i];
            // The nines after position i have turned to zeros and are dropped: 1.996 to three
            // digits is stored as just "2".
            d.count = i + 1;
        }
    }
    while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
    // Clearing the whole value also removes the sign, so -0.001 to two decimals prints "0.00" and
    // not "-0.00".
    if (d.count == 0) d = Decimal{};
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The digit at index i (0 = first significant digit), '0' outside.
char DigitAt(const Decimal& d, int i) { return (i >= 0 && i < d.count) ? d.digits[i] : '0'; }

// minDigits pads with zeros but never cuts: -7 with 3 gives "-007", and 8 without alwaysSign gives
// "008".
void AppendExponent(std::string& out, int e, bool alwaysSign, int minDigits) {
    if (e < 0) out.push_back('-');
    else if (alwaysSign) out.push_back('+');
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, e < 0 ? -e : e);
    int len = static_cast<int>(r.ptr - buf);
    for (int i = len; i < minDigits; ++i) out.push_back('0');
    out.append(buf, static_cast<size_t>(len));
}

// Integer part of d (exponent digits), with thousand separators when given.
void AppendIntegerPart(std::string& out, const Decimal& d, char thousands) {
    if (d.exponent <= 0) {
        out.push_back('0');
        return;
    }
    // Runs to the exponent, not to count, so 1200, stored as "12" with exponent 4, gets its zeros
    // back.
    for (int i = 0; i < d.exponent; ++i) {
        out.push_back(DigitAt(d, i));
        // Digits still to come decide the grouping, so groups are counted from the units: 1234567
        // gives "1,234,567".
        int left = d.exponent - 1 - i;
        if (thousands != 0 && left > 0 && left % 3 == 0) out.push_back(thousands);
    }
}

// Returns true when it wrote the text, and the caller must then stop, since the digit code cannot
// handle NaN or infinity.
bool AppendSpecial(std::string& out, Extended value) {
    if (std::isnan(value)) {
        out += "NAN";
        return true;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-INF" : "INF";
        return true;
    }
    return false;
}

// General layout of a rounded decimal: plain digits unless the value has
// more integer digits than the precision or is below 0.0001.
std::string GeneralText(const Decimal& d, int precision, int expDigits, char sep) {
    std::string out;
    if (d.count == 0) return "0";
    if (d.negative) out.push_back('-');
    // An exponent of -3 is the last plain one: 0.0001 stays "0.0001", while 0.00001 has exponent
    // -4 and becomes "1E-5".
    if (d.exponent > precision || d.exponent < -3) {
        out.push_back(d.digits[0]);
        if (d.count > 1) {
            out.push_back(sep);
            out.append(d.digits + 1, static_cast<size_t>(d.count - 1));
        }
        out.push_back('E');
        // One digit now stands before the point, so the shown exponent is one less than the stored
        // one.
        AppendExponent(out, d.exponent - 1, false, expDigits);
        return out;
    }
    AppendIntegerPart(out, d, 0);
    if (d.count > d.exponent) {
        out.push_back(sep);
        // Zeros between the point and the first digit: 0.00123 has exponent -2 and needs two
        // before "123".
        for (int i = d.exponent; i < 0; ++i) out.push_back('0');
        int from = d.exponent > 0 ? d.exponent : 0;
        out.append(d.digits + from, static_cast<size_t>(d.count - from));
    }
    return out;
}

std::string ExponentText(const Decimal& d, int precision, int expDigits, char sep) {
    std::string out;
    if (d.negative) out.push_back('-');
    out.push_back(DigitAt(d, 0));
    if (precision > 1) {
        out.push_back(sep);
        // Unlike the general layout, this one fills up with zeros to the full precision: 1.5 with
        // precision 4 starts "1.500".
        for (int i = 1; i < precision; ++i) out.push_back(DigitAt(d, i));
    }
    out.push_back('E');
    // Zero is stored with exponent 0, which would otherwise show as -1.
    AppendExponent(out, d.count == 0 ? 0 : d.exponent - 1, true, expDigits);
    return out;
}

std::string FixedText(const Decimal& d, int decimals, char sep, char thousands) {
    std::string out;
    if (d.negative) out.push_back('-');
    AppendIntegerPart(out, d, thousands);
    if (decimals > 0) {
        out.push_back(sep);
        // The first decimal sits at index exponent, and DigitAt gives '0' for a negative index:
        // 0.05 has exponent -1, so indexes -1 and 0 yield "05".
        for (int i = 0; i < decimals; ++i) out.push_back(DigitAt(d, d.exponent + i));
    }
    return out;
}

}  // namespace

char DecimalSeparator() { return gDecimalSeparator.load(std::memory_order_relaxed); }
void SetDecimalSeparator(char c) { gDecimalSeparator.store(c, std::memory_order_relaxed); }
char ThousandSeparator() { return gThousandSeparator.load(std::memory_order_relaxed); }
void SetThousandSeparator(char c) { gThousandSeparator.store(c, std::memory_order_relaxed); }

std::string FloatToStr(Extended value) { return FloatToStr(value, DecimalSeparator()); }

std::string FloatToStr(Extended value, char decimalSeparator) {
    // With 0 as minimum exponent digits the exponent is not padded, as in "1E20".
    return FloatToStrF(value, FloatFormat::General, 15, 0, decimalSeparator);
}

std::string FloatToStrF(Extended value, FloatFormat format, int precision, int digits) {
    return FloatToStrF(value, format, precision, digits, DecimalSeparator());
}

std::string FloatToStrF(Extended value, FloatFormat format, int precision, int digits,
                        char decimalSeparator) {
    std::string special;
    // Must come before ToDecimal, which needs a finite value.
    if (AppendSpecial(special, value)) return special;
    precision = Clamp(precision, 1, kMaxDigits);
    Decimal d = ToDecimal(value);
    switch (format) {
    case FloatFormat::General:
        RoundTo(d, precision);
        return GeneralText(d, precision, Clamp(digits, 0, 4), decimalSeparator);
    case FloatFormat::Exponent:
        RoundTo(d, precision);
        return ExponentText(d, precision, Clamp(digits, 0, 4), decimalSeparator);
    case FloatFormat::Fixed:
    case FloatFormat::Number:
    case FloatFormat::Currency: {
        digits = Clamp(digits, 0, kMaxDigits);
        // Rounds a copy, because the fallback below must round the original digits; rounding an
        // already rounded value again could change the result.
        Decimal r = d;
        // Integer digits plus decimals give the significant digits to keep: 1234.567 with 2
        // decimals has exponent 4, keeps 6 digits and becomes 1234.57.
        RoundTo(r, std::min(precision, d.exponent + digits));
        // Tested after rounding, since a carry can add a digit: 99.6 with precision 2 and no
        // decimals rounds to 100, has three integer digits and comes out as "1E2".
        if (r.exponent > precision) {  // too many integer digits: general layout
            RoundTo(d, precision);
            return GeneralText(d, precision, 0, decimalSeparator);
        }
        // The thousand separator comes from the shared setting even when the caller passed its own
        // decimal separator; 0 turns grouping off.
        char thousands = format == FloatFormat::Fixed ? 0 : ThousandSeparator();
        return FixedText(r, digits, decimalSeparator, thousands);
    }
    }
    return {};
}

// ---------------------------------------------------------------- FormatFloat

namespace {

// The layout one section of a FormatFloat pattern asks for.
struct SectionLayout {
    int intPlaces = 0;      // digit placeholders before the decimal point
    // "#,##0.00" has four integer placeholders with the first '0' in the last, so minInt is 1;
    // "0000" gives 4.
    int minInt = 0;         // integer digits always shown (from the first '0')
    int fracPlaces = 0;     // digit placeholders after the decimal point
    int minFrac = 0;        // fraction digits always shown (up to the last '0')
    bool thousands = false; // a ',' asks for thousand separators
    bool scientific = false;
    int expDigits = 0;      // '0's after "E+" / "E-"
};

// Splits at ';' outside quotes, at most three sections.
int SplitSections(std::string_view pattern, std::string_view out[3]) {
    int n = 0;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i <= pattern.size(); ++i) {
        // The loop runs one step past the end with a made-up ';', which closes the last section
        // without separate code.
        char c = i < pattern.size() ? pattern[i] : ';';
        if (quote) {
            if (c == quote) quote = 0;
            // At the end of the pattern an unclosed quote falls through, so its section is still
            // stored.
            if (i < pattern.size()) continue;
        } else if (c == '"' || c == '\'') {
            quote = c;
            continue;
        }
        if (c == ';' || i == pattern.size()) {
            if (n < 3) out[n++] = pattern.substr(start, i - start);
            start = i + 1;
        }
    }
    return n;
}

// An 'E' without a sign after it is ordinary text. The caller must keep i inside s.
bool IsExponentAt(std::string_view s, size_t i) {
    return (s[i] == 'E' || s[i] == 'e') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-');
}

// Collects the counts before anything is written, because rounding and the leading digits depend
// on the whole section. It must skip quotes and stop at the exponent just as RenderSection does,
// or the counts would not fit the output.
SectionLayout Analyse(std::string_view s) {
    SectionLayout l;
    bool afterPoint = false;
    int firstZero = -1;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"' || c == '\'') {
            size_t close = s.find(c, i + 1);
            i = close == std::string_view::npos ? s.size() : close;
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                ++l.fracPlaces;
                // The last '0' wins, so a '#' before it also becomes compulsory: "0.0#0#" has 4
                // places, of which 3 are always shown.
                if (c == '0') l.minFrac = l.fracPlaces;
            } else {
                if (c == '0' && firstZero < 0) firstZero = l.intPlaces;
                ++l.intPlaces;
            }
        } else if (c == '.') {
            afterPoint = true;
        } else if (c == ',') {
            // The position of the comma has no effect; its presence turns on grouping for the
            // section.
            l.thousands = true;
        } else if (IsExponentAt(s, i)) {
            l.scientific = true;
            for (i += 2; i < s.size() && s[i] == '0'; ++i) ++l.expDigits;
            if (l.expDigits > 4) l.expDigits = 4;
            break;  // digit placeholders end at the exponent
        }
    }
    if (firstZero >= 0) l.minInt = l.intPlaces - firstZero;
    return l;
}

// Writes one section with an already rounded decimal. `point` is the
// position of the decimal point in the digits (the value's exponent, or the
// integer placeholders in scientific layout); `shownExp` the exponent shown.
std::string RenderSection(std::string_view s, const SectionLayout& l, const Decimal& d,
                          int point, int shownExp, char sep, char thousands) {
    // Scientific layout always shows at least one integer digit ("0E0").
    const int minInt = l.scientific && l.intPlaces > 0 ? std::max(l.minInt, 1) : l.minInt;
    // Without a '0' placeholder a value below one has no integer digits: "#.##" writes 0.5 as
    // ".5".
    const int intDigits = std::max(point > 0 ? point : 0, minInt);
    const int fracAvail = d.count > point ? d.count - point : 0;
    // Optional places show just the digits that exist: 1.5 under "0.00#" gives "1.50", and 2 under
    // "0.###" gives "2".
    const int fracShown = std::max(l.minFrac, std::min(fracAvail, l.fracPlaces));
    auto emitInt = [&](std::string& out, int position) {  // position 0 = units
        // Positions beyond the value's own digits give a negative index, hence '0': 7 under "000"
        // becomes "007".
        out.push_back(DigitAt(d, point - 1 - position));
        if (l.thousands && position > 0 && position % 3 == 0) out.push_back(thousands);
    };
    std::string out;
    int intSeen = 0, fracSeen = 0;
    bool afterPoint = false, intDone = false;
    // Runs once, at the first integer placeholder, the point or the exponent, so no high digit is
    // lost when the value is longer than the pattern: 1234 under "0" writes positions 3 to 1 here
    // and the units at the placeholder. A section with none of these shows its literal text
    // without digits.
    auto flushLeadingInt = [&]() {  // integer digits with no placeholder of their own
        if (intDone) return;
        intDone = true;
        for (int p = intDigits - 1; p >= l.intPlaces; --p) emitInt(out, p);
    };
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"' || c == '\'') {
            size_t close = s.find(c, i + 1);
            size_t end = close == std::string_view::npos ? s.size() : close;
            out.append(s.substr(i + 1, end - i - 1));
            i = end;
        } else if ((c == '0' || c == '#') && !afterPoint) {
            flushLeadingInt();
            // Placeholders are numbered down to the units, so literals between them keep their
            // place: 1234 under "00-00" gives "12-34".
            int position = l.intPlaces - 1 - intSeen++;
            // A position past the shown digits writes nothing: 42 under "#,##0" skips the first
            // two placeholders.
            if (position < intDigits) emitInt(out, position);
        } else if ((c == '0' || c == '#') && afterPoint) {
            if (fracSeen < fracShown) out.push_back(DigitAt(d, point + fracSeen));
            ++fracSeen;
        } else if (c == '.' && !afterPoint) {
            flushLeadingInt();
            afterPoint = true;
            // Without fraction digits the separator is left out too.
            if (fracShown > 0) out.push_back(sep);
        } else if (c == ',') {
            // grouping is placed with the digits
        } else if (l.scientific && IsExponentAt(s, i)) {
            flushLeadingInt();
            out.push_back(c);
            int zeros = 0;
            size_t j = i + 2;
            while (j < s.size() && s[j] == '0') ++j, ++zeros;
            // "E+" shows the sign in both directions, "E-" just for negative exponents. The zeros
            // set a minimum width, capped at 4.
            AppendExponent(out, shownExp, s[i + 1] == '+', std::min(zeros, 4));
            i = j - 1;
            // later placeholders are literal text
            for (++i; i < s.size(); ++i) {
                char t = s[i];
                if (t == '"' || t == '\'') {
                    size_t close = s.find(t, i + 1);
                    size_t end = close == std::string_view::npos ? s.size() : close;
                    out.append(s.substr(i + 1, end - i - 1));
                    i = end;
                } else {
                    out.push_back(t);
                }
            }
            break;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Rounds for a section and writes it; `zero` tells the caller the value
// rounded to zero.
std::string FormatSection(std::string_view s, Extended value, bool withSign, bool& zero) {
    SectionLayout l = Analyse(s);
    Decimal d = ToDecimal(value);
    int point, shownExp = 0;
    if (l.scientific) {
        // The placeholders on both sides of the point set the digits to keep: 12345 under
        // "0.00E+00" keeps 3 and becomes "1.23E+04".
        RoundTo(d, Clamp(l.intPlaces + l.fracPlaces, 1, kMaxDigits));
        point = d.count == 0 ? 0 : l.intPlaces;
        // Uses the exponent after rounding, so a carry moves it up: 9996 under "0.00E+00" gives
        // "1.00E+04".
        shownExp = d.count == 0 ? 0 : d.exponent - l.intPlaces;
    } else {
        // Keeps the digits down to the last fraction place, at most 15. The result may be negative
        // for tiny values, which RoundTo turns into zero.
        RoundTo(d, std::min(kFormatFloatDigits, d.exponent + l.fracPlaces));
        point = d.exponent;
    }
    zero = d.count == 0;
    std::string body =
        RenderSection(s, l, d, point, shownExp, DecimalSeparator(), ThousandSeparator());
    // The sign goes ahead of any literal text: -5 under "(0)" gives "-(5)". A value rounded to
    // zero has already lost it.
    if (withSign && d.negative) body.insert(body.begin(), '-');
    return body;
}

}  // namespace

std::string FormatFloat(std::string_view pattern, Extended value) {
    std::string special;
    if (AppendSpecial(special, value)) return special;
    std::string_view sections[3];
    int n = SplitSections(pattern, sections);
    if (pattern.empty() || n == 0) return FloatToStr(value);
    bool zero = false;
    std::string text;
    // The second section must supply its own mark for negative values, so it gets the magnitude
    // and no sign: -5 under "0;(0)" gives "(5)". If it is empty, the first section is used with a
    // minus.
    if (value < 0 && n >= 2 && !sections[1].empty()) {
        text = FormatSection(sections[1], -value, false, zero);
    } else if (value == 0 && n >= 3 && !sections[2].empty()) {
        return FormatSection(sections[2], 0, false, zero);
    } else {
        text = FormatSection(sections[0], value, true, zero);
    }
    // Whether a value rounds to zero is known only after formatting, so the text is then replaced
    // by the zero section: 0.01 under "0.0;-0.0;none" gives "none".
    if (zero && value != 0 && n >= 3 && !sections[2].empty())
        return FormatSection(sections[2], 0, false, zero);
    return text;
}

// ------------------------------------------------------------------ parsing

namespace {

locale_t CLocale() {
    // Created once on first use and kept for the life of the process. Plain strtold would follow
    // the process locale and might not accept the '.' that ParseFloat writes.
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the grammar and parses a sanitised copy in the "C" locale.
bool ParseFloat(std::string_view t, char sep, Extended& value) {
    // Trims blanks only; a tab makes the text invalid.
    size_t i = 0, n = t.size();
    while (i < n && t[i] == ' ') ++i;
    while (n > i && t[n - 1] == ' ') --n;
    std::string clean;
    clean.reserve(n - i + 1);
    if (i < n && (t[i] == '+' || t[i] == '-')) clean.push_back(t[i++]);
    int mantissaDigits = 0;
    for (; i < n && IsDigit(t[i]); ++i, ++mantissaDigits) clean.push_back(t[i]);
    if (i < n && t[i] == sep) {
        // The copy always uses '.', whatever sep is. With sep ',' the text "1,5" is read as 1.5
        // and "1.5" is refused.
        clean.push_back('.');
        for (++i; i < n && IsDigit(t[i]); ++i, ++mantissaDigits) clean.push_back(t[i]);
    }
    // Digits on either side of the separator are enough, so "5." and ".5" pass while "." and "-"
    // fail.
    if (mantissaDigits == 0) return false;
    if (i < n && (t[i] == 'E' || t[i] == 'e')) {
        clean.push_back('e');
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) clean.push_back(t[i++]);
        int expDigits = 0;
        for (; i < n && IsDigit(t[i]); ++i, ++expDigits) clean.push_back(t[i]);
        if (expDigits == 0) return false;
    }
    // Anything left over fails, including thousand separators. Forms that strtold itself would
    // take, such as "inf" or "0x10", therefore never reach it.
    if (i != n) return false;
    errno = 0;
    char* end = nullptr;
    long double v = strtold_l(clean.c_str(), &end, CLocale());
    if (end != clean.c_str() + clean.size()) return false;
    // Overflow comes back as infinity and is refused; a value too small to represent comes back as
    // zero or nearly so and is accepted.
    if (std::isinf(v) || std::isnan(v)) return false;  // out of range
    // Written on success only, so callers can rely on their own initial value after a failure.
    value = v;
    return true;
}

[[noreturn]] void RaiseBadFloat(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

[[noreturn]] void RaiseBadInt(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Parses into [min, max]; hex digits may fill all `bits` (two's complement).
bool ParseInt(std::string_view t, int bits, int64_t& value) {
    // Only leading blanks are skipped here: "12 " is refused, although ParseFloat accepts trailing
    // blanks.
    size_t i = 0, n = t.size();
    while (i < n && t[i] == ' ') ++i;
    bool negative = false;
    // The sign comes before the base prefix, so "-$10" is -16.
    if (i < n && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    bool hex = false;
    if (i < n && t[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < n && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
        hex = true;
        i += 2;
    } else if (i < n && (t[i] == 'x' || t[i] == 'X')) {
        hex = true;
        ++i;
    }
    // Rejects empty text, a lone sign and a prefix without digits.
    if (i == n) return false;
    // Shifting a 64-bit one by 64 is undefined, hence the separate case.
    const uint64_t limit = bits == 64 ? ~0ULL : (1ULL << bits) - 1;  // hex
    const uint64_t maxPos = limit >> 1;                              // decimal
    uint64_t acc = 0;
    for (; i < n; ++i) {
        int v = hex ? HexValue(t[i]) : (IsDigit(t[i]) ? t[i] - '0' : -1);
        if (v < 0) return false;
        uint64_t base = hex ? 16 : 10;
        // Tests before multiplying, so acc cannot wrap. For 32 bits, "4294967296" reaches acc
        // 429496729 with v 6; (4294967295 - 6) / 10 is 429496728, so it fails. Decimal text gets
        // its tighter signed limit after the loop.
        if (acc > (limit - static_cast<uint64_t>(v)) / base) return false;
        acc = acc * base + static_cast<uint64_t>(v);
    }
    if (hex) {
        // Hex fills the whole width: $FFFFFFFF is -1 for 32 bits.
        uint64_t u = negative ? (0ULL - acc) & limit : acc;
        // Going through the 32-bit types extends the sign into the int64_t, which a direct cast
        // would not do.
        if (bits == 32) value = static_cast<int32_t>(static_cast<uint32_t>(u));
        else value = static_cast<int64_t>(u);
        return true;
    }
    if (negative) {
        // The negative side reaches one further: -2147483648 is valid for 32 bits, 2147483648 is
        // not.
        if (acc > maxPos + 1) return false;
        // The lowest value is named directly because its magnitude does not fit the signed type at
        // 64 bits.
        value = acc == maxPos + 1 ? (bits == 32 ? INT32_MIN : INT64_MIN)
                                  : -static_cast<int64_t>(acc);
    } else {
        if (acc > maxPos) return false;
        value = static_cast<int64_t>(acc);
    }
    return true;
}

}  // namespace

Extended StrToFloat(std::string_view text) { return StrToFloat(text, DecimalSeparator()); }

Extended StrToFloat(std::string_view text, char decimalSeparator) {
    Extended v = 0;
    if (!ParseFloat(text, decimalSeparator, v)) RaiseBadFloat(text);
    return v;
}

bool TryStrToFloat(std::string_view text, Extended& value) {
    return ParseFloat(text, DecimalSeparator(), value);
}

bool TryStrToFloat(std::string_view text, Extended& value, char decimalSeparator) {
    return ParseFloat(text, decimalSeparator, value);
}

Extended StrToFloatDef(std::string_view text, Extended def) {
    Extended v = 0;
    return ParseFloat(text, DecimalSeparator(), v) ? v : def;
}

// Reads '.' whatever DecimalSeparator is set to, so the result does not depend on the shared
// setting.
Extended StrToFloatDot(std::string_view text) { return StrToFloat(text, '.'); }

bool TryStrToFloatDot(std::string_view text, Extended& value) {
    return ParseFloat(text, '.', value);
}

int32_t StrToInt(std::string_view text) {
    int64_t v = 0;
    if (!ParseInt(text, 32, v)) RaiseBadInt(text);
    // ParseInt has already held v to the 32-bit range, so narrowing loses nothing.
    return static_cast<int32_t>(v);
}

int32_t StrToIntDef(std::string_view text, int32_t def) {
    int64_t v = 0;
    return ParseInt(text, 32, v) ? static_cast<int32_t>(v) : def;
}

bool TryStrToInt(std::string_view text, int32_t& value) {
    int64_t v = 0;
    if (!ParseInt(text, 32, v)) return false;
    value = static_cast<int32_t>(v);
    return true;
}

int64_t StrToInt64(std::string_view text) {
    int64_t v = 0;
    if (!ParseInt(text, 64, v)) RaiseBadInt(text);
    return v;
}

int64_t StrToInt64Def(std::string_view text, int64_t def) {
    int64_t v = 0;
    return ParseInt(text, 64, v) ? v : def;
}

bool TryStrToInt64(std::string_view text, int64_t& value) { return ParseInt(text, 64, value); }

std::string IntToStr(int64_t value) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

// digits is a minimum, capped at 64, and never shortens: 255 with 4 gives "00FF", while -1 with 4
// gives "FFFFFFFF".
std::string IntToHex(int64_t value, int digits) {
    // A negative value of 32-bit range is written as its 32-bit pattern.
    uint64_t u = (value < 0 && value >= INT32_MIN)
                     ? static_cast<uint32_t>(static_cast<int32_t>(value))
                     : static_cast<uint64_t>(value);
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, u, 16);
    std::string s(buf, r.ptr);
    for (char& c : s)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 32);
    if (digits > 64) digits = 64;
    // The comparison is made as int so that a zero or negative digits simply adds no padding.
    if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<size_t>(digits) - s.size(), '0');
    return s;
}

}  // namespace zrv::rtl
