// Computations and conversions that several product selectors need: noise
// at a distance, numbers written with a point, the fin spacing coded in a
// model name, and phrase translation.
#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Process.h"
#include "platform/rtl/Text.h"
#include "selector/TProdSelect.h"
#include "support/Utilities.h"

namespace zrv {

// Converts a noise level stated at StandardDistance into the level at Distance. The work is done
// in Extended and narrowed once, by the checked conversion at the end.
double TProdSelect::GetNoiseAtDistance(double Level, double StandardDistance, double Distance) {
    using rtl::Extended;
    Extended level = Level < 0 ? 0 : Level;
    // The clamp to 1-50 m also keeps zero and negative distances out of the divisions and
    // logarithms below: a Distance of 0 is computed as 1.
    Extended distance = Distance < 1 ? 1 : (Distance > 50 ? 50 : Distance);
    const Extended standard = StandardDistance;
    // Out-of-range standards raise instead of being clamped. The lower limit also keeps
    // Ln(standard), a divisor below, well above zero.
    if (standard < 3 || standard > 20)
        throw rtl::Exception(rtl::Format("Standard noise distance %.4g out of range 3-20 m",
                                         StandardDistance));
    Extended result;
    // With Level 50 and both distances 10, this branch gives 50 + 18.7 - 18.42 - 0.38, about 49.9.
    if (rtl::Round(standard) == 10) {
        // Halves go to the even number, so every standard distance from 9.5 to 10.5.
        result = level + 18.7L - 8 * rtl::Ln(distance) -
                 6 * rtl::Power(rtl::Div(1, distance), 1.2L);
    } else {
        // The divisor is the logarithm of the standard distance itself.
        result = level + 20 * rtl::Div(rtl::Ln(rtl::Div(standard, distance)), rtl::Ln(standard));
    }
    // A quiet source far away can come out negative: Level 10 at 50 m with standard 10 gives about
    // -2.7, which is returned as 0.
    if (result < 0) result = 0;
    return rtl::CheckedDouble(result);
}

rtl::Extended TProdSelect::StrToFloatDot(std::string_view Text) {
    return rtl::StrToFloatDot(Text);
}

// Text that does not convert gives Default; value is read only after a successful conversion.
rtl::Extended TProdSelect::StrToFloatDotDef(std::string_view Text, rtl::Extended Default) {
    rtl::Extended value;
    return rtl::TryStrToFloatDot(Text, value) ? value : Default;
}

// The spacing code is the eighth and ninth characters of a longer model name, or the whole text
// when it has exactly two. Any other length gives -1, as does a code that cannot be read as a
// number in the default case.
double TProdSelect::GetFinSpacing(std::string_view Code) {
    std::string field;
    if (Code.size() >= 9)
        field = rtl::UpperCase(Code.substr(7, 2));
    else if (Code.size() == 2)
        field = rtl::UpperCase(Code);
    else
        return -1;
    // Reads the second character only; a character that is no digit counts as 0. So "M5" gives 5,
    // "N2" gives 12 and "D3" gives -3.
    auto digit = [&] { return rtl::StrToIntDef(field.substr(1, 1), 0); };
    switch (field[0]) {
        case 'M': return digit();
        case 'N': return digit() + 10;
        case 'D': return -digit();
        // Without a letter prefix both characters are fins per inch, converted to millimetres:
        // "10" gives 25.4 / 10 = 2.54. Zero and unreadable text leave before the division.
        default: {
            const int32_t finsPerInch = rtl::StrToIntDef(field, 0);
            if (finsPerInch == 0) return -1;
            return static_cast<double>(rtl::Div(25.4L, finsPerInch));
        }
    }
}

// An empty phrase returns at once without asking the translator, and an empty Section means the
// section "Phrases".
std::u16string TProdSelect::TranslatePhrase(const std::string& Phrase,
                                            const std::string& Section) {
    if (Phrase.empty()) return {};
    return WebTranslator->Translate(rtl::AnsiToWide(Phrase),
                                    Section.empty() ? std::u16string(u"Phrases")
                                                    : rtl::AnsiToWide(Section));
}

void TProdSelect::BeginRequirementCheck(const std::string& Title) {
    Logfile->Log(Title, 1);
    Logfile->LogFmt("SysLocale.DefaultLCID = %d", rtl::DefaultLocaleId());
    Logfile->LogFmt("ANSI Code Page = %d", GetAnsiCodePage());
    if (rtl::DecimalSeparator() == '.')
        Logfile->Log("DecimalSeparator = period", 1);
    else if (rtl::DecimalSeparator() == ',')
        Logfile->Log("DecimalSeparator = comma", 1);
    // Set only after the separator found on entry has been logged. The change outlasts this call,
    // so number conversions that follow the setting use a point from here on.
    rtl::SetDecimalSeparator('.');
}

// Stores the value really used, after defaults and conversion, so the requirement and the log
// agree with what the caller works on.
void TProdSelect::WriteBackRequirement(const std::string& Name, const std::string& Value) {
    SetRequirement(Name, Value);
    Logfile->Log(Name + "=" + Value, 1);
}

std::string TProdSelect::ReadRequirementText(const std::string& Name, const std::string& Default) {
    std::string value = GetRequirement(Name);
    if (value.empty()) value = Default;
    WriteBackRequirement(Name, value);
    return value;
}

// Text that is no integer is replaced by Default, and the stored requirement becomes the plain
// number text.
int TProdSelect::ReadRequirementInteger(const std::string& Name, int Default) {
    const int value = rtl::StrToIntDef(GetRequirement(Name), Default);
    WriteBackRequirement(Name, rtl::IntToStr(value));
    return value;
}

bool TProdSelect::ReadRequirementBoolean(const std::string& Name) {
    const bool value = StrToBool(GetRequirement(Name));
    WriteBackRequirement(Name, value ? "True" : "False");
    return value;
}

// Splits volts, phase and frequency at the dashes: "400-3-50" gives 400, 3 and 50. Numeric parts
// that cannot be read become 0. A last part of exactly "EC", in capitals, is stored as frequency
// 99.
TProdSelect::TElecSupply TProdSelect::ParseElecSupply(std::string Text) {
    TElecSupply supply;
    std::string item;
    NextToken(Text, "-", item);
    supply.Volts = rtl::StrToIntDef(item, 0);
    NextToken(Text, "-", item);
    supply.Phase = rtl::StrToIntDef(item, 0);
    supply.Frequency = Text == "EC" ? 99 : rtl::StrToIntDef(Text, 0);
    return supply;
}

float TProdSelect::ParseFinSpacing(std::string Text) {
    std::string item;
    NextToken(Text, " ", item);
    float spacing = rtl::CheckedSingle(StrToFloatDef(item, 0));
    // Only the unit "fpi" is converted, so "10 fpi" gives 2.54; with any other unit, or none, the
    // number is returned as it stands.
    if (rtl::SameText(Text, "fpi")) spacing = rtl::CheckedSingle(rtl::Div(25.4L, spacing));
    return spacing;
}

// The returned reference points into RangeINI and ends with the next call, which frees the old
// file before opening the new one.
THashIniFile& TProdSelect::OpenRangeFile(const std::string& FileName) {
    try {
        RangeINI.reset();
    } catch (...) {
        // A failure while freeing the previous range file is ignored.
    }
    RangeINI = std::make_unique<THashIniFile>(FileName, true);
    return *RangeINI;
}

void TProdSelect::WalkRangeList(
    const std::function<bool(const std::string& RangeName)>& ProcessRange) {
    Logfile->LogFmt("About to process %d ranges.", RangeList->Count());
    Logfile->LogFmtLevel(3, "Using status filter '%s'.", GetRequirement("RangeStatusFilter"));
    for (int i = 0; i < RangeList->Count(); ++i) {
        // The name is copied, so it stays valid even if the callback changes RangeList. The
        // callback ends the walk early by returning false.
        const std::string name = (*RangeList)[i];
        Logfile->Log("", 3);
        Logfile->Log("Range: " + name, 3);
        if (!ProcessRange(name)) break;
    }
}

// An empty return means the range is wanted; otherwise the text gives the reason for skipping it.
// RangeINI must already be open, see OpenRangeFile. A range file without a status counts as
// "current".
std::string TProdSelect::UnwantedRangeStatus() {
    const std::string status = rtl::LowerCase(RangeINI->ReadString("Range", "Status", "Current"));
    TListFilter statusFilter;
    statusFilter.SetOriginalString("|" + rtl::Trim(status));
    statusFilter.SetFilterString(GetRequirement("RangeStatusFilter"));
    if (!statusFilter.ResultString().empty()) return {};
    return rtl::Format("Range status '%s' is not wanted.", status);
}

}  // namespace zrv
