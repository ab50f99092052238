/*
 * Supplies what the model-code families have in common: the tc_data field names, the note key text
 * and the shared part number tokens. Tokens edit the part number in place, so their order of
 * application matters.
 */
#include "refrigerant/TModelCodeDecorations.h"

#include "platform/rtl/Format.h"

namespace zrv {

namespace {

constexpr const char* kTcDataFields[] = {"unit",        "fin_type", "coil_rows",
                                         "orientation", "fanset",   "motor_wiring"};

}  // namespace

std::span<const char* const> TModelCodeDecorations::TcDataFields() const { return kTcDataFields; }

std::string TModelCodeDecorations::NoteKeyText(std::string_view Version,
                                               const TRowModel& Model) const {
    if (Version == "1") return rtl::Format("m%s", Model.Name);
    if (Version == "2") return "any-new-format";
    return {};
}

bool TModelCodeDecorations::ApplyModelCodeToken(std::string_view Token, std::string& Part,
                                                const std::string& FinMaterial, bool Vertical) {
    if (Token == "F1") {
        Part += "-" + FinMaterial;
    } else if (Token == "F2") {
        Part += FinMaterial;
    } else if (Token == "F3") {
        // With fin material CU, "AB-12-X" becomes "AB-12CU-X".
        const auto s = Segments(Part, 2);
        Part = s[0] + "-" + s[1] + FinMaterial + "-" + s[2];
    } else if (Token == "O1") {
        // The token counts as handled even when the unit is not vertical and Part stays unchanged.
        if (Vertical) Part += "-V";
    } else if (Token == "OEM1") {
        Part = "T" + Part;
    } else {
        // Part is untouched here, so a caller can still try its own tokens.
        return false;
    }
    return true;
}

}  // namespace zrv
