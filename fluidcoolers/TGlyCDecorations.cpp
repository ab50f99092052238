/*
 * Fills in the steps that TRowDecorations leaves to each product, here for the glycol cooler:
 * notes, note keys, part number tokens and the axial fan text. The requirement, range and work
 * records are read by reference at the time of the call, so they must already describe the row
 * being decorated.
 */
#include "fluidcoolers/TGlyCDecorations.h"

#include "platform/rtl/Format.h"
#include "refrigerant/TCoolDecorations.h"
#include "support/Utilities.h"

namespace zrv {

std::span<const char* const> TGlyCDecorations::TcDataFields() const { return {}; }

void TGlyCDecorations::AddFixedNotes(THashIniFile& Range, const xml::XmlNode& Row,
                                     const TRowModel& Model) {
    const double limit = static_cast<double>(
        StrToFloatDef(Range.ReadString("High Temp", "Carry Over Face Velocity", "2.7"), 2.7L));
    // The limit itself is still allowed: at the default, 2.7 adds no note and 2.71 does.
    if (Model.FaceVelocity > limit) AddNote(Row, "WaterCarryOver");
}

// Orientation 2 with defrost option 1 gives "o2 d1" for version "1".
std::string TGlyCDecorations::NoteKeyText(std::string_view Version, const TRowModel&) const {
    if (Version == "1") return rtl::Format("o%d d%d", required_.Orientation, required_.DefrostOption);
    if (Version == "2") return "any-new-format";
    return {};
}

void TGlyCDecorations::ApplyPartToken(std::string_view Token, TPartNumber& Part) const {
    if (Token == "G1") {
        Part.Text += "/GLY";
        return;
    }
    // The tokens shared with the air cooler; D4, P1 and R1 are not the
    // glycol cooler's.
    static constexpr std::string_view kShared[] = {"D1", "D2", "D3", "F1", "F3", "A1", "@1", "DH"};
    // A token that matches none of these leaves the part number unchanged.
    for (std::string_view shared : kShared) {
        if (Token != shared) continue;
        const TCoolDecorations::TPartValues values{required_.DefrostOption, range_.DefrostCode,
                                                   work_.FinMatl.str(), false, {}};
        TCoolDecorations::ApplyAirCoolerToken(Token, values, Part);
        return;
    }
}

std::string TGlyCDecorations::AxialFanPhrase() const {
    return range_.AirType == "Free" ? "Axial-Free Air" : "Axial-Ext Res";
}

}  // namespace zrv
