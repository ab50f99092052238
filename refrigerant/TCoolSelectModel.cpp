// The selection loop over the ranges and their model files, the evaluation
// of one model, and its motor data.
#include <cmath>
#include <optional>

#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Text.h"
#include "refrigerant/TCoolSelect.h"
#include "refrigerant/TRecordReader.h"
#include "support/Utilities.h"

namespace zrv {

namespace {

// The literal is split because a hex escape takes in every hex digit after it: written in one
// piece, the C would become part of the escape.
constexpr const char* kDegreesC = "\xB0" "C";
constexpr int kMaxRetries = 9;  // recalculations of the correction factor per model

// Characters 8 and 9 of a coil code (the fin spacing code), as far as present.
std::string FinCode(const std::string& coilCode) {
    // substr raises when its start lies beyond the end, so codes of seven characters or fewer give
    // an empty text; a code of eight gives a single character.
    return coilCode.size() > 7 ? coilCode.substr(7, 2) : std::string();
}

}  // namespace

bool TCoolSelect::DoSelection() {
    Logfile->Log("TCoolSelect.DoSelection", 1);
    // Must come before the ranges: CatalogueValues turns the mid-point values of Work into each
    // range's catalogue units. It stands outside any try, so a failure here ends the whole
    // selection, not just one range.
    GlideCalculations();
    const std::string folder = GetProductDataPath();
    // Set once for all ranges. An unreadable file ends the selection, while a missing entry later
    // merely leaves a model's capacity unchanged (see CapacityAtRequirements).
    FinMatlTable->SetDataFile(folder + "FinMatl.dat");
    int total = 0;
    int rangesWithSelections = 0;
    WalkRangeList([&](const std::string& name) {
        if (!IsValidRange(name)) return true;
        // RangeINI is the range file that IsValidRange has just opened, so this read has to follow
        // that call. Without the entry the model file takes the range's own name with ".mod".
        const std::string modelFile = folder + RangeINI->ReadString("Range", "Model File", name + ".mod");
        try {
            rtl::TFileStream file(modelFile, rtl::TFileStream::Mode::Read);
            int count = 0;
            // The count is logged and added also when reading fails part-way.
            auto finish = [&] {
                Logfile->LogFmtLevel(3, "%s range: %d selections.", name, count);
                if (count > 0) ++rangesWithSelections;
                total += count;
            };
            try {
                std::string record(TCoolModel::RecordSize, '\0');
                const int64_t size = file.Size();
                for (int64_t at = 0; at < size; at += TCoolModel::RecordSize) {
                    // A file whose size is no multiple of the record size fails at its last, short
                    // record. With 700 bytes the records at 0 and 327 are evaluated, then the one
                    // at 654 finds only 46 bytes and raises; rows already written stay.
                    if (file.Read(record.data(), record.size()) != record.size())
                        throw rtl::EInOutError("Read beyond end of file", 38);
                    const TCoolModel model = TCoolModel::Decode(record);
                    // RecalculateCorrectionFactor overwrites these values for the model in hand,
                    // so each record starts again from the range's factor. CheckTD is the TD at
                    // which the current factor was read, and the range's factor was read at the
                    // catalogue mid TD.
                    Work.CorrectionFactor = static_cast<float>(Range.RangeCorrectionFactor);
                    Work.CheckTD = Work.CatTDMid;
                    Work.RetryCount = 0;
                    Work.FirstDuty = 0;
                    if (IsValidModel(model)) ++count;
                }
            } catch (...) {
                // Called before the rethrow so that the range's count is logged ahead of the error
                // and the models selected so far enter the total.
                finish();
                throw;
            }
            finish();
        } catch (const std::exception& e) {
            // Reached for a failed open, a short read and any exception that leaves IsValidModel.
            // It ends this range only, as the callback still returns normally.
            Logfile->LogFmtLevel(3, "%s opening model data file %s", e.what(), modelFile);
        }
        return true;
    });
    Logfile->LogFmt("Selected %d models in %d ranges.", total, rangesWithSelections);
    return true;
}

// The loop ends because every Retry has raised Work.RetryCount, and RecalculateCorrectionFactor
// turns to Rejected once the limit is passed. The count is reset by the caller, not here.
bool TCoolSelect::IsValidModel(const TCoolModel& Model) {
    for (;;) {
        const Outcome outcome = EvaluateModel(Model);
        if (outcome != Outcome::Retry) return outcome == Outcome::Selected;
    }
}

// One evaluation: the filters, the capacity chain, the actual TD and its
// window; then either the tolerance test asks for a recalculated correction
// factor (Retry) or the model is finished and its row written.
TCoolSelect::Outcome TCoolSelect::EvaluateModel(const TCoolModel& Model) {
    const std::string upperName = rtl::UpperCase(rtl::Trim(Model.ModelName));
    ModelNameFilter->SetOriginalString("|" + upperName);
    ModelNameFilter->SetFilterString(GetRequirement("ModelNameFilter"));
    if (ModelNameFilter->ResultString().empty()) {
        Reject(9, rtl::Format("Model '%s' is not wanted.", upperName));
        return Outcome::Rejected;
    }
    const std::string& name = Model.ModelName;
    // Declared outside the try because the row is written after it. Each evaluation starts with a
    // fresh copy, so a retry applies the axial air factor to the catalogue values again and not to
    // values already corrected.
    TCoolModel copy;  // the working copy that the row shows
    try {
        if (!PassesFilters(Model)) return Outcome::Rejected;
        copy = Model;
        const std::optional<double> chain = CapacityAtRequirements(Model, copy);
        if (!chain) return Outcome::Rejected;
        double capacity = *chain;
        try {
            // Needed before the duty is final, since the fans' input power may be taken off below.
            // It also refills the air limits, which FinishSelected converts in place.
            ObtainMotorData(Model, Motor, *MotorTable);
        } catch (const std::exception& e) {
            Reject(1, rtl::Format("%s %s", name, e.what()));
            return Outcome::Rejected;
        }
        // Only the first letter of the method counts. The power of all fans comes off while the
        // capacity is still in the catalogue's unit: 2 rows of 3 fans with an input power of 500
        // take off 3.
        if (!Required.DutyMethod.empty() && Required.DutyMethod[0] == 'N')
            capacity -= static_cast<double>(rtl::Div(
                static_cast<rtl::Extended>(Model.FanRows) * Model.FansPerRow * Motor.InputPower, 1000));
        Work.ModelDuty = Converter->AsNumber(capacity, Range.CatalogueDutyUnit, Required.DutyUnit);
        // Without a required duty there is nothing to scale. The model is taken at the catalogue
        // mid TD, which equals CheckTD, so no recalculation follows.
        if (Required.Duty == 0) {
            Work.ActualTD = Work.CatTDMid;
        } else {
            // Duty is taken as proportional to TD: 12 required from a model giving 10 at a mid TD
            // of 8 needs a TD of 9.6.
            try {
                // A TD beyond the range of a Double fails like the division.
                Work.ActualTD =
                    rtl::CheckedDouble(rtl::Div(Required.Duty, Work.ModelDuty) * Work.CatTDMid);
            } catch (const rtl::EMathError&) {
                // A model duty of 0 ends here, for instance after a negative correction factor was
                // cut to 0. The window test below then rejects the model whenever the lower bound
                // is above 0.
                Work.ActualTD = 0;
            }
        }
        Logfile->LogFmtLevel(5, "%s; Actual capacity %.6g; Actual TD %.4g", name, Work.ModelDuty,
                             Work.ActualTD);
        // Both bounds are in the catalogue's TD unit, so the test has to come before
        // FinishSelected converts ActualTD. It is repeated on every retry, so a recalculated
        // factor can still push a model out.
        if (Work.ActualTD < Work.TDWindowLow || Work.ActualTD > Work.TDWindowHigh) {
            Reject(5, rtl::Format("%s exceeds tolerance (TD %.4g)", name, Work.ActualTD));
            return Outcome::Rejected;
        }
        // Keeps the duty of the first evaluation across retries; 0 means not yet set, which is why
        // DoSelection clears it for each record.
        if (Work.FirstDuty == 0) Work.FirstDuty = Work.ModelDuty;
        // The tighter tolerance holds strictly between -10 and 0 in the catalogue's evaporating
        // unit; at exactly -10 or 0 it is 0.2.
        const double tolerance = Work.CatEvapMid > -10 && Work.CatEvapMid < 0 ? 0.1 : 0.2;
        if (std::fabs(static_cast<double>(Work.CheckTD - Work.ActualTD)) > tolerance)
            return RecalculateCorrectionFactor(Model);
        if (!FinishSelected(Model, copy)) return Outcome::Rejected;
    } catch (const std::exception& e) {
        // Non-finite catalogue values, overflowing products and failed unit conversions all arrive
        // here and cost only this model; the next record is still evaluated.
        Reject(1, rtl::Format("Error \"%s\" reading model data for \"%s\"", e.what(), name));
        return Outcome::Rejected;
    }
    Logfile->LogFmtLevel(3, "%s: Selected at TD %.4g %s", name, Work.ActualTD, Required.TDUnit);
    // Outside the try: an exception while writing the row is not turned into a rejection but ends
    // the reading of this model file in DoSelection.
    WriteResultRow(copy);
    return Outcome::Selected;
}

// The filters before any capacity is computed: status, fin spacing, supply
// and fan type. Each rejection logs its reason.
bool TCoolSelect::PassesFilters(const TCoolModel& Model) {
    const std::string& name = Model.ModelName;
    if (Model.Status < 0)
        return Reject(5, rtl::Format("%s: excluded from selection by status code %d", name, Model.Status));
    Work.ModelFinSpacing = GetFinSpacing(Model.CoilCode);
    const std::string finCode = FinCode(Model.CoilCode);
    // A requirement of 0 or less skips this test. Otherwise the spacing must lie less than 0.5
    // away: for 4 required, 4.4 passes and 4.5 does not.
    if (Required.FinSpacing > 0 &&
        (Work.ModelFinSpacing < 0 || std::fabs(Work.ModelFinSpacing - Required.FinSpacing) >= 0.5))
        return Reject(5, rtl::Format("%s has wrong fin spacing %s", name, finCode));
    // The bound comes from the range file's low temperature entry, or is 4 without one; a spacing
    // equal to it passes.
    if (Required.Frosting && Work.ModelFinSpacing < Range.MinFinSpacingLowTemp)
        return Reject(5, rtl::Format("%s: fin spacing too dense for low temperature %s", name, finCode));
    // These limits belong to the material pair that CheckOptions settled on, which may be GA/GA
    // instead of the material asked for. Both ends are allowed, and the test applies even when no
    // spacing was required.
    if (Work.ModelFinSpacing < Range.MinFinSpacing || Work.ModelFinSpacing > Range.MaxFinSpacing)
        return Reject(5, rtl::Format("%s has restricted fin spacing for material %s", name, finCode));
    // 99 stands for EC in both the requirement and the record. A requirement of 99 admits EC
    // models alone, another non-zero frequency shuts them out further down, and 0 admits both.
    if (Required.Frequency == 99 && Model.Frequency != 99)
        return Reject(5, rtl::Format("Non EC model %s rejected", name));
    // Type 1 needs exactly "P", types from 2 up need a code starting with "A", and lower values
    // filter nothing. The check for an empty code guards the access to its first letter.
    if ((Required.FanType == 1 && Model.FanType != "P") ||
        (Required.FanType >= 2 && (Model.FanType.empty() || Model.FanType[0] != 'A')))
        return Reject(5, rtl::Format("%s has wrong fan type (%s)", name, Model.FanType));
    if (Required.Frequency != 0 && Required.Frequency != 99 && Model.Frequency == 99)
        return Reject(5, rtl::Format("EC model %s rejected", name));
    // A record with 0 volts leaves the supply open and passes; ObtainMotorData then fills in the
    // required voltage. Phases work the same way.
    if (Required.Volts > 0 && Model.Volts != 0 && Model.Volts != Required.Volts)
        return Reject(5, rtl::Format("%d volt model %s rejected", static_cast<int>(Model.Volts), name));
    if (Required.Phase > 0 && Model.Phases != 0 && Model.Phases != Required.Phase)
        return Reject(5, rtl::Format("%d phase model %s rejected", static_cast<int>(Model.Phases), name));
    return true;
}

// The catalogue duty of the range's duty index through the factor chain, in
// the catalogue's duty unit; none when the record has no duty for the index.
// Axial models get their air data corrected in the working copy. A real
// that the evaluation reads and that is no finite number raises EInvalidOp
// (the model is rejected); the record's other fields are not looked at.
std::optional<double> TCoolSelect::CapacityAtRequirements(const TCoolModel& Model,
                                                          TCoolModel& Copy) {
    const std::string& name = Model.ModelName;
    // Must precede the arithmetic: comparisons with a NaN are false, so one reaching the actual TD
    // would pass both the window and the tolerance test and the model would be selected.
    const std::string nonFinite = NonFiniteReal(Model);
    if (!nonFinite.empty()) {
        Logfile->LogFmt("%s: catalogue %s is not a finite number", name, nonFinite);
        rtl::RaiseInvalidOp();
    }
    double duty = Model.DutySlot(Range.DutyIndex);
    // A slot holding 0 means that the catalogue gives no duty under this index, which is an
    // ordinary rejection and not an error.
    if (duty == 0) {
        Reject(5, rtl::Format("Catalogue duty missing for %s", name));
        return std::nullopt;
    }
    Logfile->LogFmtLevel(5, "%s; Basic catalogue duty %.6g", name, duty);

    // Each product is held as a Double: one beyond its range raises EOverflow.
    duty = rtl::CheckedDouble(duty * static_cast<rtl::Extended>(Range.DutyFactor));
    Logfile->LogFmtLevel(7, "%s; Refrigerant factor %.4g; duty %.6g", name, Range.DutyFactor, duty);

    double finFactor = 1;
    try {
        // The key is the fin material in Work, possibly replaced by CheckOptions, not the one in
        // Required. Only lookup errors fall back to 1; any other exception rejects the model.
        FinMatlTable->SetRowKey(Work.FinMaterial);
        FinMatlTable->SetColumnKey("1");
        finFactor = FinMatlTable->Value();
    } catch (const ELookupError&) {
        finFactor = 1;  // no factor for this fin material: the capacity stays
    }
    duty = rtl::CheckedDouble(duty * static_cast<rtl::Extended>(finFactor));
    Logfile->LogFmtLevel(7, "%s; Fin material factor %.4g; duty %.6g", name, finFactor, duty);

    duty = rtl::CheckedDouble(duty * static_cast<rtl::Extended>(Range.CirculationFactor));
    Logfile->LogFmtLevel(7, "%s; Circulation factor %.4g; duty %.6g", name, Range.CirculationFactor, duty);

    if (Required.FanType >= 2) {
        duty = rtl::CheckedDouble(duty * static_cast<rtl::Extended>(Range.FanDutyFactor));
        // Only the copy changes. The velocity is derived from the volume just corrected, so the
        // order matters, and a face area of 0 makes the division fail and rejects the model.
        Copy.AirThrow = rtl::CheckedSingle(static_cast<rtl::Extended>(Copy.AirThrow) * Range.AirFactor);
        Copy.AirVolume = rtl::CheckedSingle(static_cast<rtl::Extended>(Copy.AirVolume) * Range.AirFactor);
        Copy.FaceVelocity = rtl::CheckedSingle(rtl::Div(Copy.AirVolume, Copy.FaceArea));
        Logfile->LogFmtLevel(7, "%s; Fan type factor %.4g; duty %.6g", name, Range.FanDutyFactor, duty);
    }

    // The one factor in this chain that differs between evaluations of the same model; the others
    // are fixed for the range. For example 20 x 0.95 with fin, circulation and fan factors of 1,
    // then x 0.9, gives 17.1.
    duty = rtl::CheckedDouble(duty * static_cast<rtl::Extended>(Work.CorrectionFactor));
    if (duty < 0) duty = 0;
    Logfile->LogFmtLevel(7, "%s; Temperature factor %.4g; duty %.6g", name, Work.CorrectionFactor, duty);
    return static_cast<double>(rtl::Checked(duty));
}

std::string TCoolSelect::NonFiniteReal(const TCoolModel& Model) const {
    TNamedReals reals{{"air volume", Model.AirVolume},       {"air throw", Model.AirThrow},
                      {"face velocity", Model.FaceVelocity}, {"surface area", Model.SurfaceArea},
                      {"refrigerant charge", Model.RefrigerantCharge}};
    // Slots count from 1 and the array from 0; the bounds test keeps the access inside the array
    // whatever the index is.
    if (Range.DutyIndex >= 1 && Range.DutyIndex <= static_cast<int>(Model.Duty.size()))
        reals.emplace_back("duty " + std::to_string(Range.DutyIndex), Model.Duty[Range.DutyIndex - 1]);
    // The face area is read only as the divisor for axial models, so a bad value in other models
    // does no harm and is not reported.
    if (Required.FanType >= 2) reals.emplace_back("face area", Model.FaceArea);
    // The heaters the row shows for the defrost option.
    const int defrost = Required.DefrostOption;
    if (defrost == 1) reals.insert(reals.end(), {{"defrost coil heater 1", Model.DefrostCoil1},
                                                 {"defrost tray heater 1", Model.DefrostTray1}});
    if (defrost == 2) reals.insert(reals.end(), {{"defrost coil heater 2", Model.DefrostCoil2},
                                                 {"defrost tray heater 2", Model.DefrostTray2}});
    if (defrost > 6) reals.emplace_back("defrost tray heater 1", Model.DefrostTray1);
    if (defrost > 0 && Model.FanType != "P") reals.emplace_back("defrost fan heater", Model.DefrostFans);
    // Covers the prices that FinishSelected adds up. The material and orientation indexes may be 0
    // or less here, as CheckOptions accepts that as "no surcharge".
    AddPriceSlots(reals, Model.Price,
                  {Range.DefrostPriceIndex, Range.MaterialPriceIndex, Range.OrientationPriceIndex});
    return FirstNonFinite(reals);
}

// The actual TD lies outside the tolerance of the TD at which the factor
// was read: read the factor again halfway to the catalogue mid TD and
// evaluate the model once more (at most kMaxRetries times).
TCoolSelect::Outcome TCoolSelect::RecalculateCorrectionFactor(const TCoolModel& Model) {
    const std::string& name = Model.ModelName;
    ++Work.RetryCount;
    Logfile->LogFmtLevel(5, "%s exceeds TD tolerance(TD %.4g)(check %.4g).  Recalculate factor retry %d...",
                         name, Work.ActualTD, Work.CheckTD, Work.RetryCount);
    // The count was raised first, so nine recalculations are allowed and the tenth request
    // rejects: a model is evaluated at most ten times.
    if (Work.RetryCount > kMaxRetries) {
        Reject(1, rtl::Format("%s recalculation of correction factor failed", name));
        return Outcome::Rejected;
    }
    // With an actual TD of 9.6 and a mid TD of 8 the factor is read at 8.8. ActualTD serves only
    // as the lookup point here; the next evaluation computes it anew.
    Work.ActualTD = (Work.ActualTD + Work.CatTDMid) / 2;
    try {
        CorrectionTable->SetColumnMethod(lmInterpolate);
        CorrectionTable->SetRowMethod(lmInterpolate);
        // Columns are evaporating temperatures and rows are TDs, the same layout and two-decimal
        // keys that ReadCorrectionFactor uses for the range's factor.
        CorrectionTable->SetColumnKey(rtl::Format("%.2f", Work.CatEvapMid));
        CorrectionTable->SetRowKey(rtl::Format("%.2f", Work.ActualTD));
        Work.CorrectionFactor = CorrectionTable->Value();
        // Moves together with the factor, since the tolerance test compares the next actual TD
        // with the TD this factor belongs to.
        Work.CheckTD = Work.ActualTD;
        Logfile->LogFmt("Correction Table: %s; Evap: %.2f; TD: %.2f; Check: %.2f; Factor: %.3f",
                        Range.CorrectionTableName, Work.CatEvapMid, Work.ActualTD, Work.CheckTD,
                        Work.CorrectionFactor);
    } catch (const std::exception& e) {
        Reject(1, rtl::Format("Correction Table: %s; Evap Temp: %.1f; TD: %.1f; \"%s\"",
                              Range.CorrectionTableName, Work.CatEvapMid, Work.ActualTD, e.what()));
        return Outcome::Rejected;
    }
    return Outcome::Retry;
}

// The model passed: the actual TD in the requirement's unit, the air on and
// actual evaporating temperatures, the motor's air limits, the materials
// and the price; then the row. False when the motor limits reject it.
bool TCoolSelect::FinishSelected(const TCoolModel& Model, TCoolModel& Copy) {
    const std::string& name = Model.ModelName;
    double td = Converter->AsNumber(Work.ActualTD, Range.CatalogueTDUnit, Required.TDUnit);
    // The evaluation works at the mid point; a requirement stated at the dew point gets the
    // difference between the two added back, after the unit conversion.
    if (Required.TDType == "Dew") td += Work.TDDewOffset;
    // Rounded through text to one decimal, so the evaporating temperature below is derived from
    // the rounded figure: 9.64 becomes 9.6.
    Work.ActualTD = static_cast<double>(rtl::StrToFloat(rtl::Format("%.1f", td)));

    const std::string evapTD = Required.EvapTempUnit + "td";
    // Air on follows from the requirements alone, and the actual evaporating temperature from the
    // model's TD. Evaporating at -8 with a TD of 8 gives air on at 0; an actual TD of 9.6 then
    // gives -9.6.
    Work.AirOn = Required.EvapTemp + Converter->AsNumber(Required.TD, Required.TDUnit, evapTD);
    Work.ActualEvap = Work.AirOn - Converter->AsNumber(Work.ActualTD, Required.TDUnit, evapTD);

    // Overwrites the member in place, which works because ObtainMotorData reloads the limits in
    // Celsius at each evaluation and this step is reached at most once per model.
    Motor.MinAir = rtl::CheckedSingle(Converter->AsNumber(Motor.MinAir, kDegreesC, Required.EvapTempUnit));
    Motor.MaxAir = rtl::CheckedSingle(Converter->AsNumber(Motor.MaxAir, kDegreesC, Required.EvapTempUnit));
    // The length test keeps the comparison of characters 10 and 11 inside the name. The condition
    // governs this log line only; the limits below apply to every model.
    if (name.size() >= 11 && name.compare(9, 2, "P1") == 0)
        Logfile->LogFmtLevel(5, "%s motor operating temperature: %g <= %g <= %g", name, Motor.MinAir,
                             Work.AirOn, Motor.MaxAir);
    if ((Motor.MinAir != 0 && Work.AirOn < Motor.MinAir) ||
        (Motor.MaxAir != 0 && Work.AirOn > Motor.MaxAir))
        return Reject(5, rtl::Format("%s exceeds motor operating temperature: %g <= %g <= %g", name,
                                     Motor.MinAir, Work.AirOn, Motor.MaxAir));

    Copy.FinMaterial = Work.FinMaterial.substr(0, 2);
    Copy.TubeMaterial = Work.TubeMaterial.substr(0, 2);
    Work.Price = Model.PriceSlot(Range.DefrostPriceIndex);
    // The defrost price always counts, the other two only with an index above 0. Indexes 1, 0 and
    // 5 add slots 1 and 5.
    if (Range.MaterialPriceIndex > 0) Work.Price += Model.PriceSlot(Range.MaterialPriceIndex);
    if (Range.OrientationPriceIndex > 0) Work.Price += Model.PriceSlot(Range.OrientationPriceIndex);
    return true;
}

// Apart from the glycol cooler's motor look-up: the model's own supply comes first,
// then the requirement, then the range file's defaults.
void TCoolSelect::ObtainMotorData(const TCoolModel& Model, cool::TMotorData& MotorData,
                                  TLookup& Table) {
    // 0 means that the source gives no value, so the next one is asked. With 0 in the record and
    // no requirement, the range file decides, and 400 applies if it is silent too.
    int volts = Model.Volts;
    if (volts == 0 && Required.Volts > 0) volts = Required.Volts;
    if (volts == 0) volts = RangeINI->ReadInteger("Range", "Default Voltage", 400);
    int phases = Model.Phases;
    if (phases == 0 && Required.Phase > 0) phases = Required.Phase;
    if (phases == 0) phases = RangeINI->ReadInteger("Range", "Default Phase", 3);
    int frequency = Model.Frequency;
    if (frequency == 0 && Required.Frequency > 0) frequency = Required.Frequency;
    if (frequency == 0) frequency = RangeINI->ReadInteger("Range", "Default Frequency", 50);

    // Code, poles with speed, then volts, phases and frequency, such as "M1 4D 400-3-50". Cut to
    // 20 characters, so a long code loses the end of the supply part, and the row is searched
    // under the shortened key.
    MotorData.Key = rtl::Format("%s %d%s %d-%d-%d", Model.MotorCode, static_cast<int>(Model.MotorPoles),
                                Model.MotorSpeed, volts, phases, frequency)
                        .substr(0, 20);
    Logfile->Log("ObtainMotorData for: " + MotorData.Key, 7);
    MotorData.Poles = Model.MotorPoles;
    MotorData.Speed = Model.MotorSpeed;
    MotorData.Volts = volts;
    MotorData.Phase = phases;
    MotorData.Frequency = frequency;
    try {
        Table.SetDataFile(GetProductDataPath() + "MOTOR.DAT");
        // Motor rows and columns are discrete, so both are matched and never interpolated between
        // two motors.
        Table.SetRowMethod(lmMatch);
        Table.SetColumnMethod(lmMatch);
        Table.SetRowKey(MotorData.Key);
        // Relies on the row key set just before; each call changes only the column.
        auto column = [&](const char* key) {
            Table.SetColumnKey(key);
            return Table.Value();
        };
        // Fractions are dropped, not rounded: 1399.9 is stored as 1399.
        MotorData.RPM = static_cast<int>(rtl::Trunc(column("1")));
        MotorData.OutputPower = static_cast<int>(rtl::Trunc(column("2")));
        MotorData.InputPower = static_cast<int>(rtl::Trunc(column("3")));
        MotorData.FullLoadCurrent = column("4");
        MotorData.StartingCurrent = column("5");
        MotorData.MinAir = column("6");
        MotorData.MaxAir = column("7");
    } catch (const std::exception& e) {
        Logfile->LogFmt("%s reading motor data for %s", e.what(), MotorData.Key);
        // The record is reused from model to model and may be half filled when a column fails, so
        // these values are cleared instead of keeping figures of another motor.
        MotorData.RPM = MotorData.OutputPower = MotorData.InputPower = 0;
        MotorData.FullLoadCurrent = MotorData.StartingCurrent = 0;
        MotorData.MinAir = MotorData.MaxAir = 0;
        MotorData.Frequency = 0;
        // The actual cause is already in the log; callers get one uniform message, which
        // EvaluateModel logs with the model's name before rejecting it.
        throw rtl::EInOutError("Motor not found", 0);
    }
    Logfile->LogFmtLevel(7, "RPM: %d; Win: %d; Wout: %d; SC: %.2g; FLC: %.2g; MinAir: %.2g; MaxAir: %.2g",
                         MotorData.RPM, MotorData.InputPower, MotorData.OutputPower,
                         MotorData.StartingCurrent, MotorData.FullLoadCurrent, MotorData.MinAir,
                         MotorData.MaxAir);
}

}  // namespace zrv
