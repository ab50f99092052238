// Format: the original runtime's pattern interpreter. Our own interpreter,
// never snprintf with an outside pattern, so a pattern from a data file can
// only produce text or raise.
//
// Directives: "%" [index ":"] ["-"] [width] ["." precision] type, where
// width and precision may be "*" (taken from the arguments) and type is one
// of d u x e f g n m s p (case ignored); "%%" is a percent sign.
//   %d %u  integers (precision = minimum digits, zero-padded)
//   %x     upper-case hex digits; %u and %x write a negative value of 32-bit
//          range as its 32-bit pattern (-1 -> "FFFFFFFF"), others as 64-bit
//   %e     d.ddd...E+ddd (sign always, at least 3 exponent digits),
//          precision = significant digits, default 15
//   %f     fixed, precision = decimals (0..18), default 2; a value of more
//          than 18 integer digits is written in the general layout
//   %g     general, precision = significant digits, default 15; exponent
//          form writes "E", "-" only for negative exponents, at least three
//          digits ("1.2E008", "1E-007")
//   %n     as %f with thousands separators
//   %m     money: as %n (no currency symbol is configured)
//   %s     text or a char (precision = maximum characters)
//   %p     a pointer as 16 upper-case hex digits
// The index is 0-based ("%1:s" is the second argument); later directives
// without one continue after it. Width pads with blanks, on the left unless
// "-". Floating directives take only floating arguments, integer directives
// only integers. A NaN or infinity is written "NAN", "INF" or "-INF".
// A type mismatch or too few arguments raises EConvertError
// "Format '%s' invalid or incompatible with argument".
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zrv::rtl {

using Extended = long double;

// One argument of Format, as the original's "array of const". A text
// argument refers to the characters it was made from and must not outlive
// them; the arguments of a Format call live through the call.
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
    FormatArg(char v) : kind_(Kind::Char), char_(v) {}
    FormatArg(const char* v) : kind_(Kind::Text), text_(v ? v : "") {}
    FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}
    FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}
    FormatArg(const void* p) : kind_(Kind::Pointer), int_(reinterpret_cast<intptr_t>(p)) {}
    FormatArg(bool) = delete;  // the original had no Boolean Format argument

    Kind kind() const { return kind_; }
    int64_t asInt() const { return int_; }
    Extended asFloat() const { return float_; }
    // Text or Char; valid while this argument and its source live.
    std::string_view asText() const {
        return kind_ == Kind::Char ? std::string_view(&char_, 1) : text_;
    }

private:
    Kind kind_;              // which member holds the value
    int64_t int_ = 0;        // Integer, Pointer
    Extended float_ = 0;     // Float
    std::string_view text_;  // Text
    char char_ = 0;          // Char
};

std::string FormatV(std::string_view pattern, std::initializer_list<FormatArg> args);
std::string FormatV(std::string_view pattern, const FormatArg* args, size_t count);

template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
    return FormatV(pattern, {FormatArg(args)...});
}

}  // namespace zrv::rtl
