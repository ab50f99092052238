#include "fluidcoolers/TDryCDecorations.h"

#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"

namespace zrv {

namespace {

// Removes Suffix from the end of Text when Text ends with it, letters
// compared without regard to case.
void RemoveTrailing(std::string& Text, std::string_view Suffix) {
    if (Text.size() < Suffix.size()) return;
    const std::string tail = Text.substr(Text.size() - Suffix.size());
    if (rtl::UpperCase(tail) == rtl::UpperCase(std::string(Suffix))) Text.erase(Text.size() - Suffix.size());
}

}  // namespace

void TDryCDecorations::AddFixedNotes(THashIniFile&, const xml::XmlNode& Row, const TRowModel&) {
    if (rtl::Round(work_.NoiseDistance) != 10) AddNote(Row, "ApproxNoiseLevel");
}

void TDryCDecorations::ApplyPartToken(std::string_view Token, TPartNumber& Part) const {
    std::string& part = Part.Text;
    if (ApplyModelCodeToken(Token, part, required_.FinMatl, required_.Vertical)) return;
    if (Token == "P1") {
        RemoveTrailing(part, "-1PH");
    } else if (Token == "P2") {
        RemoveTrailing(part, "-3PH");
    } else if (Token == "PK") {
        part += " PKD";
    } else if (Token == "S1") {
        if (!part.empty() && (part.back() == 'D' || part.back() == 'd')) part.pop_back();
    } else if (Token == "OIL1") {
        if (!part.empty()) part[0] = 'O';
    }
}

void TDryCDecorations::AfterPartCleanUp(TPartNumber& Part) const {
    // The circuiting of the row, so two rows of one model differ.
    try {
        const int coils = range_.CoilsPerUnit;
        if (coils > 1)
            Part.Text = rtl::Format("%s [%d x %d x %d; %.4g %s %s]", Part.Text, coils,
                                    static_cast<int>(work_.SectionsPerCoil),
                                    static_cast<int>(work_.CircuitsPerSection), work_.ConnSize,
                                    work_.ConnUnits.str(), work_.ConnTypeText.str());
        else
            Part.Text = rtl::Format("%s [%d x %d; %.4g %s %s]", Part.Text,
                                    static_cast<int>(work_.SectionsPerCoil),
                                    static_cast<int>(work_.CircuitsPerSection), work_.ConnSize,
                                    work_.ConnUnits.str(), work_.ConnTypeText.str());
    } catch (const rtl::Exception&) {
        // A suffix that cannot be written leaves the part number without it.
    }
}

}  // namespace zrv
