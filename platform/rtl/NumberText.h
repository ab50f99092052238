// Number texts as the original runtime wrote and read them, locale-free.
//
// Rounding of decimal texts happens in two stages: the value is first brought
// to at most 18 significant digits (round to nearest), then rounded half away
// from zero to the digits asked for. Never more than 18 significant digits
// are printed.
//
// The process-wide decimal separator starts as '.'; only code that the
// system specifies as setting it calls SetDecimalSeparator. Readers that need
// a point regardless (the "dot" readers) pass it explicitly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zrv::rtl {

using Extended = long double;

// Process-wide separators (atomic; read on every conversion).
char DecimalSeparator();
void SetDecimalSeparator(char c);
char ThousandSeparator();
void SetThousandSeparator(char c);

enum class FloatFormat { General, Exponent, Fixed, Number, Currency };

// FloatToStr: general format, 15 significant digits ("5E-5",
// "1.23456789012346E15"), with the current decimal separator.
std::string FloatToStr(Extended value);
// The same with an explicit separator.
std::string FloatToStr(Extended value, char decimalSeparator);
// FloatToStrF(value, format, precision, digits) as the original runtime:
// precision (1..18) counts significant digits; digits is the number of
// decimals for Fixed/Number/Currency (0..18) and the minimum exponent
// digits for General/Exponent (0..4). Fixed/Number/Currency switch to the
// general layout when the value has more integer digits than the precision.
// General never pads, Exponent always writes the exponent's sign. A NaN or
// infinity is written "NAN", "INF" or "-INF".
std::string FloatToStrF(Extended value, FloatFormat format, int precision, int digits);
std::string FloatToStrF(Extended value, FloatFormat format, int precision, int digits,
                        char decimalSeparator);
// FormatFloat with "0", "#", ".", ",", "E+00"/"E-00"/"e+00" and ';' sections,
// quoted literals kept. Sections: positive;negative;zero. A negative value
// with an empty or missing second section gets a leading '-' on the first;
// a value that rounds to zero takes the zero section when there is one and
// never shows a sign. At most 15 significant digits in fixed layout (as many
// as placeholders in scientific layout). An empty pattern gives FloatToStr.
std::string FormatFloat(std::string_view pattern, Extended value);

// StrToFloat: blanks around the number, an optional sign, digits, at most one
// decimal separator and an optional exponent; nothing else (no hex, inf, nan,
// no thousands separators). Raises EConvertError
// "'%s' is not a valid floating point value".
Extended StrToFloat(std::string_view text);
Extended StrToFloat(std::string_view text, char decimalSeparator);
bool TryStrToFloat(std::string_view text, Extended& value);
bool TryStrToFloat(std::string_view text, Extended& value, char decimalSeparator);
Extended StrToFloatDef(std::string_view text, Extended def);  // current separator
// Point readers: always '.', never touching the process-wide separator.
Extended StrToFloatDot(std::string_view text);
bool TryStrToFloatDot(std::string_view text, Extended& value);

// StrToInt: leading blanks, a sign, decimal digits or "$"/"0x"/"x" hex,
// nothing trailing; out of 32-bit range or malformed raises EConvertError
// "'%s' is not a valid integer value".
int32_t StrToInt(std::string_view text);
int32_t StrToIntDef(std::string_view text, int32_t def);
bool TryStrToInt(std::string_view text, int32_t& value);
int64_t StrToInt64(std::string_view text);
int64_t StrToInt64Def(std::string_view text, int64_t def);
bool TryStrToInt64(std::string_view text, int64_t& value);

std::string IntToStr(int64_t value);
// Upper-case hex, zero-padded to at least `digits`; a negative value of
// 32-bit range as its 32-bit pattern (-1 -> "FFFFFFFF").
std::string IntToHex(int64_t value, int digits);

}  // namespace zrv::rtl
