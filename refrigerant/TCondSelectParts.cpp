// The motor data of a model and its connection sizes.
#include "coilcalc/TInches.h"
#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Text.h"
#include "refrigerant/TCondSelect.h"

namespace zrv {

namespace {

// The first occurrence of `from` replaced by `to`.
std::string ReplaceFirst(const std::string& text, std::string_view from, std::string_view to) {
    return rtl::StringReplace(text, from, to, rtl::rfNone);
}

}  // namespace

// Apart from the other families' motor look-ups: the key is cut to 20 characters
// and the fan temperature limits are taken as whole numbers.
void TCondSelect::ObtainMotorData(const TCondModel& Model, cond::TMotorData& MotorData, TLookup& Table) {
    Logfile->Log("TCcondSelect.ObtainMotorData", 5);
    // A requirement above 0 overrides the model's own value; zero or a negative number means the
    // model's value is used. The three results feed both the look-up key and the returned record.
    const int volts = Required.ElecVolts > 0 ? Required.ElecVolts : Model.Volts;
    const int phase = Required.ElecPhase > 0 ? Required.ElecPhase : Model.Phase;
    const int frequency = Required.ElecFrequency > 0 ? Required.ElecFrequency : Model.Frequency;
    // With motor code "AB", 6 poles, speed "L" and 400/3/50 the key is "AB 6L 400-3-50", 14
    // characters. The cut takes from the end, so a 9-character code already loses the last digit
    // of the frequency.
    MotorData.Key = rtl::Format("%s %d%s %d-%d-%d", Model.MotorCode, static_cast<int>(Model.Poles),
                                Model.Speed, volts, phase, frequency)
                        .substr(0, 20);
    Logfile->Log("ObtainMotorData for: " + MotorData.Key, 7);
    // Set ahead of the table read, so these fields stay filled even when the look-up fails.
    MotorData.Poles = Model.Poles;
    MotorData.Speed = Model.Speed;
    MotorData.Volts = volts;
    MotorData.Phase = phase;
    MotorData.Frequency = frequency;
    try {
        Table.SetDataFile(GetProductDataPath() + "MOTOR.DAT");
        Table.SetRowMethod(lmMatch);
        Table.SetColumnMethod(lmMatch);
        Table.SetRowKey(MotorData.Key);
        // Each read moves only the column; the row key set above stays in force for all of them,
        // so it has to be set first.
        auto column = [&](const char* key) {
            Table.SetColumnKey(key);
            return Table.Value();
        };
        auto whole = [&](const char* key) { return static_cast<int>(rtl::Trunc(column(key))); };
        MotorData.RPM = whole("1");
        MotorData.OutputPower = whole("2");
        MotorData.InputPower = whole("3");
        MotorData.FullLoadCurrent = column("4");
        MotorData.StartingCurrent = column("5");
        MotorData.MaxFullLoadCurrent = column("6");
        MotorData.MaxStartingCurrent = column("7");
        MotorData.MinFanTemp = static_cast<float>(whole("8"));
        MotorData.MaxFanTemp = static_cast<float>(whole("9"));
        MotorData.FanDiameter = whole("10");
        MotorData.MaxRPM = whole("11");
        MotorData.ControlVoltage = column("12");
    } catch (const std::exception& e) {
        Logfile->LogFmt("%s reading motor data for %s", e.what(), MotorData.Key);
        // A failure can come after some columns were read, so every table value is zeroed rather
        // than leaving a partial set. The cause goes to the log only, as the caller receives a new
        // exception with a fixed text.
        MotorData.RPM = MotorData.OutputPower = MotorData.InputPower = 0;
        MotorData.FullLoadCurrent = MotorData.StartingCurrent = 0;
        MotorData.MaxFullLoadCurrent = MotorData.MaxStartingCurrent = 0;
        MotorData.MinFanTemp = MotorData.MaxFanTemp = 0;
        MotorData.FanDiameter = MotorData.MaxRPM = 0;
        MotorData.ControlVoltage = 0;
        throw rtl::EInOutError("Motor not found", 0);
    }
    Logfile->LogFmtLevel(7, "RPM: %d; Win: %d; Wout: %d; SC: %.2g; FLC: %.2g", MotorData.RPM,
                         MotorData.InputPower, MotorData.OutputPower, MotorData.StartingCurrent,
                         MotorData.FullLoadCurrent);
}

// Splits off a one-character multiplier and puts inch sizes in the hyphenated form used as a row
// key: `2 X 1 5/8"` gives the prefix "2 x " and the key `1-5/8"`. A size without a closing inch
// mark keeps its blanks and dots. Prefix is cleared before Size is read, so the two must not be
// the same string.
void TCondSelect::SplitConnSize(const std::string& Size, std::string& Prefix, std::string& Key) {
    Prefix.clear();
    Key = Size;
    if (Size.size() >= 4 && rtl::LowerCase(Size.substr(1, 3)) == " x ") {
        Prefix = rtl::LowerCase(Size.substr(0, 4));
        Key = Size.substr(4);
    }
    if (!Key.empty() && Key.back() == '"') {
        Key = ReplaceFirst(Key, " ", "-");
        Key = ReplaceFirst(Key, ".", "-");
    }
}

// Rewrites the connection sizes of Copy in place. An exception ends the work here without reaching
// the caller: sizes already translated stay so, and the rest keep their old text.
void TCondSelect::ObtainConnData(TCondModel& Copy, const std::string& UnitSystem, TLookup& Table) {
    if (UnitSystem.empty()) return;
    Logfile->Log("TCcondSelect.ObtainConnData: " + UnitSystem, 1);
    try {
        Table.SetDataFile(GetDataPath() + "IMPMETCONN.DAT");
        Table.SetRowMethod(lmMatch);
        Table.SetColumnMethod(lmMatch);
        Table.SetColumnKey(UnitSystem);
        // One size through the table; `logged` writes the three lines.
        auto translate = [&](std::string& size, bool logged) {
            std::string prefix, key;
            if (logged) Logfile->Log(size, 1);
            SplitConnSize(size, prefix, key);
            if (logged) Logfile->Log(key, 1);
            Table.SetRowKey(key);
            // The multiplier goes back in front of the table's text, and the 20-character limit
            // covers both. The size is assigned last, so a failed look-up leaves it untouched.
            size = (prefix + Table.Text()).substr(0, 20);
            if (logged) Logfile->Log(size, 1);
        };
        translate(Copy.InletConnection, true);
        translate(Copy.OutletConnection, false);
        // Sub-connections may be empty and are then skipped, whereas inlet and outlet are looked
        // up regardless.
        if (!Copy.SubInletConnection.empty()) translate(Copy.SubInletConnection, false);
        if (!Copy.SubOutletConnection.empty()) translate(Copy.SubOutletConnection, false);
    } catch (const std::exception& e) {
        Logfile->LogFmt("%s reading imp/met conn data for %s", e.what(), Copy.ModelName);
    }
}

// Apart from the dry cooler's: the text is trimmed and " x " joined before the
// multipliers go, where the dry cooler only drops its first blank.
std::string TCondSelect::GetConnDiameter(const std::string& Size) {
    try {
        std::string text = rtl::Trim(rtl::LowerCase(Size));
        // `2 x 1 5/8"` becomes `2x1 5/8"`, then `1 5/8"`, and reaches SetInches as "1-5/8".
        text = ReplaceFirst(text, " x ", "x");
        text = ReplaceFirst(text, "2x", "");
        text = ReplaceFirst(text, "4x", "");
        text = rtl::Trim(text);
        text = ReplaceFirst(text, "\"", "");
        text = ReplaceFirst(text, "mm", "");
        // Removing a unit can leave a blank at the end, which the last replacement would otherwise
        // turn into a stray hyphen.
        text = rtl::Trim(text);
        text = ReplaceFirst(text, ",", ".");
        text = ReplaceFirst(text, " ", "-");
        TInches inches;
        inches.SetInches(text);
        return rtl::Format("%.4g", inches.Value());
    } catch (const std::exception&) {
        // Text that can't be converted yields "0" instead of an exception.
        return "0";
    }
}

std::string TCondSelect::GetSpeedText(const TCondModel& Model, const cond::TMotorData& MotorData) {
    // Phase is tested first, so a single-phase motor gives "1" even at frequency 99. Both tests
    // use the motor record, where requirements have already replaced model values.
    if (MotorData.Phase == 1) return "1";
    if (MotorData.Frequency == 99) return "E";
    return Model.Speed;
}

}  // namespace zrv
