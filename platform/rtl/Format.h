// Format: the original runtime's pattern interpreter. Our own interpreter,
// never snprintf with an outside pattern, so a pattern from a data file can
// only produce text or raise.
//
// Directives: "%" [index ":"] ["-"] [width] ["." precision] type, where
// width and precision may be "*" (taken from the arguments) and type is one
// of d u x e f g n m s p (case ignored); "%%" is a percent sign.
//   %d %u  integers (precision = minimum digits, zero-padded)
//   %x     upper-case hex digits
//   %e     d.ddd...E+ddd (sign always, at least 3 exponent digits),
//          precision = significant digits, default 15
//   %f     fixed, precision = decimals, default 2
//   %g     general, precision = significant digits, default 15; exponent
//          form writes "E", "-" only for negative exponents, at least three
//          digits ("1.2E008", "1E-007")
//   %n     as %f with thousands separators
//   %m     money: as %n (no currency symbol is configured)
//   %s     text (precision = maximum characters)
// A type mismatch or too few arguments raises EConvertError
// "Format '%s' invalid or incompatible with argument".
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace zrv::rtl {

using Extended = long double;

// One argument of Format, as the original's "array of const".
class FormatArg {
public:
    enum class Kind { Integer, Float, Text, Char, Pointer };

    FormatArg(int v) : kind_(Kind::Integer), int_(v) {}
    FormatArg(long v) : kind_(Kind::Integer), int_(v) {}
    FormatArg(long long v) : kind_(Kind::Integer), int_(v) {}
    FormatArg(unsigned v) : kind_(Kind::Integer), int_(v) {}
    FormatArg(unsigned long v) : kind_(Kind::Integer), int_(static_cast<int64_t>(v)) {}
    FormatArg(unsigned long long v) : kind_(Kind::Integer), int_(static_cast<int64_t>(v)) {}
    FormatArg(float v) : kind_(Kind::Float), float_(v) {}
    FormatArg(double v) : kind_(Kind::Float), float_(v) {}
    FormatArg(long double v) : kind_(Kind::Float), float_(v) {}
    FormatArg(char v) : kind_(Kind::Char), text_(1, v) {}
    FormatArg(const char* v) : kind_(Kind::Text), text_(v ? v : "") {}
    FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}
    FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}
    FormatArg(const void* p) : kind_(Kind::Pointer), int_(reinterpret_cast<intptr_t>(p)) {}
    FormatArg(bool) = delete;  // the original had no Boolean Format argument

    Kind kind() const { return kind_; }
    int64_t asInt() const { return int_; }
    Extended asFloat() const { return float_; }
    const std::string& asText() const { return text_; }

private:
    Kind kind_;            // which member holds the value
    int64_t int_ = 0;      // Integer, Pointer
    Extended float_ = 0;   // Float
    std::string text_;     // Text, Char
};

std::string FormatV(std::string_view pattern, std::initializer_list<FormatArg> args);
std::string FormatV(std::string_view pattern, const FormatArg* args, size_t count);

template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
    return FormatV(pattern, {FormatArg(args)...});
}

}  // namespace zrv::rtl
