// The value of one field of a record set, or of one bound parameter: null, a
// whole number, a floating-point number, a text or a date-time.
//
// Texts are held as UTF-8, as the database stores them. Ansi() and AsAnsi()
// convert from and to the system's ANSI text (platform/rtl/Text.h); Utf8()
// and AsUtf8() pass bytes unchanged.
//
// Date-times are the runtime's TDateTime (days since 1899-12-30). They are
// stored as text "yyyy-mm-dd hh:nn:ss.zzz" and read back as date-times from
// columns whose declared type names a date or time (DATE, TIME, DATETIME,
// TIMESTAMP ...).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"

namespace zrv::ado {

class FieldValue {
public:
    enum class Kind { Null, Integer, Float, Text, DateTime };

    FieldValue() = default;  // null
    static FieldValue Null() { return FieldValue(); }
    static FieldValue Integer(int64_t v);
    static FieldValue Float(double v);
    static FieldValue Utf8(std::string_view text);
    static FieldValue Ansi(std::string_view text);
    static FieldValue DateTime(rtl::TDateTime v);

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }

    // Conversions. Null gives 0 or an empty text. A number gives its decimal
    // text (FloatToStr); a date-time its stored text. A text read as a number
    // must be one (EConvertError otherwise, with the runtime's message).
    int64_t AsInteger() const;
    double AsFloat() const;
    std::string AsUtf8() const;
    std::string AsAnsi() const;
    // A date-time; a number is taken as a TDateTime; a text must be
    // "yyyy-mm-dd[ hh:nn[:ss[.zzz]]]" (EConvertError otherwise).
    rtl::TDateTime AsDateTime() const;

    bool operator==(const FieldValue& o) const;

private:
    Kind kind_ = Kind::Null;  // what the value holds
    int64_t int_ = 0;         // Integer
    double float_ = 0;        // Float and DateTime
    std::string text_;        // Text, UTF-8
};

// The stored text of a date-time: "yyyy-mm-dd hh:nn:ss.zzz".
std::string DateTimeToIsoText(rtl::TDateTime dt);
// Reads "yyyy-mm-dd[( |T)hh:nn[:ss[.fff]]]"; false when the text is not one.
bool TryIsoTextToDateTime(std::string_view text, rtl::TDateTime& dt);

}  // namespace zrv::ado
