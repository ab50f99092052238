// The selection loop over the ranges, their model files and the
// circuitings of each model, and the model checks.
#include "fluidcoolers/DryCWork.h"
#include "fluidcoolers/TDryCSelect.h"
#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Text.h"
#include "refrigerant/TRecordReader.h"
#include "support/TListFilter.h"

namespace zrv {

namespace {

// The split keeps the F out of the hex escape, which would otherwise absorb it as a further digit.
constexpr const char* kDegreesFtd = "\xB0" "Ftd";
// Candidate counts when a record lists none: 1 to this.
constexpr int kDefaultCircuitCounts = 16;

// The single-name test: "|" + the value passes the filter text.
bool PassesFilter(const std::string& value, const std::string& filter) {
    TListFilter f;
    f.SetOriginalString("|" + value);
    f.SetFilterString(filter);
    // The value is treated as a list with one entry, so anything left after filtering means that
    // the entry matched.
    return !f.ResultString().empty();
}

}  // namespace

// A missing or unreadable parameter becomes 0, which switches off partitioning and the selection
// limit respectively. The counter is declared outside the walk and passed by reference, so the
// limit applies to the search as a whole and not to each range. The result is true even when the
// limit cut the search short.
bool TDryCSelect::DoSelection() {
    Logfile->Log("TDryCSelect.DoSelection", 1);
    Work.Recalculating = false;
    const int partitionIndex = rtl::StrToIntDef(GetParameter("PartitionIndex"), 0);
    const int partitionCount = rtl::StrToIntDef(GetParameter("PartitionCount"), 0);
    FinMatlTable->SetDataFile(GetProductDataPath() + "FinMatl.dat");
    int selections = 0;
    const int maxSelections = rtl::StrToIntDef(GetParameter("MaxSelections"), 0);
    WalkRangeList([&](const std::string& name) {
        // An unsuitable range returns true so that the walk moves on to the next one. False is
        // kept for the selection limit reported by ProcessModelFile.
        if (!IsValidRange(name)) return true;
        return ProcessModelFile(name, partitionIndex, partitionCount, maxSelections, selections);
    });
    return true;
}

// Apart from the condenser's loop: records are counted only under partitions,
// every circuiting of a model is tried and the limit ends the search by EAbortSelection.
// The range block: the model file path, the file loop and the summary.
bool TDryCSelect::ProcessModelFile(const std::string& RangeName, int PartitionIndex,
                                   int PartitionCount, int MaxSelections, int& Selections) {
    std::string modelFile;
    try {
        modelFile = ModelFilePath(RangeName);
        rtl::TFileStream file(modelFile, rtl::TFileStream::Mode::Read);
        int recordIndex = 0;      // records read, counted while partitions are in force
        int modelsInPartition = 0;
        int modelsWithRow = 0;
        // Logged whenever the file loop ends, also when it is left by an exception.
        auto summary = [&] {
            if (PartitionCount > 0)
                Logfile->LogFmtLevel(3, "%s range: Partition%d (%d of %d) returned %d of %d models",
                                     RangeName, PartitionIndex, int64_t{PartitionIndex} + 1,
                                     PartitionCount, modelsInPartition, recordIndex);
            Logfile->LogFmtLevel(3, "%s range: %d selections.", RangeName, modelsWithRow);
        };
        try {
            std::string bytes(TDryCModel::RecordSize, '\0');
            // Every round reads a whole record or raises, so the loop ends.
            while (file.Position() < file.Size()) {
                // A file whose size is not a multiple of the record size ends in a short read.
                // That raises an error instead of decoding a partly stale buffer, and models
                // accepted before it stay selected.
                if (file.Read(bytes.data(), bytes.size()) != bytes.size())
                    throw rtl::EInOutError("Read beyond end of file", 38);
                if (PartitionCount > 0) {
                    const int index = recordIndex++;
                    // Records are dealt out in turn by their position in the file. With 4
                    // partitions, index 1 takes records 1, 5, 9 and so on, counted from 0. The
                    // count goes up before the skip, so every run must read all records in the
                    // same order for the partitions to cover the file without overlap.
                    if (index % PartitionCount != PartitionIndex % PartitionCount) continue;
                }
                // The model counts before it is checked, so the summary's figure for the partition
                // includes models that are later rejected.
                ++modelsInPartition;
                bool modelHasRow = false;
                TDryCModel model = TDryCModel::Decode(bytes);
                // Both factors must be in Work before IsValidModel runs, because the air-side
                // calculation inside that check already multiplies by HOUnitFactor.
                Work.UnitAreaFactor = model.UnitAreaFactor;
                Work.HOUnitFactor = model.HOUnitFactor;
                if (!IsValidModel(model)) continue;
                try {
                    const std::string originalModel = model.ModelName;
                    // The reversal has to come before ProcessCircuits, which walks the slots from
                    // the first and gives up the model at the first drop above the limit. The
                    // order of the counts therefore decides which circuitings are tried at all.
                    if (Range.TpcOption == "C") model.ReverseCircuitCounts();
                    ProcessCircuits(model, originalModel, MaxSelections, Selections, modelHasRow,
                                    modelsWithRow);
                } catch (const EAbortRange&) {
                    // Leaving the loop by break still reaches the ordinary summary call below, and
                    // the method returns true, so the walk continues with the next range.
                    break;
                }
            }
        } catch (...) {
            summary();
            throw;
        }
        summary();
    } catch (const EAbortSelection&) {
        return false;
    } catch (const std::exception& e) {
        Logfile->LogFmtLevel(3, "%s opening model data file %s", e.what(), modelFile);
    }
    return true;
}

// The circuit loop of one model: at most 30 listed counts, or 1 to 16 when
// the record lists none.
void TDryCSelect::ProcessCircuits(TDryCModel& Model, const std::string& OriginalModel,
                                  int MaxSelections, int& Selections, bool& ModelHasRow,
                                  int& ModelsWithRow) {
    // The first slot alone decides between the two modes. A record with 0 there is treated as
    // listing nothing, whatever its later slots hold.
    const bool listed = Model.CircuitCounts[0] != 0;
    for (int k = 1; k <= TDryCModel::CircuitSlots; ++k) {
        int count = k;
        if (!listed) {
            if (k > kDefaultCircuitCounts) break;
        } else {
            count = Model.CircuitCounts[static_cast<size_t>(k - 1)];
            // A zero ends the list: 4, 6, 8, 0 gives three circuitings, and slots behind the zero
            // are not looked at.
            if (count == 0) break;
        }
        // This writes the circuiting for the count into Work, read according to the range's
        // option. It must run before the log line and IsValidCircuit, which both take the tubes
        // and circuits from there.
        ResolveCircuits(count, Range.TpcOption, Work);
        try {
            Logfile->LogFmtLevel(5, "Considering circuit with Total Tubes: %d, TPC: %g",
                                 DataModule->CoilCode().TotalTubes(), Work.TubesPerCircuit);
            if (!IsValidCircuit(Model)) continue;
            AddResult(Model, OriginalModel);
            ++Selections;
            // A limit of 0 or less means no limit. The test follows AddResult, so with a limit of
            // 5 the search ends when the sixth result has been added, and exactly 5 results do not
            // trigger it.
            if (MaxSelections > 0 && Selections > MaxSelections) {
                Logfile->Log("Maximum number of selections exceeded.", 1);
                throw EAbortSelection("Maximum number of selections exceeded.");
            }
            // Selections grows with each accepted circuiting, but a model is counted once. Three
            // accepted circuitings in a search that goes on raise Selections by 3 and
            // ModelsWithRow by 1.
            if (!ModelHasRow) {
                ModelHasRow = true;
                ++ModelsWithRow;
            }
        } catch (const EAbortCircuit& e) {
            Logfile->Log("Circuit option invalid: " + e.Message(), 5);
        } catch (const EAbortModel&) {
            // The break leaves the circuit loop, as the switch from one count to the next is the
            // only loop here. The caller then carries on with the next record.
            break;
        }
    }
}

// The text filters run first because they need little work, and CheckModel follows with the
// calculations. An exception from CheckModel is logged and rejects this model alone, so one bad
// record does not end the file. The model name is upper-cased before it is compared, while the fin
// type and maker are only trimmed.
bool TDryCSelect::IsValidModel(const TDryCModel& Model) {
    const std::string& name = Model.ModelName;
    if (!PassesFilter(rtl::Trim(rtl::UpperCase(name)), GetRequirement("ModelNameFilter")))
        return false;
    const std::string finType = GetModelField("fin_type", name);
    if (!PassesFilter(rtl::Trim(finType), GetRequirement("FinNameFilter")))
        return Reject(7, rtl::Format("Model '%s' is excluded by fin name filter.", name));
    const std::string maker = rtl::Trim(Model.FansetMaker);
    // A model without a maker is kept whatever the filter says; only a named maker can be
    // excluded.
    if (!PassesFilter(maker, Required.FansetManufacturerFilter) && !maker.empty())
        return Reject(7, rtl::Format("Model '%s' is excluded by fanset manufacturer filter (%s).",
                                     name, maker));
    Logfile->Log("TDryCSelect.IsValidModel(" + name + ")", 9);
    try {
        return CheckModel(Model);
    } catch (const std::exception& e) {
        Logfile->LogFmt("%s %s", name, e.what());
        return false;
    }
}

// Returns the name of the first value that is not finite, or an empty text when there is none to
// object to. The result can be empty even when RealsFinite said no, namely when the bad value is
// in a price column that this range does not use.
std::string TDryCSelect::NonFiniteReal(const TDryCModel& Model) const {
    // Nearly every record is wholly finite: the named list is built only
    // for one that is not.
    if (Model.RealsFinite()) return {};
    TNamedReals reals{{"duty", Model.Duty},
                      {"air volume", Model.AirVolume},
                      {"input power", Model.InputPowerTotal},
                      {"surface", Model.Surface},
                      {"unit area factor", Model.UnitAreaFactor},
                      {"HO unit factor", Model.HOUnitFactor}};
    // Bands are named from 1, so the value in slot 0 is reported as octave band 1.
    for (size_t band = 0; band < Model.OctaveNoise.size(); ++band)
        reals.emplace_back("octave band " + std::to_string(band + 1), Model.OctaveNoise[band]);
    AddPriceSlots(reals, Model.Price, {Range.MaterialPriceIndex, Range.VerticalPriceIndex, Range.FluidPriceIndex});
    return FirstNonFinite(reals);
}

// Steps 5 to 26 of the model check.
bool TDryCSelect::CheckModel(const TDryCModel& Model) {
    const std::string& name = Model.ModelName;
    // A real that the evaluation reads and that is no number would reach
    // the arithmetic or the row; a price column the range does not add is
    // never read.
    const std::string nonFinite = NonFiniteReal(Model);
    if (!nonFinite.empty()) {
        Logfile->LogFmt("%s: catalogue %s is not a finite number", name, nonFinite);
        // The error raised here is caught in IsValidModel, which logs it and rejects the model.
        rtl::RaiseInvalidOp();
    }
    if (Model.Status < 0)
        return Reject(5, rtl::Format("%s: excluded from selection by status code %d", name,
                                     static_cast<int>(Model.Status)));
    if (Required.Vertical && Model.HeightVertical == 0)
        return Reject(5, rtl::Format("Horizontal-only model %s rejected", name));
    if (Required.MaxWidth > 0) {
        if (Required.Vertical && Model.WidthVertical > Required.MaxWidth)
            return Reject(5, rtl::Format("%s: Vertical width %d is too large", name,
                                         static_cast<int>(Model.WidthVertical)));
        if (!Required.Vertical && Model.WidthHorizontal > Required.MaxWidth)
            return Reject(5, rtl::Format("%s: Horizontal width %d is too large", name,
                                         static_cast<int>(Model.WidthHorizontal)));
    }
    // The same-end length is tested for every model, whichever connection ends are wanted. The
    // opposite-end length is left to IsValidCircuit, where the arrangement is known.
    if (Required.MaxLength > 0 && Model.LengthSameEnd > Required.MaxLength)
        return Reject(5, rtl::Format("%s: Same-end length %d is too large", name,
                                     static_cast<int>(Model.LengthSameEnd)));
    const int required = Required.ElecFrequency;
    const int frequency = Model.Frequency;
    // An exact match is demanded only in a range that depends on frequency. Elsewhere a request
    // for 50 Hz accepts a 60 Hz model, and the two tests below merely separate EC models, marked
    // by 99, from AC ones. With a requirement of 0 none of the three applies.
    if (required > 0 && Range.FrequencyDependent && frequency != required)
        return Reject(5, rtl::Format("%d Hz model %s rejected", frequency, name));
    if (required == 99 && frequency != 99) return Reject(5, rtl::Format("Non EC model %s rejected", name));
    if (required >= 1 && required <= 98 && frequency == 99)
        return Reject(5, rtl::Format("Non AC model %s rejected", name));
    if (!PassesNoise(Model)) return false;
    if (!PassesFilter(rtl::IntToStr(Model.Poles), Required.PolesFilter))
        return Reject(5, rtl::Format("%d pole model %s is not wanted.", static_cast<int>(Model.Poles), name));

    Work.CatDuty = Model.DutyColumn(Range.DutyIndex);
    // A zero duty is rejected before it can enter the COP and the feasibility estimate as if it
    // were a real rating.
    if (Work.CatDuty == 0) return Reject(1, rtl::Format("Catalogue duty missing for %s", name));
    if (Required.Altitude > 0) Work.CatDuty = rtl::Mul(Work.CatDuty, Work.AltitudeFactor);
    LogDebug("%s: Altitude Factor %.4g; duty %.6g", name, Work.AltitudeFactor, Work.CatDuty);
    // The COP is formed after the altitude correction but before the unit conversion. A duty of
    // 100 with a factor of 0.9 and an input of 3 gives 90 / 3 = 30; after the conversion the
    // result would depend on the unit the user chose.
    Work.COP = rtl::Div(Work.CatDuty, Model.InputPowerTotal);
    Work.CatDuty = Converter->AsNumber(static_cast<double>(Work.CatDuty), Range.CatalogueDutyUnit.str(),
                                       Required.DutyUnit.str());
    // The estimate is skipped while recalculating, so a model is then not turned away by this
    // rough window. DoSelection clears the flag, so the window applies throughout a normal search.
    if (!Work.Recalculating && !IsFeasibleModel()) return false;

    CoilAndAirSide(Model);
    Work.Price = Model.PriceColumn(Range.MaterialPriceIndex);
    // The base price is assigned rather than added, which clears the previous model's sum. The two
    // surcharges count only with an index above 0, so 0 means that the range has none.
    if (Range.VerticalPriceIndex > 0) Work.Price += Model.PriceColumn(Range.VerticalPriceIndex);
    if (Range.FluidPriceIndex > 0) Work.Price += Model.PriceColumn(Range.FluidPriceIndex);
    return true;
}

// Steps 10 and 11: the noise at the required distance and its window.
bool TDryCSelect::PassesNoise(const TDryCModel& Model) {
    Work.NoiseDistance = Converter->AsNumber(Required.NoiseDistance, Required.NoiseDistanceUnit, "m");
    Work.Noise = GetNoiseAtDistance(Required.Vertical ? Model.NoiseVertical : Model.NoiseHorizontal, 10,
                                    Work.NoiseDistance);
    // A missing mean value stays 0 and is not converted to the distance. If the user selects by
    // mean noise with a minimum of 30, such a model fails as too quiet.
    Work.NoiseMean = Model.NoiseMean > 0 ? GetNoiseAtDistance(Model.NoiseMean, 10, Work.NoiseDistance) : 0;
    Work.SoundPower = Model.SoundPower;
    const double tested = Required.NoiseType == "mean"    ? Work.NoiseMean
                          : Required.NoiseType == "power" ? Work.SoundPower
                                                          : Work.Noise;
    // The limits are compared with whole decibels. With a maximum of 45, a level of 45.4 rounds to
    // 45 and passes, while 45.6 rounds to 46 and is rejected.
    const auto rounded = static_cast<double>(rtl::Round(tested));
    if (rounded < Required.NoiseMin)
        return Reject(5, rtl::Format("%s is too quiet at %.0f dB(A)", Model.ModelName, tested));
    if (rounded > Required.NoiseMax)
        return Reject(5, rtl::Format("%s is too noisy at %.0f dB(A)", Model.ModelName, tested));
    return true;
}

// Steps 18 to 25: coil code, air volume, face area and velocity, the
// air-side coefficient, the coil surfaces and the TD factor.
void TDryCSelect::CoilAndAirSide(const TDryCModel& Model) {
    Logfile->LogFmtLevel(5, "Model: %s", Model.ModelName);
    TCoilCode& coil = DataModule->CoilCode();
    coil.SetCoilCode(Model.CoilCode);
    Logfile->LogFmtLevel(5, "Coilcode: %s", coil.CoilCode());
    DataModule->Fin().SetFinType(Model.CoilCode.substr(0, 1));
    Work.AirVolume = Converter->AsNumber(static_cast<double>(Model.AirVolume), "m3/s", "cfm");
    Logfile->LogFmtLevel(5, "Air Volume: %.4f ft3/min", Work.AirVolume);
    Work.SectionsPerCoil = static_cast<int16_t>(rtl::IntDiv(Model.Sections, Range.CoilsPerUnit));
    Logfile->LogFmtLevel(5, "Sections per Coil = %d", static_cast<int>(Work.SectionsPerCoil));
    Work.AirVolumePerCoil = rtl::Div(Work.AirVolume, Range.CoilsPerUnit);
    Work.FaceArea = CalcFaceArea(Work);
    Logfile->LogFmtLevel(5, "Face Area: %.4f ft2", Work.FaceArea);
    Work.FaceVelocity = CalcFaceVelocity(Work);
    Logfile->LogFmtLevel(5, "Face Vel: %.4f ft/min", Work.FaceVelocity);
    Work.Fac07Appr = Work.Use07Factors ? CalcFac07Appr(Work) : 1;
    Logfile->LogFmtLevel(5, "Fac07Appr: %.4f", Work.Fac07Appr);

    // The fin letter comes from the model's fin_type field, not from the coil code, and must be
    // set before CalcAirSideHO builds its key from it.
    Work.FinTypeCode = GetModelField("fin_type", Model.ModelName).substr(0, 1);
    CalcAirSideHO(Model.CoilCode);

    TRA& ra = DataModule->RA();
    ra.SetFinSpacingMM(coil.FinSpacing());
    Logfile->LogFmtLevel(5, "Fin Spacing: %.4g mm", ra.FinSpacingMM());
    ra.SetRows(coil.RowsDeep());
    Logfile->LogFmtLevel(5, "Rows Deep: %d", ra.Rows());
    ra.SetHeaterHoles(Range.HeaterHoles);
    Logfile->LogFmtLevel(5, "Heater Holes: %d", ra.HeaterHoles() ? 1 : 0);
    // A and R are read only after spacing, rows and heater holes have been set, because the object
    // is shared between models and would otherwise answer for the previous coil.
    Work.A = ra.A();
    Work.R = ra.R();
    LogDebug("A: %.2f; R: %.2f", Work.A, Work.R);
    Work.TDDFactor = GetTDDFactor(Work);
    LogDebug("TDDFactor: %.4f", Work.TDDFactor);
    Work.SHRFactor = 1;
}

void TDryCSelect::CalcAirSideHO(const std::string& CoilCodeText) {
    THO& ho = DataModule->HO();
    // The first letter of the coil code is replaced by the fin type code: W with A4X gives W4X.
    // The size test leaves just the fin code for shorter texts and avoids calling substr(1) on an
    // empty one, which would throw.
    ho.SetCoilCode(Work.FinTypeCode.str() + (CoilCodeText.size() > 1 ? CoilCodeText.substr(1) : ""));
    ho.SetFaceVelocity(Work.FaceVelocity);
    Work.HOBasic = ho.HO();
    Work.HOFactor = GetHOFactor(Work);
    // The basic value is kept apart in HOBasic, and HO is built from it anew, so factors from an
    // earlier model do not carry over. Fac07Appr and HOUnitFactor must already belong to this
    // model.
    Work.HO = rtl::Checked(Work.HOBasic * Work.HOFactor * Range.MaterialFactor * Work.Fac07Appr *
                           Work.HOUnitFactor);
    LogDebug("HO: basic: %.4f; ho factor: %.4f; matl factor: %.4f; fac07appr: %.4f; ho unit factor: "
             "%.4f; final: %.4f",
             Work.HOBasic, Work.HOFactor, Range.MaterialFactor, Work.Fac07Appr, Work.HOUnitFactor,
             Work.HO);
}

// A quick estimate that spares unsuitable models the full calculation. The catalogue duty is
// scaled in proportion to the temperature difference: 100 at a difference of 10 becomes 150 at 15.
// The model stays if this, in Btu/hr, lies within a window around the wanted duty.
bool TDryCSelect::IsFeasibleModel() {
    Logfile->Log("TDryCSelect.IsFeasibleModel", 9);
    const rtl::Extended catTD =
        Converter->AsNumber(static_cast<double>(Range.CatalogueTD), Range.CatalogueTDUnit.str(), kDegreesFtd);
    const rtl::Extended td = Work.FluidOpTemp - Work.AirOn;
    const rtl::Extended catDuty = Converter->AsNumber(
        static_cast<double>(rtl::Mul(rtl::Div(Work.CatDuty, catTD), td)), Required.DutyUnit.str(), "Btu/hr");
    LogDebug("TempTd: %.2f, Work.Duty: %.2f, TempCatTD: %.2f, work.CatDuty: %.2f, tempCatDuty: %.2f", td,
             Work.Duty, catTD, Work.CatDuty, catDuty);
    rtl::Extended ratio = rtl::Div(td, catTD);
    // Holding the ratio at 1 or more means that a small temperature difference does not narrow the
    // window; only a difference above the catalogue's widens it.
    if (ratio < 1) ratio = 1;
    ratio = rtl::Mul(ratio, ratio);
    // The further the conditions are from the catalogue, the wider the window. A ratio of 1.5
    // squares to 2.25, so a user setting of 0.9 gives a factor of 0.4 and a window from 0.4 to 2.5
    // times the wanted duty. Both ends belong to it.
    const rtl::Extended factor = rtl::Div(static_cast<rtl::Extended>(Required.TolsSelectionSpeed), ratio);
    LogDebug("Duty Factor: User: %.1f; TD: %.4f; Final: %.4f", Required.TolsSelectionSpeed, ratio, factor);
    const rtl::Extended low = rtl::Mul(Work.Duty, factor);
    const rtl::Extended high = rtl::Div(Work.Duty, factor);
    if (low <= catDuty && catDuty <= high) return true;
    LogDebug("Estimated duty %.7g Btu/hr outside window (%.7g - %.7g)", catDuty, low, high);
    return false;
}

}  // namespace zrv
