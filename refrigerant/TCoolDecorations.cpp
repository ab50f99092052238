/*
 * Supplies the air cooler's answers to the questions the shared row decorations ask: which extra
 * fields, notes, note keys, fan phrase and part number changes a row gets. The overrides keep no
 * state of their own and read the selector's requirement, range and work records at the time of
 * the call, so those must already describe the row's model. Part number tokens go through
 * ApplyPartToken, which gathers the record values and hands them to the static
 * ApplyAirCoolerToken. Each token edits the text left by the one before, so their order affects
 * the result.
 */
#include "refrigerant/TCoolDecorations.h"

#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "support/Utilities.h"

namespace zrv {

namespace {

constexpr const char* kTcDataFields[] = {"fin_type"};

// Every occurrence of `what` removed.
void RemoveAll(std::string& text, std::string_view what) {
    text = rtl::StringReplace(text, what, "", rtl::rfReplaceAll);
}

}  // namespace

std::span<const char* const> TCoolDecorations::TcDataFields() const { return kTcDataFields; }

void TCoolDecorations::AddFixedNotes(THashIniFile& Range, const xml::XmlNode& Row,
                                     const TRowModel& Model) {
    // The limit is 2.7 both when the key is missing and when its text is not a number. The
    // comparison is strict, so a velocity equal to the limit gets no note.
    const double limit = static_cast<double>(
        StrToFloatDef(Range.ReadString("High Temp", "Carry Over Face Velocity", "2.7"), 2.7L));
    if (Model.FaceVelocity > limit && work_.AirOffEstimate > -1) {
        AddNote(Row, "WaterCarryOver");
        Log().LogFmtLevel(5, "Water carry over may occur with Air Off = %.1g \xB0" "C and Face Vel = %.1g m/s",
                          work_.AirOffEstimate, Model.FaceVelocity);
    }
    if (required_.Refrigerant == "R134a") AddNote(Row, "R134aCircuiting");
}

std::string TCoolDecorations::NoteKeyText(std::string_view Version, const TRowModel& Model) const {
    if (Version == "1") return rtl::Format("o%d d%d", required_.Orientation, required_.DefrostOption);
    if (Version == "2") return rtl::Format("m%s", Model.Name);
    if (Version == "3") return rtl::Format("d%d m%s", required_.DefrostOption, Model.Name);
    if (Version == "4") return "any-new-format";
    // An unlisted version yields an empty key text instead of an error.
    return {};
}

void TCoolDecorations::ApplyAirCoolerToken(std::string_view Token, const TPartValues& Values,
                                           TPartNumber& Part) {
    std::string& part = Part.Text;
    const bool defrost = Values.DefrostOption != 0;
    if (Token == "D1") {
        // With the code "E", D1 turns "X-12" into "X-12-E" and D2 into "X-12E". Without defrost
        // the D tokens leave the text alone.
        if (defrost) part += "-" + std::string(Values.DefrostCode);
    } else if (Token == "D2") {
        if (defrost) part += Values.DefrostCode;
    } else if (Token == "D3") {
        if (defrost) {
            // The code joins the end of the second segment: A, B and C with the code "E" become
            // "A-BE-C". D4 does the same to the third of four.
            const auto s = Segments(part, 2);
            part = s[0] + "-" + s[1] + std::string(Values.DefrostCode) + "-" + s[2];
        }
    } else if (Token == "D4") {
        if (defrost) {
            const auto s = Segments(part, 3);
            part = s[0] + "-" + s[1] + "-" + s[2] + std::string(Values.DefrostCode) + "-" + s[3];
        }
    } else if (Token == "F1") {
        if (Values.FinMaterial != "AL") part += "-" + std::string(Values.FinMaterial);
    } else if (Token == "F3") {
        if (Values.FinMaterial != "AL") {
            // Here the material becomes a segment of its own: A, B and C with "CU" give
            // "A-B-CU-C".
            const auto s = Segments(part, 2);
            part = s[0] + "-" + s[1] + "-" + std::string(Values.FinMaterial) + "-" + s[2];
        }
    } else if (Token == "P1") {
        RemoveAll(part, "-1PH");
    } else if (Token == "A1") {
        // Only the last character counts, in either case: "X12A" becomes "X12-AX". The emptiness
        // test must come first, as back() needs a character.
        if (!part.empty() && (part.back() == 'A' || part.back() == 'a')) {
            part.pop_back();
            part += "-AX";
        }
    } else if (Token == "@1") {
        RemoveAll(part, "@@");
    } else if (Token == "DH") {
        part += "-DH";
    } else if (Token == "R1") {
        if (Values.RefrigerantSuffix) part += " [" + std::string(Values.Refrigerant) + "]";
    }
}

void TCoolDecorations::ApplyPartToken(std::string_view Token, TPartNumber& Part) const {
    // The values are matched by position, so this order must follow the fields of TPartValues. The
    // text members are views into the records and serve for this call only.
    const TPartValues values{required_.DefrostOption, range_.DefrostCode, work_.FinMaterial,
                             range_.RefrigerantSuffix, required_.Refrigerant};
    ApplyAirCoolerToken(Token, values, Part);
}

std::string TCoolDecorations::AxialFanPhrase() const {
    switch (required_.FanType) {
        // With no fan type required, the range's own air type decides.
        case 0: return range_.AirType == "Free" ? "Axial-Free Air" : "Axial-Ext Res";
        case 2: return "Axial-Free Air";
        case 3: return "Axial-Ext Res";
        default: return "Prop";
    }
}

}  // namespace zrv
