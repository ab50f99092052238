/*
 * Treats one text as the only state: getters cut their positions out of code_ and parse them at
 * each call, and setters splice new text in and pass the whole code to SetCoilCode. Nothing is
 * cached, so a changed code shows in the next getter call. Positions count from 1 throughout, and
 * Copy converts them to string indexes.
 */
#include "coilcalc/TCoilCode.h"

#include <cmath>

#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Text.h"

namespace zrv {

namespace {

// Characters `from` (1-based) on, at most `count`, as the original's Copy.
std::string Copy(const std::string& s, size_t from, size_t count = std::string::npos) {
    // Needed because substr throws for a start past the end; position 0 would also wrap round in
    // the unsigned subtraction.
    if (from < 1 || from > s.size()) return std::string();
    return s.substr(from - 1, count);
}

// A decimal integer: leading blanks, an optional sign, digits, nothing else.
int DecimalOrZero(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i >= text.size()) return 0;
    long value = 0;
    for (; i < text.size(); ++i) {
        // A trailing blank counts as a bad character: " 5" reads 5, but "5 " reads 0.
        if (text[i] < '0' || text[i] > '9') return 0;
        value = value * 10 + (text[i] - '0');
        if (value > 1000000000L) return 0;
    }
    return static_cast<int>(negative ? -value : value);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void TCoilCode::SetCoilCode(const std::string& code) {
    const std::string upper = rtl::UpperCase(code);
    // An empty text on a new component matches the empty stored code, so it stays empty and gets
    // no blanks.
    if (upper == code_) return;
    code_ = (upper.substr(0, 20) + std::string(18, ' ')).substr(0, 20);
}

int TCoilCode::Field(size_t from, size_t count) const {
    return DecimalOrZero(Copy(code_, from, count));
}

std::string TCoilCode::Replaced(size_t from, size_t count, const std::string& text) const {
    // Later fields keep their positions only if text has exactly count characters. The code must
    // also reach position from - 1 already; on an empty code the text would start at position 1.
    return Copy(code_, 1, from - 1) + text + Copy(code_, from + count);
}

std::string TCoilCode::FinType() const { return Copy(code_, 1, 1); }

void TCoilCode::SetFinType(const std::string& finType) {
    SetCoilCode(rtl::UpperCase(finType) + Copy(code_, 2));
}

int TCoilCode::TubesHigh() const { return Field(4, 2); }
void TCoilCode::SetTubesHigh(int tubes) { SetCoilCode(Replaced(4, 2, rtl::FormatFloat("00", tubes))); }

int TCoilCode::RowsDeep() const { return Field(6, 2); }
void TCoilCode::SetRowsDeep(int rows) { SetCoilCode(Replaced(6, 2, rtl::FormatFloat("00", rows))); }

float TCoilCode::FinSpacing() const {
    const std::string spacing = Copy(code_, 8, 2);
    if (spacing.size() == 2 && spacing[0] == 'M' && IsDigit(spacing[1]))
        return static_cast<float>(spacing[1] - '0');
    if (spacing.size() == 2 && spacing[0] == 'N' && IsDigit(spacing[1]))
        return static_cast<float>(10 + spacing[1] - '0');
    const int fins = DecimalOrZero(spacing);
    // Returned before the division, so "00" gives 0 mm; "10" goes on to give 25.4 / 10 = 2.54 mm.
    if (fins <= 0) return static_cast<float>(fins);
    return rtl::CheckedSingle(rtl::Div(25.4L, fins));
}

void TCoilCode::SetFinSpacing(float mm) {
    std::string two;
    if (std::floor(mm) == mm) {
        if (mm >= 0 && mm < 10)
            two = "M" + rtl::FormatFloat("0", mm);
        else if (mm >= 10 && mm <= 19)
            two = "N" + rtl::FormatFloat("0", mm - 10);
        else
            two = "??";
    } else {
        // For example, 3.175 mm gives 25.4 / 3.175 = 8 and so "08". The cut to two characters
        // keeps the finned length in place.
        two = rtl::FormatFloat("00", rtl::Div(25.4L, mm)).substr(0, 2);
    }
    SetCoilCode(Replaced(8, 2, two));
}

int TCoilCode::FinsPerInch() const {
    const float spacing = FinSpacing();
    if (spacing <= 0) return 0;
    // Goes through millimetres, so metric codes work too: "M6" gives 25.4 / 6 = 4.23, rounded to
    // 4.
    return static_cast<int>(rtl::Round(rtl::Div(25.4L, spacing)));
}

void TCoilCode::SetFinsPerInch(int fins) { SetCoilCode(Replaced(8, 2, rtl::FormatFloat("00", fins))); }

int TCoilCode::FinnedLength() const {
    return code_.find('-') != std::string::npos ? Field(11, 5) : Field(10, 5);
}

void TCoilCode::SetFinnedLength(int mm) {
    // The range keeps the number to five digits; a sixth or a sign would shift the text behind it.
    if (mm < 0 || mm > 99999)
        throw rtl::Exception(rtl::Format("Finned length %d mm does not fit in a coil code", mm));
    std::string padded = code_;
    // The substr calls below start as far as index 15 and would throw on a shorter code.
    if (padded.size() < 15) padded.resize(15, ' ');
    const std::string digits = rtl::Format("%.5d", mm);
    if (padded.find('-') != std::string::npos)
        padded = padded.substr(0, 9) + "-" + digits + padded.substr(15);
    else
        padded = padded.substr(0, 9) + digits + padded.substr(14);
    SetCoilCode(padded);
}

}  // namespace zrv
