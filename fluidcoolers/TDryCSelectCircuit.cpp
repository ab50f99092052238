// The evaluation of one circuiting, the motor data of a model, the
// connection texts and the dump rows.
#include <numbers>

#include "coilcalc/TInches.h"
#include "fluidcoolers/DryCWork.h"
#include "fluidcoolers/TDryCSelect.h"
#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Text.h"
#include "support/Utilities.h"

namespace zrv {

namespace {

// The literal is split after the escape because a hex escape takes in each hex digit that follows.
// C and F are hex digits, so "\xB0C" in one piece would be read as a single, too large character
// code instead of the degree sign and a letter.
constexpr const char* kDegreesC = "\xB0" "C";
constexpr const char* kDegreesF = "\xB0" "F";
// Pressure drops below this (ft of head) are too low when the limit is
// above kLowPDLimitFloor and low pressure drops are not accepted.
constexpr long double kLowPDLimit = 2.6L;
// With a limit of 10 and low drops not accepted, a drop of 2 is rejected. With a limit of 5 the
// same drop passes, because 5 is not above this floor.
constexpr long double kLowPDLimitFloor = 6.7L;

// The first occurrence of `from` replaced by `to`.
std::string ReplaceFirst(const std::string& text, std::string_view from, std::string_view to) {
    return rtl::StringReplace(text, from, to, rtl::rfNone);
}

}  // namespace

// Runs one circuiting through to a full result in Work, after ResolveCircuits has set the counts
// and CheckModel the air side. The way it ends steers the loop in ProcessCircuits: false or
// EAbortCircuit moves on to the next count, while EAbortModel drops the model's remaining counts.
// Throwing the wrong one of the two therefore loses valid circuitings or tries hopeless ones.
bool TDryCSelect::IsValidCircuit(const TDryCModel& Model) {
    const std::string& name = Model.ModelName;
    const int circuits = Work.CircuitsPerSection;
    const double tubes = Work.TubesPerCircuit;
    Logfile->Log("TDryCSelect.IsValidCircuit", 5);
    Logfile->LogFmtLevel(5, "IsValidCircuit: s=%d, c/s=%d, t/c=%.1f, spare=%d, unequal=%s, sameend=%s",
                         static_cast<int>(Work.SectionsPerCoil), circuits, tubes,
                         static_cast<int>(Work.SpareTubes), BoolToStr(Work.UnequalCircuits),
                         BoolToStr(Work.SameEndConnections));
    // No circuits means nothing to evaluate, so this returns before any of the flow calculations
    // sees the zero count.
    if (circuits == 0) return false;
    // Only "S" and "O" restrict the connection ends. With any other value in ConnEnds, both
    // arrangements go on to the next test.
    if (Required.ConnEnds == "S" && !Work.SameEndConnections)
        return Reject(5, "Circuit with opposite end connections rejected");
    if (Required.ConnEnds == "O" && Work.SameEndConnections)
        return Reject(5, "Circuit with same end connections rejected");
    // The opposite-end length can only be tested here, since it depends on the circuiting whether
    // the connections share an end. CheckModel has already tested the same-end length for the
    // whole model, so a same-end circuiting needs no second look.
    if (Required.MaxLength > 0 && !Work.SameEndConnections && Model.LengthOppositeEnd > Required.MaxLength)
        return Reject(5, rtl::Format("%s: Opposite-end length %d is too large", name,
                                     static_cast<int>(Model.LengthOppositeEnd)));
    if (Work.SpareTubes > Required.TolsMaxTubes)
        return Reject(5, rtl::Format("Too many spare tubes (%d > %g)", static_cast<int>(Work.SpareTubes),
                                     Required.TolsMaxTubes));

    try {
        // The results are stored in Work one after the other, and each Calc call is handed the
        // whole of Work. A step moved ahead of one it depends on would read the value left by the
        // previous circuiting without any error.
        Work.FluidVelocity = CalcFluidVelocity(Work);
    } catch (const EAbortCircuit& e) {
        Logfile->LogFmtLevel(5, "%s (%d c of %g t): %s", name, circuits, tubes,
                             e.Message() + ".  No further circuits considered.");
        // An abort from the velocity calculation is raised to a model abort on purpose: as the log
        // text says, no further circuits are considered. Passed on as EAbortCircuit, it would only
        // skip this one count.
        throw EAbortModel(e.Message());
    }
    Logfile->LogFmtLevel(5, "Fluid Velocity: %.4f ft/s", Work.FluidVelocity);
    TFluid& fluid = DataModule->Fluid();
    LogDebug("Tube Inner Dia: %.4f in.", DataModule->Fin().TubeInnerDia());
    LogDebug("Fluid Dens: %.4f Visc: %.4f", fluid.Density(), fluid.Viscosity());
    Work.Reynolds = CalcReynolds(Work);
    LogDebug("Reynolds: %d", Work.Reynolds);
    Work.FluidPD = CalcFluidPD(Work);
    LogDebug("Fluid PD: %.4f", Work.FluidPD);
    // Too high a drop ends the model, while too low a drop further down ends just this circuiting.
    // That difference relies on the order in which ProcessCircuits offers the counts: once one
    // exceeds the limit, those after it are not tried at all.
    if (Work.FluidPD > Work.PDLimit) {
        LogDebug("%s (%d c of %g t): pressure drop %.2f exceeds limit of %.2f", name, circuits, tubes,
                 Work.FluidPD, Work.PDLimit);
        Logfile->LogFmtLevel(5, "%s (%d c of %g t): pressure drop is too high", name, circuits, tubes);
        throw EAbortModel("");
    }
    if (Work.FluidPD < kLowPDLimit && Work.PDLimit > kLowPDLimitFloor && !Required.TolsLowPDOption) {
        LogDebug("%s (%d c of %g t): pressure drop %.2f is too low", name, circuits, tubes, Work.FluidPD);
        Logfile->LogFmtLevel(5, "%s (%d c of %g t): pressure drop is too low", name, circuits, tubes);
        throw EAbortCircuit("");
    }

    // With Use07Factors off, the factors become 1, so the products below need no separate branch
    // and no factor survives from an earlier model.
    Work.Fac07Fluid = Work.Use07Factors ? CalcFac07Fluid(Work) : 1;
    Work.Fac07FLen = Work.Use07Factors ? CalcFac07FLen(Work) : 1;
    LogDebug("Fac07Fluid: %.4f", Work.Fac07Fluid);
    LogDebug("Fac07FLen: %.4f", Work.Fac07FLen);
    Work.HI = CalcHI(Work);
    LogDebug("HI: %.4f", Work.HI);
    // HI is overwritten with its corrected value before CalcU is called, so the calculation of U
    // is given the factored figure. Since CalcHI assigns HI afresh for each circuiting, the
    // factors do not pile up from one count to the next. U is treated in the same way below.
    Work.HI = rtl::Checked(Work.HI * Work.HIFactor * Work.Fac07Fluid * Work.Fac07FLen);
    LogDebug("HI (with Factors): %.4f", Work.HI);
    Work.U = CalcU(Work);
    LogDebug("U: %.4f", Work.U);
    Work.Fac07Amb = Work.Use07Factors ? CalcFac07Amb(Work) : 1;
    LogDebug("Fac07Amb: %.4f", Work.Fac07Amb);
    Work.U = rtl::Checked(Work.U * Work.TDDFactor * Work.Fac07Amb);
    LogDebug("U: %.4f", Work.U);
    Work.TargetLMTD = CalcTargetLMTD(Work);
    LogDebug("Target LMTD: %.4f", Work.TargetLMTD);
    Work.FOMFFactor = GetFOMFFactor(Work);
    LogDebug("FOMF Factor: %.4f", Work.FOMFFactor);

    try {
        UpdateActualDryCLMTD(Work);
    } catch (const std::exception& e) {
        Logfile->LogFmtLevel(5, "%s (%d c of %g t): %s", name, circuits, tubes, e.what());
        // The bare throw passes on the original object with its own type, so an EAbortCircuit or
        // EAbortModel caught here still reaches its matching handler in ProcessCircuits. Throwing
        // e instead would slice it to std::exception and lose that.
        throw;
    }
    LogDebug("Actual LMTD: %.4f", Work.ActualLMTD);
    Logfile->LogFmtLevel(5, "%s (%d c of %g t): selected at air on: %.2f", name, circuits, tubes,
                         Work.ActualAirOn);

    try {
        // The motor is looked up for each circuiting although the model stays the same.
        // FinishCircuit converts the temperature limits inside Motor, so it must be given limits
        // fresh from the table; a second pass over converted ones would shift them again.
        ObtainMotorData(Model, Motor, DataModule->MotorLookup());
    } catch (const std::exception& e) {
        Logfile->LogFmtLevel(5, "%s %s", name, e.what());
        return false;
    }
    return FinishCircuit(Model);
}

// Steps 19 to 25: the circuiting is valid unless the motor's air limits
// fail; connections, volume and the dump row follow in either case.
bool TDryCSelect::FinishCircuit(const TDryCModel& Model) {
    const std::string& name = Model.ModelName;
    bool valid = true;
    // A limit of 0 in the motor table means the motor has none. The test is
    // made on the table's value: converted, 0 C would be a limit of 32 F.
    const bool hasMin = Motor.MinAirTemp != 0;
    const bool hasMax = Motor.MaxAirTemp != 0;
    // The limits go from Celsius to Fahrenheit because Work.AirOff is in Fahrenheit. A maximum of
    // 40 becomes 104, so air leaving at 110 fails the test below while air at 100 passes.
    Motor.MinAirTemp = rtl::CheckedSingle(Converter->AsNumber(Motor.MinAirTemp, kDegreesC, kDegreesF));
    Motor.MaxAirTemp = rtl::CheckedSingle(Converter->AsNumber(Motor.MaxAirTemp, kDegreesC, kDegreesF));
    Logfile->LogFmtLevel(5, "%s motor operating temperature: %g <= %g <= %g", name, Motor.MinAirTemp,
                         Work.AirOff, Motor.MaxAirTemp);
    if ((hasMin && Work.AirOff < Motor.MinAirTemp) || (hasMax && Work.AirOff > Motor.MaxAirTemp)) {
        Logfile->LogFmtLevel(5, "%s exceeds motor operating temperature", name);
        valid = false;
    }
    const std::string ambientUnit = Required.AmbientUnit.str();
    // Only after the comparison are the limits turned into the user's ambient unit, the form in
    // which Motor keeps them from here on. Moved above the test, this would compare AirOff with
    // limits in another unit whenever the user works in Celsius.
    Motor.MinAirTemp = rtl::CheckedSingle(Converter->AsNumber(Motor.MinAirTemp, kDegreesF, ambientUnit));
    Motor.MaxAirTemp = rtl::CheckedSingle(Converter->AsNumber(Motor.MaxAirTemp, kDegreesF, ambientUnit));
    Logfile->LogFmtLevel(5, "Sections per Coil = %d; Flow Rate PerCoil = %.4g",
                         static_cast<int>(Model.Sections), Work.FlowPerCoil);

    ConnTable->SetDataFile(GetDataPath() + "CONNS.DAT");
    ConnTable->SetConnectionType(ctFlange);
    ConnTable->SetSections(Work.SectionsPerCoil);
    ConnTable->SetFlowRate(Work.FlowPerCoil);
    Work.ConnTypeText = "Flange";
    // Size and Units are the answers to the settings made just above, so the data file, type,
    // sections and flow must all be set before they are read. CalcInternalVolume needs both for
    // the header diameter.
    Work.ConnSize = ConnTable->Size();
    Work.ConnUnits = ConnTable->Units();

    try {
        CalcInternalVolume(Model);
    } catch (const std::exception& e) {
        // A failed volume calculation is logged and goes no further. The circuiting keeps the
        // verdict reached from the motor limits.
        Logfile->LogFmt("%s Error calculating Internal Volume and Fluid weight", e.what());
    }
    if (ProductINI && !ProductINI->ReadString("Debug", "Dump", "").empty()) WriteDumpRow(Model);
    return valid;
}

// Internal volume (litres per unit) and fluid weight (kg per unit): the
// tubes of the coil and two headers of the connection diameter.
void TDryCSelect::CalcInternalVolume(const TDryCModel& Model) {
    using rtl::Div;
    // The connection size may come in different units, and everything below works in inches and
    // feet, so it is converted to inches before the radius is taken.
    const rtl::Extended header =
        Converter->AsNumber(static_cast<double>(Work.ConnSize), Work.ConnUnits.str(), "in");
    Logfile->LogFmtLevel(5, "Conn size: %.4g, Conn Units: %s, Header Dia: %.4f", Work.ConnSize,
                         Work.ConnUnits.str(), header);
    TCoilCode& coil = DataModule->CoilCode();
    TFinData& fin = DataModule->Fin();
    coil.SetCoilCode(Model.CoilCode);
    fin.SetFinType(Model.CoilCode.substr(0, 1));
    constexpr rtl::Extended pi = std::numbers::pi_v<long double>;
    // The finned length is divided by 25.4 to get inches, the allowance is added in inches, and
    // the sum is divided by 12 to get feet. For example, 2540 mm gives 100 in, an allowance of 8
    // in makes 108 in, and the tube counts as 9 ft long.
    const rtl::Extended tubeLength = Div(Div(coil.FinnedLength(), 25.4L) + fin.TubeAllowance(), 12);
    const rtl::Extended inner = Div(fin.TubeInnerDia(), 2);
    // Dividing by 144 turns the bore area from square inches into square feet, so volume is in
    // cubic feet. A bore of 0.5 in, 100 tubes and 9 ft give 0.001364 x 100 x 9, about 1.227 cubic
    // feet.
    rtl::Extended volume = rtl::Checked(Div(pi * inner * inner, 144) * coil.TotalTubes() * tubeLength);
    const rtl::Extended headerLength = Div(coil.TubesHigh() * fin.TubePitch(), 12);
    const rtl::Extended radius = Div(header, 2);
    volume = rtl::Checked(volume + 2 * Div(pi * radius * radius, 144) * headerLength);
    // Up to here volume covers one coil in cubic feet. The weight and the litres are each taken
    // from that same figure and each multiplied by CoilsPerUnit once, so volume itself must not be
    // scaled beforehand.
    Work.FluidWeight =
        rtl::Checked(Div(DataModule->Fluid().Density() * volume, 2.204L) * Range.CoilsPerUnit);
    Work.InternalVolume = rtl::Checked(volume * 28.32L * Range.CoilsPerUnit);
}

// The attributes are added to the row one at a time, so after an exception those already written
// stay and the error text is added to them. Nothing derived from std::exception in that block
// escapes, so a value that cannot be converted does not change the verdict of FinishCircuit.
void TDryCSelect::WriteDumpRow(const TDryCModel& Model) {
    Work.DumpRow = AddDumperRow();
    const xml::XmlNode& row = Work.DumpRow;
    TConverter& c = *Converter;
    auto num = [&](const char* name, rtl::Extended value) {
        SetAttribute(row, name, rtl::FloatToStr(rtl::Checked(value)));
    };
    auto conv = [&](const char* name, rtl::Extended value, const char* from, const char* to) {
        num(name, c.AsNumber(static_cast<double>(value), from, to));
    };
    try {
        TDryCDataModule& m = *DataModule;
        SetAttribute(row, "model", Model.ModelName);
        SetAttribute(row, "coilcode", Model.CoilCode);
        SetAttribute(row, "sections", rtl::IntToStr(Work.SectionsPerCoil));
        SetAttribute(row, "circuits", rtl::IntToStr(Work.CircuitsPerSection));
        conv("airvolpercoil", Work.AirVolumePerCoil, "cfm", "m3/s");
        // The velocity is held in feet per minute. It is converted as if it were feet per second,
        // and the division by 60 makes up for it: 600 gives 182.88, then 3.048 m/s.
        num("facevel", rtl::Div(c.AsNumber(static_cast<double>(Work.FaceVelocity), "ft/s", "m/s"), 60));
        conv("airon", Work.ActualAirOn, kDegreesF, kDegreesC);
        conv("airoff", Work.AirOff, kDegreesF, kDegreesC);
        num("airdens", m.AirDensity().Value() * 16.02L);
        conv("airtd", Work.AirTD, "ftd", "ktd");
        conv("duty", Work.Duty * Work.AltitudeFactor, "Btu/Hr", "kW");
        conv("fluidin", Work.FluidIn, kDegreesF, kDegreesC);
        conv("fluidout", Work.FluidOut, kDegreesF, kDegreesC);
        conv("flowrate", Work.Flow * Work.AltitudeFactor, "gpm", "l/s");
        conv("lmtd", Work.ActualLMTD, "ftd", "ktd");
        conv("fluidpd", Work.FluidPD, "fthd", "kPa");
        // Differences use the units "ftd" and "ktd" and not the degree units, because the 32
        // degree offset must not be applied to them. A difference of 18 F is 10 K; treated as a
        // temperature, it would come out as about -7.8.
        conv("fluidtd", Work.FluidIn - Work.FluidOut, "ftd", "ktd");
        num("surface", Model.Surface);
        num("intvol", Work.InternalVolume);
        num("fluiddens", m.Fluid().Density() * 16.02L);
        num("fluidspht", rtl::Div(m.Fluid().SpecificHeat(), 0.2388L));
        num("r", m.RA().R());
        conv("hi", Work.HI, "Btu/hr.ft2.R", "W/m2K");
        SetAttribute(row, "reynolds", rtl::IntToStr(Work.Reynolds));
        conv("tubeid", m.Fin().TubeInnerDia(), "in", "mm");
        conv("fluidvel", Work.FluidVelocity, "ft/s", "m/s");
        num("fluidvisc", rtl::Div(m.Fluid().Viscosity(), 2419) * 1000000);
        num("fluidthco", rtl::Div(m.Fluid().ThermalConductivity(), 0.5777L));
        num("a", m.RA().A());
        conv("ho", Work.HO, "Btu/hr.ft2.R", "W/m2K");
        num("hounitfactor", Model.HOUnitFactor);
        num("unitareafactor", Model.UnitAreaFactor);
        conv("u", Work.U, "Btu/hr.ft2.R", "W/m2K");
    } catch (const std::exception& e) {
        SetAttribute(row, "eexception", std::string(e.what()));
    }
}

// Apart from the condenser's motor look-up: 32-bit RPM and powers, and fan air
// temperature limits that keep their fractions.
void TDryCSelect::ObtainMotorData(const TDryCModel& Model, dryc::TMotorData& MotorData, TLookup& Table) {
    Logfile->Log("TDryCSelect.ObtainMotorData", 5);
    // A requirement above 0 takes the place of the model's own supply value, separately for volts,
    // phase and frequency. Asking for 60 Hz alone thus keeps the model's volts and phase, and the
    // motor is looked up for that mixture.
    const int volts = Required.ElecVolts > 0 ? Required.ElecVolts : Model.Volts;
    const int phase = Required.ElecPhase > 0 ? Required.ElecPhase : Model.Phase;
    const int frequency = Required.ElecFrequency > 0 ? Required.ElecFrequency : Model.Frequency;
    // The key has to match the row keys of the motor table character for character in its layout.
    // Code X, 6 poles, speed L, 400 volts, 3 phases and 50 Hz give "X 6L 400-3-50".
    MotorData.Key = rtl::Format("%s %d%s %d-%d-%d", Model.MotorCode, static_cast<int>(Model.Poles),
                                Model.Speed, volts, phase, frequency);
    Logfile->Log("ObtainMotorData for: " + MotorData.Key.str(), 7);
    MotorData.Poles = Model.Poles;
    MotorData.Speed = Model.Speed;
    MotorData.Volts = volts;
    MotorData.Phase = static_cast<uint8_t>(phase);
    MotorData.Frequency = static_cast<uint8_t>(frequency);
    try {
        Table.SetDataFile(GetProductDataPath() + "MOTOR.DAT");
        Table.SetRowMethod(lmMatch);
        Table.SetColumnMethod(lmMatch);
        Table.SetRowKey(MotorData.Key.str());
        // The table holds one column key at a time, so the key is set and the value read in a
        // single step. The row key set above stays in force for all twelve reads.
        auto column = [&](const char* key) {
            Table.SetColumnKey(key);
            return Table.Value();
        };
        // Whole-number columns lose their fraction by truncation, not rounding: 3.7 becomes 3. The
        // currents and air temperature limits go through column directly and so keep theirs.
        auto whole = [&](const char* key) { return rtl::Trunc(column(key)); };
        MotorData.RPM = static_cast<int32_t>(whole("1"));
        MotorData.OutputPower = static_cast<int32_t>(whole("2"));
        MotorData.InputPower = static_cast<int32_t>(whole("3"));
        MotorData.FullLoadCurrent = column("4");
        MotorData.StartingCurrent = column("5");
        MotorData.MaxFullLoadCurrent = column("6");
        MotorData.MaxStartingCurrent = column("7");
        MotorData.MinAirTemp = column("8");
        MotorData.MaxAirTemp = column("9");
        MotorData.FanDiameter = static_cast<int16_t>(whole("10"));
        MotorData.MaxRPM = static_cast<int16_t>(whole("11"));
        MotorData.ControlVoltage = column("12");
    } catch (const std::exception& e) {
        Logfile->LogFmt("%s reading motor data for %s", e.what(), MotorData.Key.str());
        // The columns are read one by one, so a failure can leave some new values beside old ones.
        // Clearing all of them prevents such a mixture. The key and supply fields stay as set, and
        // the cause is only in the log line above, because the exception thrown below carries a
        // fixed text.
        MotorData.RPM = MotorData.OutputPower = MotorData.InputPower = 0;
        MotorData.FullLoadCurrent = MotorData.StartingCurrent = 0;
        MotorData.MaxFullLoadCurrent = MotorData.MaxStartingCurrent = 0;
        MotorData.MinAirTemp = MotorData.MaxAirTemp = 0;
        MotorData.FanDiameter = MotorData.MaxRPM = 0;
        MotorData.ControlVoltage = 0;
        throw rtl::EInOutError("Motor not found", 0);
    }
    LogDebug("RPM: %d; Win: %d; Wout: %d; SC: %.2g; FLC: %.2g", MotorData.RPM, MotorData.InputPower,
             MotorData.OutputPower, MotorData.StartingCurrent, MotorData.FullLoadCurrent);
}

std::string TDryCSelect::GetSpeedText(const TDryCModel& Model, const dryc::TMotorData& MotorData) {
    // The phase is tested first, so a single-phase motor gives "1" even when its frequency is 99.
    // Both values come from MotorData, which ObtainMotorData must have filled with the supply in
    // force.
    if (MotorData.Phase == 1) return "1";
    if (MotorData.Frequency == 99) return "E";
    return Model.Speed;
}

// Apart from the condenser's: only the first blank is dropped, nothing trimmed.
std::string TDryCSelect::GetConnDiameter(const std::string& Size) {
    try {
        std::string text = rtl::LowerCase(Size);
        text = ReplaceFirst(text, " ", "");
        text = ReplaceFirst(text, "2x", "");
        text = ReplaceFirst(text, "4x", "");
        text = ReplaceFirst(text, "\"", "");
        text = ReplaceFirst(text, "mm", "");
        text = ReplaceFirst(text, ",", ".");
        text = ReplaceFirst(text, " ", "-");
        TInches inches;
        inches.SetInches(text);
        return rtl::Format("%.4g", inches.Value());
    } catch (const std::exception&) {
        // Text that TInches refuses with an exception yields "0", so callers get a number in text
        // form in that case too.
        return "0";
    }
}

}  // namespace zrv
