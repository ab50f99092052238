// TInches: a size in inches as the trade writes it ("1-3/8", "3/4", "2")
// and as a number, kept in step. A plain value, created and copied freely.
#pragma once

#include <string>

namespace zrv {

class TInches {
public:
    using Extended = long double;

    const std::string& Inches() const { return inches_; }
    // When the text differs from the stored one: reads it ("1-1/2", "3/4",
    // a plain number, or empty for 0) in the process's number format and
    // stores both text and value. A text that does not read raises
    // rtl::EConvertError (a fraction over 0 raises rtl::EZeroDivide) and
    // changes nothing.
    void SetInches(const std::string& text);

    Extended Value() const { return value_; }
    // When the number differs from the stored one: stores it and its text,
    // in whole 32nds reduced ("1-3/8") when it is a whole number of 32nds,
    // else in the general number format ("0.3").
    void SetValue(Extended value);

    static std::string ToText(Extended value);
    static Extended ToValue(const std::string& text);

private:
    std::string inches_;  // the size as text
    Extended value_ = 0;  // the size in inches
};

}  // namespace zrv
