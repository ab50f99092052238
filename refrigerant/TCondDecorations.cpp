#include "refrigerant/TCondDecorations.h"

#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"

namespace zrv {

namespace {

constexpr const char* kTcDataFields[] = {"unit",        "fin_type", "coil_rows",
                                         "orientation", "fanset",   "motor_wiring"};
constexpr std::string_view kPairSuffix = " x 2";

void RemoveAll(std::string& text, std::string_view what) {
    text = rtl::StringReplace(text, what, "", rtl::rfReplaceAll);
}

}  // namespace

std::span<const char* const> TCondDecorations::TcDataFields() const { return kTcDataFields; }

void TCondDecorations::AddFixedNotes(THashIniFile&, const xml::XmlNode& Row, const TRowModel&) {
    if (rtl::Round(work_.NoiseDistanceM) != 10) AddNote(Row, "ApproxNoiseLevel");
    if (required_.Refrigerant == "R410A") AddNote(Row, "R410AProvisional");
    if (required_.Refrigerant == "R134a") AddNote(Row, "R134aCircuiting");
}

std::string TCondDecorations::NoteKeyText(std::string_view Version, const TRowModel& Model) const {
    if (Version == "1") return rtl::Format("m%s", Model.Name);
    if (Version == "2") return "any-new-format";
    return {};
}

void TCondDecorations::ApplyPartToken(std::string_view Token, TPartNumber& Part) const {
    std::string& part = Part.Text;
    const std::string& fin = work_.FinMaterial;
    if (Token == "F1") {
        part += "-" + fin;
    } else if (Token == "F2") {
        part += fin;
    } else if (Token == "F3") {
        const auto s = Segments(part, 2);
        part = s[0] + "-" + s[1] + fin + "-" + s[2];
    } else if (Token == "P1") {
        RemoveAll(part, "-1PH");
    } else if (Token == "P2") {
        RemoveAll(part, "-3PH");
    } else if (Token == "R1") {
        if (range_.RefrigerantSuffix) part += " [" + required_.Refrigerant + "]";
    } else if (Token == "X2") {
        if (part.size() >= kPairSuffix.size() &&
            std::string_view(part).substr(part.size() - kPairSuffix.size()) == kPairSuffix) {
            part.erase(part.size() - kPairSuffix.size());
            Part.Paired = true;
        }
    } else if (Token == "O1") {
        if (required_.Vertical) part += "-V";
    } else if (Token == "PK") {
        part += "P";
    } else if (Token == "S1") {
        part = rtl::StringReplace(part, "D-", "-", rtl::rfReplaceAll);
        if (!part.empty() && part.back() == 'D') part.pop_back();
    } else if (Token == "S2") {
        if (required_.SubcoolingSection) part += "-" + required_.SubcoolingOption;
    } else if (Token == "OEM1") {
        part = "T" + part;
    }
}

void TCondDecorations::AfterPartTokens(TPartNumber& Part) const {
    if (Part.Paired) Part.Text = "2 x " + Part.Text;
}

}  // namespace zrv
