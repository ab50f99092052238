// Members, the requirement check with its defaults, and the glide.
#include "refrigerant/TCoolSelect.h"

#include "coilcalc/Glide.h"
#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Process.h"
#include "platform/rtl/Text.h"
#include "support/Utilities.h"

namespace zrv {

namespace {

// The literal is split because C is a hexadecimal digit and would otherwise be read as part of the
// escape.
constexpr const char* kDegreesC = "\xB0" "C";  // "°C" in the ANSI code page

}  // namespace

// The decorations receive references to this selector's own records, so they see each later change
// to them without being told.
TCoolSelect::TCoolSelect() : decorations_(*this, Required, Range, Work) {
    // The tables are made without a data file; RefrigTable is given its file in GlideCalculations.
    RefrigTable = std::make_unique<TLookup>();
    CorrectionTable = std::make_unique<TLookup>();
    DutyFactorTable = std::make_unique<TLookup>();
    FinMatlTable = std::make_unique<TLookup>();
    MotorTable = std::make_unique<TLookup>();
}

// The tables go in the reverse order of their making (members are destroyed
// in reverse order), then the inherited members.
TCoolSelect::~TCoolSelect() = default;

// The class name in the call is needed: without it the method would call itself.
void TCoolSelect::FinishSelection() { TProdSelect::FinishSelection(); }

// Fills Required from the host's texts in three stages: the range's defaults, the single
// requirements, then the values derived from them. GlideCalculations works on the result, so it
// has to run after this.
void TCoolSelect::CheckRequirements() {
    BeginRequirementCheck("TCoolSelect.CheckRequirements");

    // The readers: the requirement's text, its default when empty (numbers:
    // also when unreadable), written back and logged as "name=value".
    // Apart from the glycol cooler's number reader: the value is a Double here.
    auto ReadRequirementFloat = [&](const std::string& name, double def) {
        // A number beyond the range of a Double raises EOverflow.
        const double value = rtl::CheckedDouble(StrToFloatDef(GetRequirement(name), def));
        WriteBackRequirement(name, rtl::FloatToStr(value));
        return value;
    };

    // Must come before the reads below, which use the values now in Required as their fallback. If
    // the range file says TD 7, an empty TD requirement gives 7, and a given 10 stays 10. Without
    // such a file the fallback is what Required already held.
    LoadRequirementDefaults(ReadRequirementText("RangeNameFilter", ""));

    cool::TRequirementData& r = Required;
    r.Duty = ReadRequirementFloat("Duty", r.Duty);
    r.DutyUnit = ReadRequirementText("DutyUnit", "kW");
    r.DutyMethod = ReadRequirementText("DutyMethod", "G");
    r.Refrigerant = ReadRequirementText("Refrigerant", r.Refrigerant);
    r.Circulation = ReadRequirementText("Circulation", r.Circulation);
    r.TD = ReadRequirementFloat("TD", r.TD);
    // The suffix marks a temperature difference, which converts differently from a temperature. It
    // is added after the read, so only the record holds "Ktd".
    r.TDUnit = ReadRequirementText("TDUnit", "K") + "td";
    r.TDMethod = ReadRequirementText("TDMethod", "DT1");
    r.TDType = ReadRequirementText("TDType", "Dew");
    r.TDTolUnit = ReadRequirementText("TDTolUnit", "K");
    // A percentage is not a temperature unit and stays bare.
    if (r.TDTolUnit != "%") r.TDTolUnit += "td";
    r.TDTolMin = ReadRequirementFloat("TDTolMin", 2);
    r.TDTolMax = ReadRequirementFloat("TDTolMax", 2);
    r.EvapTemp = ReadRequirementFloat("EvapTemp", r.EvapTemp);
    r.EvapTempUnit = ReadRequirementText("EvapTempUnit", "C");
    r.FinMatl = ReadRequirementText("FinMatl", r.FinMatl);
    r.Orientation = ReadRequirementInteger("Orientation", r.Orientation);
    r.DefrostOption = ReadRequirementInteger("DefrostOption", r.DefrostOption);

    // FinSpacing: a number of millimetres, or "<n> fpi" fins per inch.
    r.FinSpacing = ParseFinSpacing(ReadRequirementText("FinSpacing", ""));

    // ElecSupply: volts, phases and frequency joined by "-"; "EC" as the
    // frequency asks for an EC motor.
    const TElecSupply supply = ParseElecSupply(ReadRequirementText("ElecSupply", ""));
    r.Volts = supply.Volts;
    r.Phase = supply.Phase;
    r.Frequency = supply.Frequency;

    r.FanType = ReadRequirementInteger("FanType", 0);

    // Air off is estimated as the evaporating temperature plus a third of the TD. With -8 °C and 8
    // K that is about -5.3, so Frosting is set; with 0 °C and 6 K it is 2 and Frosting is not. An
    // estimate of exactly 0 counts as frosting. The row decorations read the same estimate for the
    // carry-over note.
    Work.AirOffEstimate = Converter->AsNumber(r.EvapTemp, r.EvapTempUnit, kDegreesC) +
                          Converter->AsNumber(r.TD, r.TDUnit, "Ktd") / 3;
    r.Frosting = Work.AirOffEstimate <= 0;
}

void TCoolSelect::LoadRequirementDefaults(const std::string& RangeName) {
    const std::string fileName = GetProductDataPath() + RangeName + ".rng";
    // The name is tested first, so one that is turned down is never looked up on disk. Either way
    // the return is silent and Required stays as it was.
    if (!rtl::IsSafeName(RangeName + ".rng") || !rtl::FileExists(fileName)) return;
    Logfile->Log("Loading requirement defaults from: " + fileName, 9);
    try {
        // The old file object is released before the new one is made. If the making throws,
        // RangeINI is left null, not pointing at the previous range.
        RangeINI.reset();
        RangeINI = std::make_unique<THashIniFile>(fileName, true);
        THashIniFile& ini = *RangeINI;
        auto logValue = [&](const char* key, const std::string& value) {
            Logfile->Log(std::string(key) + "=" + value, 9);
        };
        auto ReadDefaultString = [&](const char* key, const char* def) {
            std::string value = ini.ReadString("Defaults", key, def);
            logValue(key, value);
            return value;
        };
        // The text is read with an empty default, so a missing key and an unreadable number both
        // end at def. The integer reader below works the same way.
        auto ReadDefaultFloat = [&](const char* key, double def) {
            const double value =
                rtl::CheckedDouble(StrToFloatDef(ini.ReadString("Defaults", key, ""), def));
            logValue(key, rtl::FloatToStr(value));
            return value;
        };
        auto ReadDefaultInteger = [&](const char* key, int def) {
            const int value = rtl::StrToIntDef(ini.ReadString("Defaults", key, ""), def);
            logValue(key, rtl::IntToStr(value));
            return value;
        };
        // The fields are set one by one, so a failure while reading TD leaves the duty,
        // refrigerant and circulation new and the rest as they were.
        Required.Duty = ReadDefaultFloat("Duty", 0);
        Required.Refrigerant = ReadDefaultString("Refrigerant", "R404A");
        Required.Circulation = ReadDefaultString("Circulation", "0");
        Required.TD = ReadDefaultFloat("TD", 8);
        Required.EvapTemp = ReadDefaultFloat("EvapTemp", -8);
        Required.FinMatl = ReadDefaultString("FinMatl", "AL");
        Required.Orientation = ReadDefaultInteger("Orientation", 0);
        Required.DefrostOption = ReadDefaultInteger("DefrostOption", 0);
    } catch (const std::exception&) {
        // A defaults file that cannot be read leaves the fields not yet read.
    }
    // Also logged after a failed read, because the handler above falls through to here.
    Logfile->Log("Requirement defaults loaded.", 9);
}

// Works out the dew-point, mid-point and bubble-point values from the one pair the host gave,
// using the refrigerant's glide at the evaporating temperature.
void TCoolSelect::GlideCalculations() {
    Logfile->Log("TCoolSelect.GlideCalculations", 1);
    const float e = rtl::CheckedSingle(
        Converter->AsNumber(Required.EvapTemp, Required.EvapTempUnit, kDegreesC));
    RefrigTable->SetDataFile(GetDataPath() + "Refrig.dat");
    const long double g = CalcGlide(Required.Refrigerant, *RefrigTable, e);
    const float t = rtl::CheckedSingle(Converter->AsNumber(Required.TD, Required.TDUnit, "Ktd"));
    // The given pair belongs to the dew point here, and the mid point lies 0.4 of the glide below
    // it. With -8 °C, 8 K and a glide of 5 K, Evapmp is -10 and DT1mp is 10. Temperature and TD
    // move in opposite directions, so their sum, the air on temperature, stays 0 in both forms.
    if (Required.TDType == "Dew") {
        Work.DT1dp = t;
        Work.DT1mp = static_cast<double>(t + 0.4L * g);
        Work.Evapdp = e;
        Work.Evapmp = static_cast<double>(e - 0.4L * g);
    } else {
        // The same step the other way: -8 °C and 8 K at the mid point with a glide of 5 K give
        // Evapdp -6 and DT1dp 6.
        Work.DT1mp = t;
        Work.DT1dp = static_cast<double>(t - 0.4L * g);
        Work.Evapmp = e;
        Work.Evapdp = static_cast<double>(e + 0.4L * g);
    }
    // Needs DT1mp from either branch. The 0.6 completes the 0.4 above, so DT1bp exceeds DT1dp by
    // the whole glide: 8 and 13 in the dew-point example.
    Work.DT1bp = static_cast<double>(Work.DT1mp + 0.6L * g);
    // The results above are in K; these two copies go back to the unit of the requirement.
    Work.ReqDT1dp = Converter->AsNumber(Work.DT1dp, "Ktd", Required.TDUnit);
    Work.ReqDT1mp = Converter->AsNumber(Work.DT1mp, "Ktd", Required.TDUnit);
    Logfile->LogFmt("Glide calculations for %s evaporating at %g \xB0" "C", Required.Refrigerant, e);
    Logfile->LogFmt("Glide = %.1f K; Evapdp = %.1f \xB0" "C; Evapmp = %.1f \xB0" "C", g, Work.Evapdp,
                    Work.Evapmp);
    Logfile->LogFmt("DT1dp = %.1f K; DT1mp = %.1f K; DT1bp = %.1f K", Work.DT1dp, Work.DT1mp,
                    Work.DT1bp);
}

// The result is always false, so a caller can log the reason and refuse in one return statement.
bool TCoolSelect::Reject(int Level, const std::string& Message) {
    Logfile->Log(Message, Level);
    return false;
}

}  // namespace zrv
