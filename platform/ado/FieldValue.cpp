/*
 * Holds a value as a kind tag plus the one member that the kind uses; Float and DateTime share
 * float_. The factories set both, and the As methods switch on the tag to convert.
 * DateTimeToIsoText and TryIsoTextToDateTime are the two directions of the stored date-time text,
 * and AsUtf8 and AsDateTime rely on them.
 */
#include "platform/ado/FieldValue.h"

#include <cmath>
#include <cstdio>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Text.h"

namespace zrv::ado {

FieldValue FieldValue::Integer(int64_t v) {
    FieldValue f;
    f.kind_ = Kind::Integer;
    f.int_ = v;
    return f;
}

FieldValue FieldValue::Float(double v) {
    FieldValue f;
    f.kind_ = Kind::Float;
    f.float_ = v;
    return f;
}

FieldValue FieldValue::Utf8(std::string_view text) {
    FieldValue f;
    f.kind_ = Kind::Text;
    f.text_ = std::string(text);
    return f;
}

FieldValue FieldValue::Ansi(std::string_view text) { return Utf8(rtl::AnsiToUtf8(text)); }

FieldValue FieldValue::DateTime(rtl::TDateTime v) {
    FieldValue f;
    f.kind_ = Kind::DateTime;
    f.float_ = v;
    return f;
}

int64_t FieldValue::AsInteger() const {
    switch (kind_) {
        case Kind::Null: return 0;
        case Kind::Integer: return int_;
        case Kind::Float:
        case Kind::DateTime:
            // The limit lies just below 2^63 (about 9.223e18), beyond which the cast to int64_t is
            // undefined; NaN and infinities are stopped here too.
            if (!std::isfinite(float_) || std::fabs(float_) >= 9.2e18) rtl::RaiseOverflow();
            // So 2.5 gives 2 and 3.5 gives 4. A date-time is rounded as well, not cut to its day:
            // 1.75 gives 2.
            return int64_t(std::nearbyint(float_));  // halves to even, as the original
        case Kind::Text: return rtl::StrToInt64(text_);
    }
    return 0;
}

double FieldValue::AsFloat() const {
    switch (kind_) {
        case Kind::Null: return 0;
        case Kind::Integer: return double(int_);
        case Kind::Float:
        case Kind::DateTime: return float_;
        case Kind::Text: return double(rtl::StrToFloat(rtl::Utf8ToAnsi(text_)));
    }
    return 0;
}

std::string FieldValue::AsUtf8() const {
    switch (kind_) {
        case Kind::Null: return {};
        case Kind::Integer: return rtl::IntToStr(int_);
        case Kind::Float: return rtl::FloatToStr(float_);
        case Kind::DateTime: return DateTimeToIsoText(float_);
        case Kind::Text: return text_;
    }
    return {};
}

std::string FieldValue::AsAnsi() const {
    return kind_ == Kind::Text ? rtl::Utf8ToAnsi(text_) : AsUtf8();
}

rtl::TDateTime FieldValue::AsDateTime() const {
    // Null therefore gives 0, which as a date-time is 1899-12-30.
    if (kind_ != Kind::Text) return AsFloat();
    rtl::TDateTime dt = 0;
    if (!TryIsoTextToDateTime(text_, dt))
        throw rtl::EConvertError("'" + rtl::Utf8ToAnsi(text_) + "' is not a valid date and time");
    return dt;
}

bool FieldValue::operator==(const FieldValue& o) const {
    // Kinds are never converted for comparison: Integer 1 differs from Float 1.0. Two nulls are
    // equal, unlike in SQL.
    if (kind_ != o.kind_) return false;
    switch (kind_) {
        case Kind::Null: return true;
        case Kind::Integer: return int_ == o.int_;
        case Kind::Float:
        case Kind::DateTime: return float_ == o.float_;
        case Kind::Text: return text_ == o.text_;
    }
    return false;
}

// For example, 1.5 gives "1899-12-31 12:00:00.000".
std::string DateTimeToIsoText(rtl::TDateTime dt) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    rtl::DecodeDate(dt, y, mo, d);
    rtl::DecodeTime(dt, h, mi, s, ms);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d", y, mo, d, h, mi, s, ms);
    return buffer;
}

namespace {
// Reads exactly `count` digits at `pos`.
bool Digits(std::string_view t, size_t& pos, size_t count, int& value) {
    // On failure pos stays where it was, but value may already hold part of a number.
    if (pos + count > t.size()) return false;
    value = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = t[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    return true;
}
bool Expect(std::string_view t, size_t& pos, char c) {
    if (pos >= t.size() || t[pos] != c) return false;
    ++pos;
    return true;
}
}  // namespace

// dt is written only on success. Parts left out of the text count as zero, so a date alone means
// midnight.
bool TryIsoTextToDateTime(std::string_view t, rtl::TDateTime& dt) {
    size_t p = 0;
    int y, mo, d, h = 0, mi = 0, s = 0, ms = 0;
    if (!Digits(t, p, 4, y) || !Expect(t, p, '-') || !Digits(t, p, 2, mo) || !Expect(t, p, '-') ||
        !Digits(t, p, 2, d))
        return false;
    if (p < t.size()) {
        if (t[p] != ' ' && t[p] != 'T') return false;
        ++p;
        if (!Digits(t, p, 2, h) || !Expect(t, p, ':') || !Digits(t, p, 2, mi)) return false;
        if (p < t.size()) {
            if (!Expect(t, p, ':') || !Digits(t, p, 2, s)) return false;
            if (p < t.size()) {
                // After the seconds only a fraction may follow, so a zone suffix as in
                // "12:00:00+02" makes the whole text fail.
                if (!Expect(t, p, '.')) return false;
                // Milliseconds from one to three digits; further digits ignored.
                size_t start = p;
                while (p < t.size() && t[p] >= '0' && t[p] <= '9') ++p;
                if (p == start || p != t.size()) return false;
                // Padding on the right keeps the decimal place: ".5" becomes "500", so 500 ms,
                // while ".1239" is cut to "123".
                std::string frac(t.substr(start, 3));
                while (frac.size() < 3) frac += '0';
                ms = std::stoi(frac);
            }
        }
    }
    // A day such as 30 February passes this test and is left to the encoding calls below, whose
    // exception becomes false.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return false;
    try {
        rtl::TDateTime date = rtl::EncodeDate(y, mo, d);
        rtl::TDateTime time = rtl::EncodeTime(h, mi, s, ms);
        // Before 1899-12-30 the day count is negative, but the fraction still counts forward from
        // midnight, so it is subtracted: 1899-12-29 06:00 is -1 - 0.25 = -1.25.
        dt = date >= 0 ? date + time : date - time;
    } catch (const rtl::Exception&) {
        return false;
    }
    return true;
}

}  // namespace zrv::ado
