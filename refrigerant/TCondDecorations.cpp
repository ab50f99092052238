/*
 * Adds the condenser's fixed notes to a row and edits a model's part number token by token, using
 * the selection's records. Tokens work on the text left by the earlier ones, so their order
 * matters; the pair prefix waits until the last token is done.
 */
#include "refrigerant/TCondDecorations.h"

#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"

namespace zrv {

namespace {

constexpr std::string_view kPairSuffix = " x 2";

void RemoveAll(std::string& text, std::string_view what) {
    text = rtl::StringReplace(text, what, "", rtl::rfReplaceAll);
}

}  // namespace

void TCondDecorations::AddFixedNotes(THashIniFile&, const xml::XmlNode& Row, const TRowModel&) {
    // With halves going to even, 9.5 and 10.5 both round to 10 and give no note, while 10.6
    // becomes 11 and does.
    if (rtl::Round(work_.NoiseDistanceM) != 10) AddNote(Row, "ApproxNoiseLevel");
    if (required_.Refrigerant == "R410A") AddNote(Row, "R410AProvisional");
    if (required_.Refrigerant == "R134a") AddNote(Row, "R134aCircuiting");
}

void TCondDecorations::ApplyPartToken(std::string_view Token, TPartNumber& Part) const {
    std::string& part = Part.Text;
    // The shared tokens come first; true means the token was dealt with there.
    if (ApplyModelCodeToken(Token, part, work_.FinMaterial, required_.Vertical)) return;
    if (Token == "P1") {
        RemoveAll(part, "-1PH");
    } else if (Token == "P2") {
        RemoveAll(part, "-3PH");
    } else if (Token == "R1") {
        if (range_.RefrigerantSuffix) part += " [" + required_.Refrigerant + "]";
    } else if (Token == "X2") {
        // The size test must come first, or the unsigned subtraction would wrap on a short text.
        if (part.size() >= kPairSuffix.size() &&
            std::string_view(part).substr(part.size() - kPairSuffix.size()) == kPairSuffix) {
            part.erase(part.size() - kPairSuffix.size());
            // Only marked here, so later tokens still append to the bare code: "AB x 2" becomes
            // "AB", and after PK finally "2 x ABP".
            Part.Paired = true;
        }
    } else if (Token == "PK") {
        part += "P";
    } else if (Token == "S1") {
        part = rtl::StringReplace(part, "D-", "-", rtl::rfReplaceAll);
        // A closing D has no dash after it, so the replacement misses it: "AD-1D" turns into
        // "A-1D", then "A-1".
        if (!part.empty() && part.back() == 'D') part.pop_back();
    } else if (Token == "S2") {
        if (required_.SubcoolingSection) part += "-" + required_.SubcoolingOption;
    }
}

void TCondDecorations::AfterPartTokens(TPartNumber& Part) const {
    if (Part.Paired) Part.Text = "2 x " + Part.Text;
}

}  // namespace zrv
