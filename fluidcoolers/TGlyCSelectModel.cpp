// The model check with its duty window, and the circuit check with the
// connection size, internal volume and fluid weight of a valid circuiting.
#include <cmath>
#include <numbers>

#include "fluidcoolers/AbortExceptions.h"
#include "fluidcoolers/AirOnSolvers.h"
#include "fluidcoolers/AirSide.h"
#include "fluidcoolers/CorrectionFactors.h"
#include "fluidcoolers/TGlyCSelect.h"
#include "fluidcoolers/TubeSide.h"
#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "refrigerant/TRecordReader.h"

namespace zrv {

namespace {

// The literal is split after the degree byte because a hex escape takes in every hex digit that
// follows, so an F written directly behind it would become part of the number.
constexpr const char* kDegreesFtd = "\xB0" "Ftd";
constexpr long double kLowPressureDrop = 2.6L;   // ft of head: below it a drop is too low ...
constexpr long double kLowDropLimit = 6.7L;      // ... when the limit is above this

// Characters 8 and 9 of a coil code (the fin spacing code), as far as present.
std::string FinCode(const std::string& coilCode) {
    // A coil code of exactly eight characters gives one character, a shorter one gives an empty
    // text. The result serves the rejection messages, while the checks compare the numeric
    // spacing.
    return coilCode.size() > 7 ? coilCode.substr(7, 2) : std::string();
}

}  // namespace

std::string TGlyCSelect::NonFiniteReal(const TCoolModel& Model) const {
    // Nearly every record is wholly finite: the named list is built only
    // for one that is not.
    if (Model.RealsFinite()) return {};
    // The order of this list decides which name is reported when several values are bad, since the
    // first non-finite one is returned.
    TNamedReals reals{{"air volume", Model.AirVolume},
                      {"face velocity", Model.FaceVelocity},
                      {"air throw", Model.AirThrow},
                      {"surface area", Model.SurfaceArea}};
    // DutyIndex counts from 1 and the array from 0, hence the bounds test and the subtraction.
    // IsValidRange sets the index to 1, which names Duty[0].
    if (Range.DutyIndex >= 1 && Range.DutyIndex <= static_cast<int>(Model.Duty.size()))
        reals.emplace_back("duty " + std::to_string(Range.DutyIndex), Model.Duty[Range.DutyIndex - 1]);
    // Without a defrost option the heater values are not read, so a bad number there must not cost
    // the model its place.
    if (Required.DefrostOption > 0)
        reals.insert(reals.end(), {{"defrost coil heater 1", Model.DefrostCoil1},
                                   {"defrost tray heater 1", Model.DefrostTray1},
                                   {"defrost fan heater", Model.DefrostFans}});
    // The material and orientation indices may be 0 or below, which stands for no price to add,
    // and they are passed on without a test here.
    AddPriceSlots(reals, Model.Price,
                  {Range.DefrostPriceIndex, Range.MaterialPriceIndex, Range.OrientationPriceIndex});
    return FirstNonFinite(reals);
}

// Filters by name, status, finite values, fin spacing, fan type and frequency first, then by
// estimated duty, and prepares the air side last. Work is written along the way, so its model
// fields are complete only after a true result.
bool TGlyCSelect::IsValidModel(const TCoolModel& Model) {
    Logfile->Log("TGlyCSelect.IsValidModel", 1);
    const std::string upperName = rtl::UpperCase(rtl::Trim(Model.ModelName));
    ModelNameFilter->SetOriginalString("|" + upperName);
    ModelNameFilter->SetFilterString(GetRequirement("ModelNameFilter"));
    if (ModelNameFilter->ResultString().empty())
        return Reject(9, rtl::Format("Model '%s' is not wanted.", upperName));

    const std::string& name = Model.ModelName;
    // Whatever raises in this block, including a failed conversion or a failure inside
    // PrepareAirSide, ends in the handler below as a rejection of this one model.
    try {
        if (Model.Status < 0)
            return Reject(5, rtl::Format("%s: excluded from selection by status code %d", name, Model.Status));
        // A real the evaluation reads that is no number would reach the
        // arithmetic or the row; a slot nothing reads rejects nothing.
        const std::string nonFinite = NonFiniteReal(Model);
        // The log line names the bad value, then the raise leads to the handler below, which logs
        // the model a second time and rejects it.
        if (!nonFinite.empty()) {
            Logfile->LogFmt("%s: catalogue %s is not a finite number", name, nonFinite);
            rtl::RaiseInvalidOp();
        }
        Work.FinSpacing = GetFinSpacing(Model.CoilCode);
        Logfile->LogFmt("%s: Fin Spacing - Work: %.1f, Reqd: %.1f, CoilCode: %s", name, Work.FinSpacing,
                        Required.FinSpacing, Model.CoilCode);
        const std::string finCode = FinCode(Model.CoilCode);
        // A required spacing of 0 or less accepts what the range allows. Otherwise the difference
        // must stay below 0.5: for a required 10, a model at 10.4 passes and one at 10.5 is
        // rejected.
        if (Required.FinSpacing > 0 &&
            (Work.FinSpacing < 0 || std::fabs(Work.FinSpacing - Required.FinSpacing) >= 0.5))
            return Reject(5, rtl::Format("%s has wrong fin spacing %s", name, finCode));
        // The limits come from the range's entry for the chosen tube and fin material, and both
        // end values are allowed.
        if (Work.FinSpacing < Range.MinFinSpacing || Work.FinSpacing > Range.MaxFinSpacing)
            return Reject(5, rtl::Format("%s has restricted fin spacing for material %s", name, finCode));
        // Type 1 needs the fan code to be exactly P, types 2 and up need it to begin with A, and a
        // type of 0 or below takes whatever fan the model has.
        if ((Required.FanType == 1 && Model.FanType != "P") ||
            (Required.FanType >= 2 && (Model.FanType.empty() || Model.FanType[0] != 'A')))
            return Reject(5, rtl::Format("%s has wrong fan type (%s)", name, Model.FanType));
        // 99 marks EC fans. This test ignores the range's FrequencyDependent flag, unlike the next
        // one, which in a frequency dependent range also turns away an EC model when, say, 50 Hz
        // is required.
        if (Required.Frequency == 99 && Model.Frequency != 99)
            return Reject(1, rtl::Format("Non EC model %s rejected", name));
        if (Required.Frequency > 0 && Range.FrequencyDependent && Model.Frequency != Required.Frequency)
            return Reject(5, rtl::Format("%d Hz model %s rejected", Model.Frequency, name));

        Work.CatDuty = Model.DutySlot(Range.DutyIndex);
        // A zero duty counts as a missing catalogue entry and is caught before it enters the
        // estimate.
        if (Work.CatDuty == 0) return Reject(5, rtl::Format("Catalogue duty missing for %s", name));
        Logfile->LogFmtLevel(5, "%s; Basic catalogue duty %.6g", name, Work.CatDuty);
        long double airVolume = Model.AirVolume;  // this check's copy of the record's air volume
        // Axial ratings scale duty and air volume separately: with a duty factor of 0.9 and an air
        // factor of 0.8, a duty of 20 becomes 18 and an air volume of 2 m3/s becomes 1.6.
        if (Required.FanType >= 2) {
            Work.CatDuty = rtl::Checked(Work.CatDuty * Range.FanDutyFactor);
            airVolume = rtl::CheckedSingle(airVolume * Range.AirFactor);
            Logfile->LogFmtLevel(7, "%s; Fan type factor %.4g; duty %.6g", name, Range.FanDutyFactor,
                                 Work.CatDuty);
        }
        // IsFeasibleModel reads CatDuty as being in the required duty unit, so this conversion has
        // to come before it.
        Work.CatDuty = Converter->AsNumber(static_cast<double>(Work.CatDuty), Range.CatalogueDutyUnit,
                                           Required.DutyUnit);
        // The duty window has already logged its reason. Testing it here spares the air-side
        // calculation for models that are far too small or too large.
        if (!IsFeasibleModel()) return false;
        PrepareAirSide(Model, airVolume);
    } catch (const std::exception& e) {
        return Reject(1, rtl::Format("%s %s", name, e.what()));
    }
    // The model is accepted; a price slot that cannot be read leaves it so.
    try {
        // The defrost slot is added without a test because CheckRangeOptions accepts only 1 to 14
        // for it. Prices of 1000 and 150 with no orientation price and a factor of 1.1 give 1265.
        long double price = Model.PriceSlot(Range.DefrostPriceIndex);
        if (Range.MaterialPriceIndex > 0) price += Model.PriceSlot(Range.MaterialPriceIndex);
        if (Range.OrientationPriceIndex > 0) price += Model.PriceSlot(Range.OrientationPriceIndex);
        Work.Price = rtl::CheckedDouble(price * Range.PriceFactor);
    } catch (const std::exception& e) {
        Logfile->LogFmt("%s %s", name, e.what());
    }
    return true;
}

// Coil code, air volume, face area and velocity, air-side coefficient,
// surfaces and the factors of the accepted model.
void TGlyCSelect::PrepareAirSide(const TCoolModel& Model, long double AirVolume) {
    // The steps below hand their results on through Work and the data module, so their order
    // matters: the face velocity, for one, must be known before the air-side coefficient is looked
    // up.
    TDryCDataModule& module = WorkModule(Work);
    Logfile->LogFmt("Model: %s", Model.ModelName);
    module.CoilCode().SetCoilCode(Model.CoilCode);
    Logfile->LogFmt("Coilcode: %s", module.CoilCode().CoilCode());
    // The first letter of the coil code selects the fin type.
    module.Fin().SetFinType(Model.CoilCode.substr(0, 1));

    // The rest of the calculation works in cubic feet per minute: 2 m3/s becomes about 4238 cfm.
    Work.AirVolume = Converter->AsNumber(static_cast<double>(AirVolume), "m3/s", "cfm");
    Logfile->LogFmt("Air Volume: %.4f ft3/min", Work.AirVolume);
    Work.SectionsPerCoil = Model.Sections;
    // IsValidRange has refused coil counts below 1, so the divisor is not zero.
    Work.AirVolumePerCoil = rtl::Div(Work.AirVolume, Range.CoilsPerUnit);
    Work.FaceArea = CalcFaceArea(Work);
    Logfile->LogFmt("Face Area: %.4f ft2", Work.FaceArea);
    Work.FaceVelocity = CalcFaceVelocity(Work);
    Logfile->LogFmt("Face Vel: %.4f ft/s", Work.FaceVelocity);

    THO& ho = module.HO();
    // A range may name its own coefficient table, whose name then replaces the first letter of the
    // coil code: table X turns A123 into X123. The test for an empty code keeps substr from
    // raising for a start beyond the end.
    ho.SetCoilCode(Range.HOTable.empty() ? Model.CoilCode
                                         : Range.HOTable + Model.CoilCode.substr(Model.CoilCode.empty() ? 0 : 1));
    ho.SetFaceVelocity(Work.FaceVelocity);
    Work.HOBasic = ho.HO();
    Work.HOFactor = GetHOFactor(Work);
    // Correction, fin material and unit factors multiply the basic coefficient. The material
    // factor is 1 when its table gives none.
    Work.HO = rtl::Checked(Work.HOBasic * Work.HOFactor * Range.FinMaterialFactor * Work.HOUnitFactor);
    Logfile->LogFmtLevel(7, "HO: basic: %.4f; ho factor: %.4f; matl factor: %.4f; ho unit factor: %.4f; final: %.4f",
                         Work.HOBasic, Work.HOFactor, Range.FinMaterialFactor, Work.HOUnitFactor, Work.HO);

    TRA& ra = module.RA();
    ra.SetFinSpacingMM(module.CoilCode().FinSpacing());
    Logfile->LogFmt("Fin Spacing: %.4g mm", module.CoilCode().FinSpacing());
    ra.SetRows(module.CoilCode().RowsDeep());
    Logfile->LogFmt("Rows Deep: %d", module.CoilCode().RowsDeep());
    ra.SetHeaterHoles(Range.HeaterHoles);
    Logfile->LogFmt("Heater Holes: %d", Range.HeaterHoles ? 1 : 0);
    Work.A = ra.A();
    Work.R = ra.R();
    Logfile->LogFmtLevel(7, "A: %.2f; R: %.2f", Work.A, Work.R);

    Work.TDDFactor = GetTDDFactor(Work);
    Logfile->LogFmtLevel(7, "TDDFactor: %.4f", Work.TDDFactor);
    Work.SHRFactor = Required.TolsSensibleHeatRatio;
    Work.StdCircuits = Model.StandardCircuits;
}

// Scales the catalogue duty in proportion to the temperature difference and accepts the model when
// this estimate lies in a window around the required duty. It needs CatDuty from IsValidModel and
// Duty, AirOn and FluidOpTemp in Work.
bool TGlyCSelect::IsFeasibleModel() {
    Logfile->Log("TGlyCSelect.IsFeasibleModel", 1);
    // For a catalogue difference given in K, the 8 of the range becomes 14.4 deg F.
    const long double catTD = Converter->AsNumber(Range.CatalogueTD, Range.CatalogueTDUnit, kDegreesFtd);
    const long double td = Work.AirOn - Work.FluidOpTemp;
    const long double estimate = Converter->AsNumber(
        static_cast<double>(rtl::Div(Work.CatDuty, catTD) * td), Required.DutyUnit, "Btu/hr");
    Logfile->LogFmtLevel(7, "TempTd: %.2f, Work.Duty: %.2f,TempCatTD: %.2f, work.CatDuty: %.2f, tempCatDuty: %.2f",
                         td, Work.Duty, catTD, Work.CatDuty, estimate);
    long double ratio = rtl::Div(td, catTD);
    // Without this floor a small difference would push the factor above 1 and turn the window
    // inside out: a ratio of 0.5 squares to 0.25, and a speed of 0.8 would give 3.2.
    if (ratio < 1) ratio = 1;
    // The window widens with the square of the ratio, as the estimate reaches further from the
    // catalogue point. Twice the catalogue difference gives 4, so a speed of 0.8 becomes a factor
    // of 0.2.
    ratio *= ratio;
    const long double factor = rtl::Div(static_cast<long double>(Required.TolsSelectionSpeed), ratio);
    Logfile->LogFmtLevel(7, "Duty Factor: User: %.1f; TD: %.4f; Final: %.4f", Required.TolsSelectionSpeed,
                         ratio, factor);
    // Without a positive width there is no window to lie in.
    if (factor <= 0)
        return Reject(5, rtl::Format("No duty window for TolsSelectionSpeed %g", Required.TolsSelectionSpeed));
    // For a duty of 100000 Btu/hr, a factor of 0.8 accepts 80000 to 125000 and a factor of 0.2
    // accepts 20000 to 500000.
    const long double low = Work.Duty * factor;
    const long double high = rtl::Div(Work.Duty, factor);
    // Fluid warmer than the air makes the estimate negative, which falls below the window of a
    // positive duty.
    if (estimate >= low && estimate <= high) return true;
    return Reject(7, rtl::Format("Estimated duty %.7g Btu/hr outside window (%.7g - %.7g)", estimate, low, high));
}

// Tests the layout first, then velocity and pressure drop, and solves the air-on temperature only
// for what is left. The calculations read and write the shared Work record, so a step must not
// move ahead of the one that fills its input.
bool TGlyCSelect::IsValidCircuit(const TCoolModel& Model) {
    Logfile->Log("TGlyCSelect.IsValidCircuit", 1);
    Logfile->LogFmt("%d circuits", Work.CircuitsPerSection);
    if (Work.CircuitsPerSection == 0) return false;
    // S demands connections at the same end and O at opposite ends; other values accept both.
    if (Required.ConnEnds == "S" && !Work.SameEndConnections)
        return Reject(1, "Circuit with opposite end connections rejected");
    if (Required.ConnEnds == "O" && Work.SameEndConnections)
        return Reject(1, "Circuit with same end connections rejected");
    // Orientation 1 needs an even number of circuits: 12 pass, 13 are rejected.
    if (Required.Orientation == 1 && Work.CircuitsPerSection % 2 != 0)
        return Reject(1, rtl::Format("%d circuits of %g tubes is an odd number", Work.CircuitsPerSection,
                                     Work.TubesPerCircuit));
    // A count equal to the limit still passes.
    if (Work.SpareTubes > Required.TolsMaxTubes)
        return Reject(1, rtl::Format("Too many spare tubes (%d > %g)", Work.SpareTubes, Required.TolsMaxTubes));
    Logfile->LogFmt("%d circuits of %g tubes with %d unused", Work.CircuitsPerSection, Work.TubesPerCircuit,
                    Work.SpareTubes);
    const std::string circuit = CircuitText(Model);

    try {
        Work.FluidVelocity = CalcFluidVelocity(Work);
    } catch (const EAbortCircuit& e) {
        Logfile->LogFmt("%s: %s.  No further circuits considered.", circuit, e.what());
        throw EAbortModel(e.what());
    }
    Logfile->LogFmt("Fluid Velocity: %.4f ft/s", Work.FluidVelocity);
    TDryCDataModule& module = WorkModule(Work);
    Logfile->LogFmtLevel(7, "Tube Inner Dia: %.4f in.", module.Fin().TubeInnerDia());
    Logfile->LogFmtLevel(7, "Fluid Dens: %.4f Visc: %.4f", module.Fluid().Density(), module.Fluid().Viscosity());
    Work.Reynolds = CalcReynolds(Work);
    Logfile->LogFmt("Reynolds: %d", Work.Reynolds);
    Work.FluidPD = CalcFluidPD(Work);
    Logfile->LogFmt("Fluid PD: %.4f", Work.FluidPD);
    // A drop equal to the limit passes. A higher one ends the whole model, which suits only a
    // sequence of circuitings whose drop does not fall again later. The exception carries no text
    // because the reason has just been logged.
    if (Work.FluidPD > Work.PDLimit) {
        Logfile->LogFmtLevel(7, "%s: pressure drop %.2f exceeds limit of %.2f", circuit, Work.FluidPD, Work.PDLimit);
        Logfile->LogFmtLevel(5, "%s: pressure drop is too high", circuit);
        throw EAbortModel("");
    }
    // A low drop matters only when the limit left room for more: 2 ft is rejected under a limit of
    // 10 ft but accepted under one of 5 ft. TolsLowPDOption switches the test off, and a failure
    // ends just this circuiting.
    if (Work.FluidPD < kLowPressureDrop && Work.PDLimit > kLowDropLimit && !Required.TolsLowPDOption) {
        Logfile->LogFmtLevel(7, "%s: pressure drop %.2f is too low", circuit, Work.FluidPD);
        Logfile->LogFmtLevel(5, "%s: pressure drop is too low", circuit);
        throw EAbortCircuit("");
    }
    // HIFactor belongs to the range and was set by SetRangeWorkFields.
    Work.HI = CalcHI(Work) * Work.HIFactor;
    Logfile->LogFmtLevel(7, "HI: %.4f", Work.HI);
    Work.U = CalcU(Work);
    Logfile->LogFmtLevel(7, "U: %.4f", Work.U);
    // The model's TDDFactor and the range's HODutyFactor both correct U, the latter despite its
    // name. They must be applied before the target LMTD is calculated: a U of 5 with factors 0.9
    // and 1.1 becomes 4.95.
    Work.U = Work.U * Work.TDDFactor;
    Logfile->LogFmtLevel(7, "U: %.4f", Work.U);
    Work.U = Work.U * Range.HODutyFactor;
    Logfile->LogFmtLevel(7, "HODutyFactor: %.4f; U: %.4f", Range.HODutyFactor, Work.U);
    Work.TargetLMTD = CalcTargetLMTD(Work);
    Logfile->LogFmtLevel(7, "Target LMTD: %.4f", Work.TargetLMTD);
    Work.FOMFFactor = GetFOMFFactor(Work);
    Logfile->LogFmtLevel(7, "FOMF Factor: %.4f", Work.FOMFFactor);
    // The solver works on Work, so the target LMTD must be in place by now. Its failure is logged
    // with the circuiting's text and passed on with its type intact.
    try {
        UpdateActualGlyCLMTD(Work);
    } catch (const std::exception& e) {
        Logfile->LogFmtLevel(5, "%s: %s", circuit, e.what());
        throw;
    }
    Logfile->LogFmtLevel(7, "Actual LMTD: %.4f", Work.ActualLMTD);
    Logfile->LogFmtLevel(5, "%s: selected at air on: %.2f", circuit, Work.ActualAirOn);
    // A missing motor becomes a plain rejection here, so it does not end the model as an
    // EAbortModel would.
    try {
        ObtainMotorData(Model, Motor, module.MotorLookup());
    } catch (const std::exception& e) {
        return Reject(5, rtl::Format("%s %s", Model.ModelName, e.what()));
    }
    // The connection must be sized first, because the internal volume takes its size as the header
    // diameter.
    SizeConnection(Model);
    CalcInternalVolume(Model);
    return true;
}

// The connection size of the circuiting: the record's standard size for
// the standard circuiting, else a stub sized by the connection table.
void TGlyCSelect::SizeConnection(const TCoolModel& Model) {
    if (Range.Circuiting == "Std") {
        // The text is brought into one form for the converter: the inch mark goes and the space
        // becomes a hyphen, so 1 3/8" turns into 1-3/8.
        std::string text = rtl::StringReplace(Model.StandardConnection, "\"", "", rtl::rfReplaceAll);
        text = rtl::StringReplace(text, " ", "-", rtl::rfReplaceAll);
        Work.ConnSize = Converter->AsNumber(std::string_view(text), "\"", "in");
        Work.ConnUnits = "in";
        return;
    }
    TConnections& table = *ConnectionTable;
    table.SetConnectionType(ctStub);
    table.SetSections(Model.Sections);
    // The table is asked with the flow of one coil, not of the unit, since the stub serves a
    // single coil.
    table.SetFlowRate(Work.FlowPerCoil);
    Work.ConnSize = table.Size();
    Work.ConnUnits = table.Units();
}

// Internal volume and fluid weight of the unit; a failure is logged and
// leaves the circuiting valid.
void TGlyCSelect::CalcInternalVolume(const TCoolModel& Model) {
    try {
        TDryCDataModule& module = WorkModule(Work);
        // The unit may have come from the connection table, so the size is brought to inches
        // before it enters the volume.
        const long double header = Converter->AsNumber(static_cast<double>(Work.ConnSize), Work.ConnUnits.str(), "in");
        Logfile->LogFmtLevel(5, "Conn size: %.3g, Conn Units: %s, Header Dia: %.4f", Work.ConnSize,
                             Work.ConnUnits.str(), header);
        module.CoilCode().SetCoilCode(Model.CoilCode);
        module.Fin().SetFinType(Model.CoilCode.substr(0, 1));
        TCoilCode& coil = module.CoilCode();
        TFinData& fin = module.Fin();
        constexpr long double pi = std::numbers::pi_v<long double>;
        // Millimetres become inches, the allowance is added in inches, and the sum becomes feet:
        // 2400 mm is 94.49 in, with an allowance of 2 in 96.49 in, or 8.04 ft.
        const long double tubeLength = (coil.FinnedLength() / 25.4L + fin.TubeAllowance()) / 12;
        const long double inner = fin.TubeInnerDia() / 2;
        // The bore is in inches and the length in feet, hence the 144 square inches per square
        // foot. 100 tubes of 8 ft with an inner radius of 0.25 in hold about 1.09 ft3.
        long double volume = coil.TotalTubes() * tubeLength * pi * inner * inner / 144;
        const long double headerLength = coil.TubesHigh() * fin.TubePitch() / 12;
        // Adds two headers, each as long as the coil's tubes stacked at their pitch: 24 tubes at
        // 1.5 in make 3 ft per header.
        volume += 2 * headerLength * pi * (header / 2) * (header / 2) / 144;
        // Pounds become kilograms and cubic feet become litres, both for the whole unit: 1.09 ft3
        // in a single coil is about 30.9 litres, and at 65 lb/ft3 it weighs about 32 kg.
        Work.FluidWeight = rtl::Checked(module.Fluid().Density() * volume / 2.204L * Range.CoilsPerUnit);
        Work.InternalVolume = rtl::Checked(volume * 28.32L * Range.CoilsPerUnit);
    } catch (const std::exception& e) {
        Logfile->LogFmt("%s Error calculating Internal Volume and Fluid weight", e.what());
    }
}

}  // namespace zrv
