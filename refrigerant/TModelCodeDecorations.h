// TModelCodeDecorations: the row decorations that the condenser and the dry
// cooler share, whose model names are model codes with the fields unit,
// fin_type, coil_rows, orientation, fanset and motor_wiring.
//
// tc_data: those six fields, in that order. Note key texts by version: "1"
// "m<model>", "2" "any-new-format", any other none; a mask must match the
// whole key text. Part number tokens both families read alike: F1 (+ "-" +
// fin material), F2 (+ fin material), F3 (first + "-" + second segment +
// fin material + "-" + rest), O1 (+ "-V" when vertical), OEM1 ("T" + part).
// A family adds its fixed notes and its own tokens.
#pragma once

#include <string>
#include <string_view>

#include "refrigerant/TRowDecorations.h"

namespace zrv {

class TModelCodeDecorations : public TRowDecorations {
public:
    using TRowDecorations::TRowDecorations;

protected:
    std::span<const char* const> TcDataFields() const override;
    std::string NoteKeyText(std::string_view Version, const TRowModel& Model) const override;
    bool NoteMasksArePrefixes() const override { return false; }
    // Applies Token when it is one of the shared tokens, with the family's
    // fin material and vertical requirement; false for any other token.
    static bool ApplyModelCodeToken(std::string_view Token, std::string& Part,
                                    const std::string& FinMaterial, bool Vertical);
};

}  // namespace zrv
