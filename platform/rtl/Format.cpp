/*
 * Turns a pattern and a list of typed arguments into text. Both FormatV overloads build a
 * short-lived Interpreter and call its Run once: Run copies literal text and hands each directive
 * to Directive, which reads index, width and precision, then lets Convert choose the conversion by
 * type letter. The cursor into the pattern and the index of the next argument are shared by these
 * methods and only move as they run, so an Interpreter serves a single Run. Number layout is left
 * to FloatToStrF and IntToHex. Any mismatch throws, so no partial text is returned.
 */
#include "platform/rtl/Format.h"

#include <charconv>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberText.h"

namespace zrv::rtl {

namespace {

constexpr int kMaxField = 1 << 16;  // widths and precisions beyond are an error

// One directive being interpreted.
class Interpreter {
public:
    Interpreter(std::string_view pattern, const FormatArg* args, size_t count)
        : pattern_(pattern), args_(args), count_(count) {}

    std::string Run();

private:
    [[noreturn]] void Fail() const {
        throw EConvertError("Format '" + std::string(pattern_) +
                            "' invalid or incompatible with argument");
    }
    // Each value, and each '*' width or precision, takes its argument here, so the bounds check
    // also catches an explicit index past the end.
    const FormatArg& NextArg() {
        if (next_ >= count_) Fail();
        return args_[next_++];
    }
    // A decimal number or '*' (taken from the arguments); false when neither.
    bool ReadNumber(int& value);
    void Directive(std::string& out);
    std::string Convert(char type, int precision);
    std::string Integer(const FormatArg& a, char type, int precision);
    std::string Float(const FormatArg& a, char type, int precision);

    std::string_view pattern_;  // the whole pattern, for the message
    const FormatArg* args_;     // the arguments
    size_t count_;              // how many
    size_t next_ = 0;           // index of the next argument to take
    size_t pos_ = 0;            // position in the pattern
};

// On false, value keeps what the caller put in it, which is how Directive's defaults survive.
bool Interpreter::ReadNumber(int& value) {
    if (pos_ < pattern_.size() && pattern_[pos_] == '*') {
        ++pos_;
        const FormatArg& a = NextArg();
        if (a.kind() != FormatArg::Kind::Integer) Fail();
        int64_t v = a.asInt();
        if (v > kMaxField) Fail();
        // A negative '*' counts as 0, so "%*d" with -5 does not turn into left alignment.
        value = v < 0 ? 0 : static_cast<int>(v);
        return true;
    }
    size_t start = pos_;
    int64_t v = 0;
    while (pos_ < pattern_.size() && pattern_[pos_] >= '0' && pattern_[pos_] <= '9') {
        v = v * 10 + (pattern_[pos_++] - '0');
        // Checking after each digit stops a long run of digits before v can overflow.
        if (v > kMaxField) Fail();
    }
    if (pos_ == start) return false;
    value = static_cast<int>(v);
    return true;
}

std::string Interpreter::Run() {
    std::string out;
    out.reserve(pattern_.size() + 16);
    while (pos_ < pattern_.size()) {
        size_t p = pattern_.find('%', pos_);
        if (p == std::string_view::npos) {
            out.append(pattern_.substr(pos_));
            break;
        }
        out.append(pattern_.substr(pos_, p - pos_));
        pos_ = p + 1;
        // "%%" is settled before Directive, so it takes no argument.
        if (pos_ < pattern_.size() && pattern_[pos_] == '%') {
            out.push_back('%');
            ++pos_;
            continue;
        }
        Directive(out);
    }
    return out;
}

void Interpreter::Directive(std::string& out) {
    // A precision of -1 means none was given; each conversion then applies its own default.
    int first = 0, width = 0, precision = -1;
    bool left = false;
    // The first number may be an index or a width; only the ':' after it tells which. In "%1:8s"
    // the 1 is an index and the 8 is read below as width, while in "%8s" the 8 is already the
    // width.
    bool haveFirst = ReadNumber(first);
    if (haveFirst && pos_ < pattern_.size() && pattern_[pos_] == ':') {
        ++pos_;
        next_ = static_cast<size_t>(first);  // "%1:s": argument index, 0-based
        haveFirst = false;
    }
    if (haveFirst) {
        width = first;
    } else {
        if (pos_ < pattern_.size() && pattern_[pos_] == '-') {
            left = true;
            ++pos_;
        }
        ReadNumber(width);
    }
    if (pos_ < pattern_.size() && pattern_[pos_] == '.') {
        ++pos_;
        // A '.' with no number means precision 0, not the default: "%.f" writes no decimals.
        if (!ReadNumber(precision)) precision = 0;
    }
    // A pattern that ends inside a directive, such as "%5" or a lone final '%', raises.
    if (pos_ >= pattern_.size()) Fail();
    char type = pattern_[pos_++];
    if (type >= 'A' && type <= 'Z') type = static_cast<char>(type + 32);
    std::string text = Convert(type, precision);
    size_t w = static_cast<size_t>(width);
    // Width only pads; longer text is kept whole.
    if (text.size() < w) {
        if (left) text.append(w - text.size(), ' ');
        else text.insert(0, w - text.size(), ' ');
    }
    out += text;
}

std::string Interpreter::Convert(char type, int precision) {
    // The value is taken after any '*' width and precision, so "%*.*f" reads width, precision,
    // value: 8, 2, 3.14159 gives "3.14" behind four blanks.
    const FormatArg& a = NextArg();
    switch (type) {
    case 'd': case 'u': case 'x':
        return Integer(a, type, precision);
    case 'e': case 'f': case 'g': case 'n': case 'm':
        return Float(a, type, precision);
    case 's': {
        if (a.kind() != FormatArg::Kind::Text && a.kind() != FormatArg::Kind::Char) Fail();
        std::string_view s = a.asText();
        // Counts bytes, not characters of a multi-byte encoding.
        if (precision >= 0 && static_cast<size_t>(precision) < s.size())
            s = s.substr(0, static_cast<size_t>(precision));
        return std::string(s);
    }
    case 'p':
        if (a.kind() != FormatArg::Kind::Pointer) Fail();
        return IntToHex(a.asInt(), 16);
    default:
        Fail();
    }
}

std::string Interpreter::Integer(const FormatArg& a, char type, int precision) {
    if (a.kind() != FormatArg::Kind::Integer) Fail();
    int64_t v = a.asInt();
    // A negative value of 32-bit range prints as its 32-bit pattern in %u/%x.
    uint64_t u = (v < 0 && v >= INT32_MIN) ? static_cast<uint32_t>(static_cast<int32_t>(v))
                                           : static_cast<uint64_t>(v);
    char buf[32];
    std::string digits;
    bool negative = false;
    if (type == 'd') {
        negative = v < 0;
        // Negating in unsigned arithmetic gives the right magnitude even for the smallest int64_t,
        // where negating the signed value would overflow.
        uint64_t mag = negative ? 0ULL - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
        auto r = std::to_chars(buf, buf + sizeof buf, mag);
        digits.assign(buf, r.ptr);
    } else if (type == 'u') {
        auto r = std::to_chars(buf, buf + sizeof buf, u);
        digits.assign(buf, r.ptr);
    } else {
        auto r = std::to_chars(buf, buf + sizeof buf, u, 16);
        digits.assign(buf, r.ptr);
        for (char& c : digits)
            if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 32);
    }
    // Zeros go in before the sign, so the precision counts digits alone: "%.4d" of -7 gives
    // "-0007".
    if (precision > 0 && digits.size() < static_cast<size_t>(precision))
        digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
    if (negative) digits.insert(digits.begin(), '-');
    return digits;
}

std::string Interpreter::Float(const FormatArg& a, char type, int precision) {
    if (a.kind() != FormatArg::Kind::Float) Fail();
    Extended v = a.asFloat();
    // The last two arguments of FloatToStrF change meaning with the layout. For e and g they are
    // significant digits and minimum exponent digits; for f, n and m they are the 18-digit limit
    // and the number of decimals. FloatToStrF clamps out-of-range values, so "%.0e" still shows
    // one digit.
    switch (type) {
    case 'e':
        return FloatToStrF(v, FloatFormat::Exponent, precision < 0 ? 15 : precision, 3);
    case 'g':
        return FloatToStrF(v, FloatFormat::General, precision < 0 ? 15 : precision, 3);
    case 'f':
        return FloatToStrF(v, FloatFormat::Fixed, 18, precision < 0 ? 2 : precision);
    case 'n':
        return FloatToStrF(v, FloatFormat::Number, 18, precision < 0 ? 2 : precision);
    // Convert sends just e, f, g, n and m here, so this is 'm'.
    default:
        return FloatToStrF(v, FloatFormat::Currency, 18, precision < 0 ? 2 : precision);
    }
}

}  // namespace

std::string FormatV(std::string_view pattern, std::initializer_list<FormatArg> args) {
    return Interpreter(pattern, args.begin(), args.size()).Run();
}

std::string FormatV(std::string_view pattern, const FormatArg* args, size_t count) {
    return Interpreter(pattern, args, count).Run();
}

}  // namespace zrv::rtl
