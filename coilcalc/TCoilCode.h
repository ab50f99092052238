// TCoilCode: the catalogue's coil code, a fixed-position text (positions
// from 1): 1 fin type; 4-5 tubes high; 6-7 rows deep; 8-9 fin spacing ("M"
// and a digit d: d mm; "N" and a digit d: 10 + d mm; else fins per inch f,
// giving 25.4 / f mm, or f itself when f is not above 0); finned length in
// mm at 11-15 when the code holds a "-" anywhere, else at 10-14.
//
// The code is kept upper-cased. Number fields read as decimal integers
// (leading blanks and a sign allowed); anything else reads as 0. Every
// property writer rewrites its positions and stores the result through
// SetCoilCode.
#pragma once

#include <string>

#include "platform/rtl/Component.h"

namespace zrv {

class TCoilCode : public rtl::TComponent {
public:
    using rtl::TComponent::TComponent;
    const char* ClassName() const override { return "TCoilCode"; }

    const std::string& CoilCode() const { return code_; }
    // Upper-cases the text; when that differs from the stored code, stores
    // its first 20 characters followed by 18 blanks, cut to 20 characters
    // (a one-character code is stored with 18 blanks: 19 characters).
    void SetCoilCode(const std::string& code);

    std::string FinType() const;
    void SetFinType(const std::string& finType);
    int TubesHigh() const;
    void SetTubesHigh(int tubes);
    int RowsDeep() const;
    void SetRowsDeep(int rows);
    // 25.4 / FinSpacing rounded halves to even, 0 without a spacing.
    int FinsPerInch() const;
    // Writes the value with the pattern "00" at positions 8-9.
    void SetFinsPerInch(int fins);
    // Fin spacing in mm.
    float FinSpacing() const;
    // Whole mm below 10 write "M" and the digit, 10 to 19 write "N" and the
    // digit, other whole numbers "??"; a value with a fraction writes the
    // first two characters of its fins per inch formatted "00".
    void SetFinSpacing(float mm);
    int FinnedLength() const;
    // Writes the length where FinnedLength reads it: when the code holds a
    // "-", a "-" at position 10 and five digits at 11-15; else five digits
    // at 10-14. Raises rtl::Exception for a length outside 0 to 99999.
    void SetFinnedLength(int mm);
    int TotalTubes() const { return TubesHigh() * RowsDeep(); }

private:
    // Positions `from`..`from+count-1` (1-based) read as a decimal integer.
    int Field(size_t from, size_t count) const;
    // The code with `text` in place of positions `from`..`from+count-1`.
    std::string Replaced(size_t from, size_t count, const std::string& text) const;

    std::string code_;  // the stored code, upper case
};

}  // namespace zrv
