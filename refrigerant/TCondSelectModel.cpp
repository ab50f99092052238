// The selection loop over the ranges and their model files, the noise
// self-tests and the evaluation of one model.
#include <algorithm>
#include <limits>

#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Text.h"
#include "refrigerant/TCondSelect.h"
#include "refrigerant/TRecordReader.h"
#include "support/TListFilter.h"
#include "support/Utilities.h"

namespace zrv {

namespace {

// The literal is in two pieces because a hex escape takes in the hex digits that follow it:
// written as one piece, the C would become part of the escape.
constexpr const char* kDegreesC = "\xB0" "C";

// The single-name test: the trimmed value passes the filter text.
bool PassesFilter(const std::string& value, const std::string& filter) {
    TListFilter f;
    f.SetOriginalString("|" + rtl::Trim(value));
    f.SetFilterString(filter);
    return !f.ResultString().empty();
}

// Adds one to a count; a count already at the largest integer raises
// EIntOverflow rather than wrap.
void Increment(int& Count) {
    // The test has to come before the increment, since overflow of a signed int is undefined in
    // C++ and could not be detected reliably afterwards.
    if (Count == std::numeric_limits<int>::max()) rtl::RaiseIntOverflow();
    ++Count;
}

// The noise self-tests: level, standard distance, distance.
struct NoiseTest {
    double level, standard, distance;
};
// The rows cover distances nearer than, equal to and beyond the standard one, a level of 0 and a
// pair of zero distances. The results are only logged; nothing is compared with an expected value.
constexpr NoiseTest kNoiseTests[] = {
    {50, 10, 5},  {50, 10, 10}, {50, 10, 20}, {100, 10, 5}, {100, 10, 10},
    {100, 10, 20}, {100, 3, 1}, {100, 3, 3},  {100, 3, 5},  {100, 3, 10},
    {0, 10, 10},  {50, 0, 0},   {50, 2, 2},   {50, 100, 100}, {43, 5, 10},
};

}  // namespace

bool TCondSelect::DoSelection() {
    Logfile->Log("TCondSelect.DoSelection", 1);
    RunTests();
    // A missing or unreadable parameter gives 0. A partition count of 0 turns partitioning off,
    // and a selection limit of 0 means no limit.
    const int partitionIndex = rtl::StrToIntDef(GetParameter("PartitionIndex"), 0);
    const int partitionCount = rtl::StrToIntDef(GetParameter("PartitionCount"), 0);
    // Both tables are loaded once, ahead of the walk, because the evaluation of each model reads
    // them. No catch surrounds the calls, so a failure here ends the selection and not just one
    // range.
    FinMatlTable->SetDataFile(GetProductDataPath() + "FinMatl.dat");
    FinData->SetDataFile(GetDataPath() + "FinType.dat");
    // The count lives outside the lambda and is passed by reference, so the limit applies to all
    // ranges together and does not start again with each range.
    int selections = 0;
    const int maxSelections = rtl::StrToIntDef(GetParameter("MaxSelections"), 0);
    // A refused range answers true, like one that was read to its end. False comes only from
    // ProcessModelFile, once the selection limit is passed.
    WalkRangeList([&](const std::string& name) {
        if (!IsValidRange(name)) return true;
        return ProcessModelFile(name, partitionIndex, partitionCount, maxSelections, selections);
    });
    return true;
}

// Apart from the dry cooler's loop: every record is counted, a model gives at
// most one row and the limit ends the search through the result, not an exception.
bool TCondSelect::ProcessModelFile(const std::string& RangeName, int PartitionIndex,
                                   int PartitionCount, int MaxSelections, int& Selections) {
    // Without a "Model File" entry the name is built from the range: range "ABC" reads "ABC.mod"
    // in the product data folder.
    const std::string modelFile =
        GetProductDataPath() + RangeINI->ReadString("Range", "Model File", RangeName + ".mod");
    bool goOn = true;
    try {
        rtl::TFileStream file(modelFile, rtl::TFileStream::Mode::Read);
        int rangeSelections = 0;
        int records = 0;
        int models = 0;
        // The summary is logged also when reading fails part-way.
        auto summary = [&] {
            // The partition is shown from zero in its name and from one in the brackets: index 0
            // of 4 gives "Partition0 (1 of 4)". The sum is made in 64 bits so that the largest int
            // does not overflow.
            if (PartitionCount > 0)
                Logfile->LogFmtLevel(3, "%s range: Partition%d (%d of %d) returned %d of %d models",
                                     RangeName, PartitionIndex, int64_t{PartitionIndex} + 1,
                                     PartitionCount, models, records);
            Logfile->LogFmtLevel(3, "%s range: %d selections.", RangeName, rangeSelections);
        };
        try {
            std::string record(TCondModel::RecordSize, '\0');
            const int64_t size = file.Size();
            for (int64_t at = 0; at < size; at += static_cast<int64_t>(TCondModel::RecordSize)) {
                // The file should be a whole number of records. With 299-byte records a file of
                // 700 bytes gives two models, then the read at 598 gets only 102 bytes and raises.
                // Models selected before that keep their rows.
                if (file.Read(record.data(), record.size()) != record.size())
                    throw rtl::EInOutError("Read beyond end of file", 38);
                // The index numbers the records of the file from 0, whether or not they belong to
                // this partition. Counting only the accepted ones would make the partitions
                // overlap.
                const int index = records++;
                // Records are dealt out in turn: with a count of 4, index 1 takes records 1, 5, 9
                // and so on, and index 5 takes the same ones. Indexes 0 to 3 together cover the
                // file once. A negative index that is no multiple of the count matches no record.
                if (PartitionCount > 0 && index % PartitionCount != PartitionIndex % PartitionCount)
                    continue;
                ++models;
                const TCondModel model = TCondModel::Decode(record);
                // By the time this gives true the result row is already written. An exception from
                // the evaluation is not caught in the loop, so it ends this range.
                if (!IsValidModel(model)) continue;
                // The counting of a selected model: its failure is logged and
                // the loop goes on with the next record.
                try {
                    Increment(rangeSelections);
                    Increment(Selections);
                    // The test follows the writing of the row and asks for more than the limit:
                    // with a limit of 10, the eleventh selected model stops the search and its row
                    // is already there.
                    if (MaxSelections > 0 && Selections > MaxSelections) {
                        Logfile->Log("Maximum number of selections exceeded.", 1);
                        goOn = false;
                    }
                } catch (const std::exception& e) {
                    Logfile->LogFmtLevel(3, "Error %s processing valid model %s", e.what(), model.ModelName);
                }
                // Leaving by break, not by return, lets the summary below still be logged.
                if (!goOn) break;
            }
        } catch (...) {
            // The counts are logged first, then the exception goes on to the outer handler, which
            // logs its reason.
            summary();
            throw;
        }
        summary();
    } catch (const std::exception& e) {
        // Errors from opening, reading, decoding and evaluating all end here. They leave goOn as
        // it was, so a bad model file costs only the rest of its own range.
        Logfile->LogFmtLevel(3, "%s opening model data file %s", e.what(), modelFile);
    }
    return goOn;
}

void TCondSelect::RunTests() {
    Logfile->Log("RunTests: NoiseAtDistance tests...", 1);
    for (const NoiseTest& t : kNoiseTests) {
        // Each case has its own try, so one that raises logs its message and the remaining cases
        // still run.
        try {
            const double result = GetNoiseAtDistance(t.level, t.standard, t.distance);
            Logfile->LogFmt("Noise %.4g @ %g = %.4g @ %g", t.level, t.standard, result, t.distance);
        } catch (const std::exception& e) {
            Logfile->Log(e.what(), 1);
        }
    }
    Logfile->Log("RunTests: completed.", 1);
}

bool TCondSelect::IsValidModel(const TCondModel& Model) {
    // The filters see the record as it was read. They have to run before the orientation and
    // wiring codes go into the copy's name, or the name filters would be matched against the
    // altered name.
    if (!PassesFilters(Model)) return false;
    TCondModel copy = Model;  // the working copy that the row shows
    if (Required.Vertical)
        copy.ModelName = TRowDecorations::SetModelField(*RangeINI, copy.ModelName, "orientation", "V");
    if (Required.MotorWiringL)
        copy.ModelName = TRowDecorations::SetModelField(*RangeINI, copy.ModelName, "motor_wiring", "L");
    // A changed field may lengthen the name, so it is cut again to the 20 characters that the
    // record allows. The later steps look up and log this final name.
    copy.ModelName = copy.ModelName.substr(0, 20);
    const std::string& name = copy.ModelName;

    if (!PassesNoise(copy)) return false;
    if (!PassesFilter(rtl::IntToStr(Model.Poles), Required.PolesFilter))
        return Reject(5, rtl::Format("%d pole model %s is not wanted.", static_cast<int>(Model.Poles), name));
    // A real that the evaluation reads and that is no number would reach
    // the arithmetic or the row: the model is rejected, the range goes on.
    const std::string nonFinite = NonFiniteReal(Model);
    // This has to precede the arithmetic: a NaN compares false with everything, so neither the
    // zero test below nor the TD window could turn it away.
    if (!nonFinite.empty())
        return Reject(1, rtl::Format("%s: catalogue %s is not a finite number", name, nonFinite));
    // ModelDuty starts as the catalogue duty in the catalogue unit, and CapacityChain then reworks
    // it in place. Zero is refused here because the required duty is later divided by it.
    Work.ModelDuty = Model.DutySlot(Range.DutyIndex);
    if (Work.ModelDuty == 0) return Reject(1, rtl::Format("Catalogue duty missing for %s", name));
    // A record without fan power has no COP; it counts 0 in the ranking.
    try {
        // The COP is taken before CapacityChain changes ModelDuty, so it describes the catalogue
        // rating and does not move with altitude, refrigerant or hot gas.
        Work.COP = rtl::Div(Work.ModelDuty, Model.InputPowerTotal);
    } catch (const rtl::EMathError&) {
        Work.COP = 0;
    }
    // The order matters: CapacityChain sets the actual TD, the window test judges it and
    // PassesMotor derives the condensing temperature from it.
    CapacityChain(copy);
    if (!PassesTDWindow(name)) return false;
    if (!PassesCentrifugal(name)) return false;
    if (!PassesMotor(copy)) return false;
    if (Required.SubcoolingSection) {
        Work.BasicDuty = Work.ActualDuty;
        const auto& d = Work.SubcoolingData;
        // Two straight lines in the bubble-point TD. Above d[4] the result is proportional, with
        // slope d[0] / d[1]; at d[4] or below, the slope is d[5] / d[1] and d[6] is subtracted.
        const rtl::Extended bubble = Work.DT1bp;
        Work.SubcoolDegrees = rtl::CheckedDouble(bubble > d[4] ? rtl::Div(bubble * d[0], d[1])
                                                                : rtl::Div(bubble * d[5], d[1]) - d[6]);
        Logfile->LogFmt("%s: basic duty %g; sub degrees %.1f", name, Work.ActualDuty, Work.SubcoolDegrees);
    }
    RefrigerantData(copy);
    PriceModel(Model);
    CoilCode->SetCoilCode(copy.CoilCode);
    try {
        FinData->SetFinType(copy.CoilCode.substr(0, 1));
    } catch (const std::exception&) {
        // An unknown fin type leaves the coil width to the default pitch.
    }
    // The row comes last, when Work, Motor and the coil code hold the values of this model. They
    // are shared members, and the next model overwrites them.
    WriteResultRow(copy);
    return true;
}

// Steps 1 to 8: names, status, dimensions and supply. Each rejection logs
// its reason.
bool TCondSelect::PassesFilters(const TCondModel& Model) {
    const std::string& name = Model.ModelName;
    const std::string upperName = rtl::UpperCase(rtl::Trim(name));
    if (!PassesFilter(upperName, GetRequirement("ModelNameFilter")))
        return Reject(9, rtl::Format("Model '%s' is excluded by model name filter.", upperName));
    if (!PassesFilter(TRowDecorations::GetModelField(*RangeINI, "fin_type", name),
                      GetRequirement("FinNameFilter")))
        return Reject(7, rtl::Format("Model '%s' is excluded by fin name filter.", name));
    // A record with a blank maker is not tested, so the maker filter cannot exclude it.
    if (!rtl::Trim(Model.FansetMaker).empty() &&
        !PassesFilter(Model.FansetMaker, Required.FansetManufacturerFilter))
        return Reject(7, rtl::Format("Model '%s' is excluded by fanset manufacturer filter (%s).", name,
                                     Model.FansetMaker));
    if (Model.Status < 0)
        return Reject(5, rtl::Format("%s: excluded from selection by status code %d", name,
                                     static_cast<int>(Model.Status)));
    if (Required.Vertical && Model.HeightVertical == 0)
        return Reject(5, rtl::Format("Horizontal-only model %s rejected", name));
    // A limit of 0 means that the width is free, and a width equal to the limit passes. Only the
    // width of the required mounting position counts.
    if (Required.MaxWidth > 0) {
        if (Required.Vertical && Model.WidthVertical > Required.MaxWidth)
            return Reject(5, rtl::Format("%s: Vertical width %d is too large", name,
                                         static_cast<int>(Model.WidthVertical)));
        if (!Required.Vertical && Model.WidthHorizontal > Required.MaxWidth)
            return Reject(5, rtl::Format("%s: Horizontal width %d is too large", name,
                                         static_cast<int>(Model.WidthHorizontal)));
    }
    // The same-end length is tested for each model. The opposite-end length is tested in addition
    // when a subcooling section is required and the record's SubcoolOppositeEnd is not zero.
    if (Required.MaxLength > 0) {
        if (Required.SubcoolingSection && Model.SubcoolOppositeEnd != 0 &&
            Model.LengthOppositeEnd > Required.MaxLength)
            return Reject(5, rtl::Format("%s: Opposite-end length %d is too large", name,
                                         static_cast<int>(Model.LengthOppositeEnd)));
        if (Model.LengthSameEnd > Required.MaxLength)
            return Reject(5, rtl::Format("%s: Same-end length %d is too large", name,
                                         static_cast<int>(Model.LengthSameEnd)));
    }
    const int frequency = Model.Frequency;
    // A required frequency of 0 accepts all models. With 60 required, a 50 Hz model fails only in
    // a frequency-dependent range, while an EC model (99) fails in both kinds. With 99 required,
    // only EC models pass.
    if (Required.ElecFrequency > 0 && Range.FrequencyDependent && frequency != Required.ElecFrequency)
        return Reject(5, rtl::Format("%d Hz model %s rejected", frequency, name));
    if (Required.ElecFrequency == 99 && frequency != 99)
        return Reject(5, rtl::Format("Non EC model %s rejected", name));
    if (Required.ElecFrequency >= 1 && Required.ElecFrequency <= 98 && frequency == 99)
        return Reject(5, rtl::Format("Non AC model %s rejected", name));
    return true;
}

// Step 10: the catalogue noise (given at 10 m) at the required distance,
// tested against the noise window after rounding halves to even.
bool TCondSelect::PassesNoise(const TCondModel& Model) {
    Work.NoiseDistanceM = Converter->AsNumber(Required.NoiseDistance, Required.NoiseDistanceUnit, "m");
    Work.ModelNoise = GetNoiseAtDistance(Required.Vertical ? Model.NoiseVertical : Model.NoiseHorizontal,
                                         10, Work.NoiseDistanceM);
    // Zero stands for no mean value and is kept as 0, not converted as if it were a level. With
    // noise type "mean" such a model is then tested as 0 and is too quiet for a window that starts
    // above 0.
    Work.ModelNoiseMean =
        Model.NoiseMean != 0 ? GetNoiseAtDistance(Model.NoiseMean, 10, Work.NoiseDistanceM) : 0;
    // Sound power is a property of the source and does not depend on distance, so it is not
    // converted.
    Work.SoundPower = Model.SoundPower;
    const double tested = Required.NoiseType == "mean"    ? Work.ModelNoiseMean
                          : Required.NoiseType == "power" ? Work.SoundPower
                                                          : Work.ModelNoise;
    // Only the model's level is rounded, not the limits. With the default maximum of 50 + 2 = 52,
    // a level of 52.5 rounds to 52 and passes, while 52.6 rounds to 53 and is refused.
    const auto rounded = static_cast<double>(rtl::Round(tested));
    if (rounded < Required.NoiseMin)
        return Reject(5, rtl::Format("%s is too quiet at %.0f dB(A)", Model.ModelName, tested));
    if (rounded > Required.NoiseMax)
        return Reject(5, rtl::Format("%s is too noisy at %.0f dB(A)", Model.ModelName, tested));
    return true;
}

// Steps 13 to 20: the factors on the catalogue duty, its conversion into
// the required duty unit and the actual TD.
void TCondSelect::CapacityChain(const TCondModel& Model) {
    const std::string& name = Model.ModelName;
    // Work keeps its values from model to model, so the factor is set back to 1 for a site at or
    // below zero altitude.
    Work.AltitudeFactor = 1;
    if (Required.Altitude > 0) {
        Work.AltitudeFt = Converter->AsNumber(Required.Altitude, Required.AltitudeUnit, "ft");
        // The constant is the loss per 1000 ft: with 0.01 and 2000 ft the factor is 1 - 0.01 * 2 =
        // 0.98, and a duty of 100 becomes 98.
        Work.AltitudeFactor = 1 - Range.AltitudeConstant * Work.AltitudeFt / 1000;
        Work.ModelDuty =
            rtl::CheckedDouble(Work.ModelDuty * static_cast<rtl::Extended>(Work.AltitudeFactor));
    }
    Logfile->LogFmtLevel(7, "%s: Altitude Factor %.4g; duty %.6g", name, Work.AltitudeFactor, Work.ModelDuty);
    // Each product is held as a Double: one beyond its range raises EOverflow.
    Work.ModelDuty =
        rtl::CheckedDouble(Work.ModelDuty * static_cast<rtl::Extended>(Range.RefrigerantFactor));
    Logfile->LogFmtLevel(7, "%s: Refrigerant factor %.4g; duty %.6g", name, Range.RefrigerantFactor,
                         Work.ModelDuty);
    FinMatlTable->SetRowKey(Work.FinMaterial);
    FinMatlTable->SetColumnKey("1");
    float factor = 1;  // no factor for this fin material: the duty stays
    try {
        factor = FinMatlTable->Value();
    } catch (const std::exception&) {
    }
    Work.ModelDuty = rtl::CheckedDouble(Work.ModelDuty * static_cast<rtl::Extended>(factor));
    // The factor is read again for the line; a failure here ends the range.
    const float finFactor = FinMatlTable->Value();
    Logfile->LogFmtLevel(7, "%s: Fin material factor %.4g; duty %.6g", name, finFactor, Work.ModelDuty);

    try {
        // GlideCalculations has already loaded the file during the range check. Methods and keys
        // are set again here because the table is shared and RefrigerantData leaves it on another
        // column.
        RefrigTable->SetRowMethod(lmMatch);
        RefrigTable->SetColumnMethod(lmMatch);
        RefrigTable->SetRowKey(Required.Refrigerant);
        RefrigTable->SetColumnKey("7");
        Work.DefaultSuperheat = RefrigTable->Value();
    } catch (const std::exception&) {
        Logfile->LogFmt("%s: Missing DefaultSuperheatK for refrigerant %s - used 25 K", name,
                        Required.Refrigerant);
        Work.DefaultSuperheat = 25;
    }
    // HotGas needs the default superheat found just above and may change ModelDuty, so it stands
    // between that lookup and the subcooling factor.
    HotGas(name);

    // A unit with built-in subcooling keeps its duty. For others a factor of 0.05 turns 100 into
    // 95.
    if (Required.SubcoolingSection && Model.BuiltInSubcooling == 0) {
        Work.ModelDuty = rtl::CheckedDouble(
            Work.ModelDuty * (1 - static_cast<rtl::Extended>(Work.SubcoolingData[3])));
        Logfile->LogFmtLevel(7, "%s: SubCooling duty factor %.4g; duty %.6g", name, Work.SubcoolingData[3],
                             Work.ModelDuty);
    }
    // The conversion follows the last factor, so that the ratio below divides two duties in the
    // same unit.
    Work.ModelDuty = Converter->AsNumber(Work.ModelDuty, Range.CatalogueDutyUnit, Required.DutyUnit);

    if (Required.Duty == 0) {
        Work.ActualTD = Work.ReqDT1mp;
    } else {
        try {
            // Capacity is taken as proportional to the mid-point TD. For 87 required from a model
            // of 100 rated at 14 K, 87 / 100 * 14 = 12.18, which the text form rounds to 12.2.
            // Formatting and reading back must use the same decimal separator.
            const rtl::Extended td = rtl::Div(Required.Duty, Work.ModelDuty) * Work.CatTDmp;
            Work.ActualTD = rtl::CheckedDouble(rtl::StrToFloat(rtl::Format("%.1f", td)));
        } catch (const std::exception&) {
            Work.ActualTD = 0;
        }
    }
    Logfile->LogFmtLevel(5, "%s: Actual MidPoint TD = %.6g / %.6g * %.4g = %.6g", name, Required.Duty,
                         Work.ModelDuty, Work.CatTDmp, Work.ActualTD);
    // The value so far is a mid-point TD; a dew-point requirement adds the part of the glide
    // between the two. With a TD of 15 and a reduced glide of 4, DT1mp is 13, so 12.2 becomes
    // 14.2.
    if (Required.TDType == "Dew") Work.ActualTD += Work.DT1dp - Work.DT1mp;
    Logfile->LogFmtLevel(5, "%s: Actual %sPoint TD = %.4g", name, Required.TDType, Work.ActualTD);
}

// Step 17: the hot gas temperature, clamped to 10 K to twice the default
// superheat above condensing, and its duty factor.
void TCondSelect::HotGas(const std::string& Name) {
    // The model's own TD is not known yet, so condensing is based on the target TD. PassesMotor
    // later replaces this value with one based on the actual TD.
    Work.CondTemp = Converter->AsNumber(Required.Ambient, Required.AmbientUnit, kDegreesC) + Work.TargetTD;
    Work.HotGasTemperature = static_cast<double>(Work.CondTemp + Work.DefaultSuperheat);
    // Without a given temperature the default one stands and the duty is left unchanged.
    if (Required.HotGasTemp == 0) return;
    const double cond = static_cast<double>(Work.CondTemp);
    // With condensing at 40 and a default superheat of 25 the limits are 50 and 90, so 120 becomes
    // 90. The lower limit is applied last and wins if the two cross.
    Required.HotGasTemp = std::max(std::min(Required.HotGasTemp, cond + 2 * Work.DefaultSuperheat), cond + 10);
    // This is the excess over the default superheat, not over condensing: 90 - (40 + 25) = 25. It
    // is negative for cooler gas.
    Work.HotGasSuperheat = Required.HotGasTemp - (cond + Work.DefaultSuperheat);
    Work.HotGasTemperature = Required.HotGasTemp;
    const rtl::Extended s = Work.HotGasSuperheat;
    // At a mid-point TD of 15 the power term times 1.1424 is about 1, so the default superheat (s
    // = 0) leaves the duty nearly unchanged. With s = 25 the polynomial gives 0.04375 + 0.1125 + 1
    // = 1.15625, and the factor is about 1.157.
    Work.HotGasFactor = static_cast<double>(rtl::Checked(
        (0.00007L * s * s + 0.0045L * s + 1) * 1.1424L * rtl::Power(Work.ReqDT1mp, -0.049L)));
    Work.ModelDuty =
        rtl::CheckedDouble(Work.ModelDuty * static_cast<rtl::Extended>(Work.HotGasFactor));
    Logfile->LogFmtLevel(7, "%s: Hot Gas data: Cond %.1f; ReqTD %.1f; MidTD %.1f; DefSupHt: %g", Name,
                         Work.CondTemp, Work.TargetTD, Work.ReqDT1mp, Work.DefaultSuperheat);
    Logfile->LogFmtLevel(7, "%s: Hot Gas factor: %.1f -> %.1f; %.1f K, %.6g; duty %.6g", Name,
                         Work.DefaultSuperheat, Required.HotGasTemp - cond, Work.HotGasSuperheat,
                         Work.HotGasFactor, Work.ModelDuty);
}

// Steps 21 and 22: the window test (only with a required duty) and the
// capacity at the required TD.
bool TCondSelect::PassesTDWindow(const std::string& Name) {
    if (Required.Duty > 0 && (Work.ActualTD < Work.TDWindowLow || Work.ActualTD > Work.TDWindowHigh))
        return Reject(5, rtl::Format("%s: ActTD %.4g exceeds tolerance (%.4g - %.4g)", Name, Work.ActualTD,
                                     Work.TDWindowLow, Work.TDWindowHigh));
    // Without an actual TD there is no capacity at the required TD.
    Work.ActualDuty = 0;
    // The same proportion the other way round: a model of 100 rated at 14 K gives 13 / 14 * 100,
    // about 92.9, at a required mid-point TD of 13. Mid-point values are used for dew-point
    // requirements too.
    if (Work.ActualTD > 0)
        Work.ActualDuty = rtl::CheckedDouble(rtl::Div(Work.ReqDT1mp, Work.CatTDmp) * Work.ModelDuty);
    Logfile->LogFmtLevel(5, "%s: Actual duty = %.4g / %.4g * %.6g = %.6g", Name, Work.ReqDT1mp,
                         Work.CatTDmp, Work.ModelDuty, Work.ActualDuty);
    return true;
}

// Step 23: centrifugal fans need a fan speed at the external pressure.
bool TCondSelect::PassesCentrifugal(const std::string& Name) {
    if (Required.ExternalPressure <= 0) return true;
    CentrifugalTable->SetDataFile(GetProductDataPath() +
                                  RangeINI->ReadString("Centrifugal", "DataFile", ""));
    CentrifugalTable->SetRowMethod(lmMatch);
    CentrifugalTable->SetColumnMethod(lmHigher);
    CentrifugalTable->SetRowKey("630H " + Name);
    // A pressure of 50 gives the column key "1050". The addition is made in 64 bits, so a very
    // large pressure cannot overflow.
    CentrifugalTable->SetColumnKey(rtl::IntToStr(int64_t{Required.ExternalPressure} + 1000));
    // A lookup that raises is not caught here or in IsValidModel, so it ends the range and not
    // just this model.
    return CentrifugalTable->Value() > 0;
}

// Steps 24 and 25: the motor and its air temperature limits at the
// condensing temperature; the limits then in the ambient unit for the row.
bool TCondSelect::PassesMotor(const TCondModel& Model) {
    const std::string& name = Model.ModelName;
    try {
        ObtainMotorData(Model, Motor, *MotorTable);
    } catch (const std::exception& e) {
        return Reject(1, rtl::Format("%s %s", name, e.what()));
    }
    Work.CondTemp = Converter->AsNumber(Required.Ambient, Required.AmbientUnit, kDegreesC) + Work.ActualTD;
    Logfile->LogFmtLevel(5, "%s: motor operating temperature: %g <= %g <= %g", name, Motor.MinFanTemp,
                         Work.CondTemp, Motor.MaxFanTemp);
    // A limit of 0 means that the motor has no limit on that side. Both limits are still in °C
    // here, like CondTemp; converting them to the ambient unit before this test would mix units.
    if ((Motor.MinFanTemp != 0 && Work.CondTemp < Motor.MinFanTemp) ||
        (Motor.MaxFanTemp != 0 && Work.CondTemp > Motor.MaxFanTemp))
        return Reject(5, rtl::Format("%s exceeds motor operating temperature", name));
    Motor.MinFanTemp =
        rtl::CheckedSingle(Converter->AsNumber(Motor.MinFanTemp, kDegreesC, Required.AmbientUnit));
    Motor.MaxFanTemp =
        rtl::CheckedSingle(Converter->AsNumber(Motor.MaxFanTemp, kDegreesC, Required.AmbientUnit));
    return true;
}

// Step 27: the refrigerant's charge factor, fluid group and maximum
// pressure; any failure ends the step silently.
void TCondSelect::RefrigerantData(TCondModel& Copy) {
    // The steps run in order and keep what they have done: if column 8 or 9 fails, the charge is
    // already scaled, but the subcooling increase is skipped.
    try {
        RefrigTable->SetRowMethod(lmMatch);
        RefrigTable->SetColumnMethod(lmMatch);
        RefrigTable->SetRowKey(Required.Refrigerant);
        RefrigTable->SetColumnKey("6");
        Copy.Charge = rtl::CheckedSingle(static_cast<rtl::Extended>(Copy.Charge) * RefrigTable->Value());
        RefrigTable->SetColumnKey("8");
        Work.FluidGroup = rtl::FloatToStr(RefrigTable->Value()).substr(0, 1);
        RefrigTable->SetColumnKey("9");
        Work.PSMax = RefrigTable->Value();
        if (Required.SubcoolingSection) {
            const rtl::Extended share = Work.SubcoolingData[2];
            const rtl::Extended charge = Copy.Charge;
            // The subcooling section's share of the charge counts four times: a charge of 10 with
            // a share of 0.1 gives 9 + 1 * 4 = 13.
            Copy.Charge = rtl::CheckedSingle(charge * (1 - share) + charge * share * 4);
        }
    } catch (const std::exception&) {
    }
}

// Step 28: the material price and the prices of the options asked for.
std::string TCondSelect::NonFiniteReal(const TCondModel& Model) const {
    TNamedReals reals{{"air volume", Model.AirVolume}, {"fan input power", Model.InputPowerTotal},
                      {"coil surface", Model.Surface},  {"internal volume", Model.InternalVolume},
                      {"charge", Model.Charge}};
    // The duty is examined only when the range's index names an existing slot.
    if (Range.DutyIndex >= 1 && Range.DutyIndex <= TCondModel::DutySlots)
        reals.emplace_back("duty", Model.Duty);
    for (size_t i = 0; i < Model.OctaveNoise.size(); ++i)
        reals.emplace_back("octave band noise " + std::to_string(i + 1), Model.OctaveNoise[i]);
    // These are the slots that PriceModel adds, with the centrifugal one only under external
    // pressure. The two lists must stay in step, or a bad price could reach the row or an unused
    // one could cost a model.
    AddPriceSlots(reals, Model.Price,
                  {Range.MaterialPriceIndex, Range.SubcoolingPriceIndex, Range.VerticalPriceIndex,
                   Required.ExternalPressure > 0 ? Range.CentrifugalPriceIndex : 0,
                   Range.RefrigerantPriceIndex});
    return FirstNonFinite(reals);
}

// Sums in double the slots that the range file assigns. The material slot is read without a test,
// while an option with index 0 adds nothing.
void TCondSelect::PriceModel(const TCondModel& Model) {
    double price = Model.PriceSlot(Range.MaterialPriceIndex);
    if (Range.SubcoolingPriceIndex > 0) price += Model.PriceSlot(Range.SubcoolingPriceIndex);
    if (Range.VerticalPriceIndex > 0) price += Model.PriceSlot(Range.VerticalPriceIndex);
    // The centrifugal price is per fan: 2 rows of 3 fans at 150 add 900.
    if (Required.ExternalPressure > 0 && Range.CentrifugalPriceIndex > 0)
        price += static_cast<double>(Model.FanRows) * Model.FansPerRow *
                 Model.PriceSlot(Range.CentrifugalPriceIndex);
    if (Range.RefrigerantPriceIndex > 0) price += Model.PriceSlot(Range.RefrigerantPriceIndex);
    Work.Price = price;
}

}  // namespace zrv
