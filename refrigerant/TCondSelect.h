// TCondSelect: the selector of the selector word "cond". It chooses
// air-cooled refrigerant condensers from the catalogue of the product data
// folder: per range a range file (".rng") and a model file of 299-byte
// records (TCondModel), with "MOTOR.DAT" (twelve columns), "FinMatl.dat"
// and the centrifugal fan table the range file names; the data folder
// gives "Refrig.dat" (glide, default superheat, charge factor, fluid group,
// maximum pressure), "FinType.dat" and "IMPMETCONN.DAT" (connection sizes
// in another unit system).
//
// A selection: CheckRequirements reads, defaults and writes back the
// requirements; each range that IsValidRange accepts (it also computes the
// glide split, the catalogue mid-point TD and the TD window) has its model
// file read record by record (optionally one partition of it) and each
// model evaluated by IsValidModel: filters, noise at the required
// distance, the capacity chain (altitude, refrigerant, fin material, hot
// gas, subcooling section), the actual TD against the window, centrifugal
// fans, the motor and its temperature limits, the price; a selected model
// becomes one result row. FinishSelection ranks the rows by score and
// trims them to ExportTopNResults (TRankResults.h).
//
// Rejections only log (levels: 1 flow and values, 3 range decisions, 5
// model rejections, 7 details, 9 file names and name filters); failures
// that end the selection are raised.
//
// The code lives by concern in TCondSelect.cpp (members, requirements,
// glide), TCondSelectRange.cpp (the range check), TCondSelectModel.cpp
// (selection loop and model evaluation), TCondSelectParts.cpp (motor data
// and connection sizes) and TCondSelectRow.cpp (the result row).
#pragma once

#include <memory>
#include <string>

#include "coilcalc/TCoilCode.h"
#include "coilcalc/TFinData.h"
#include "coilcalc/TLookup.h"
#include "refrigerant/TCondDecorations.h"
#include "refrigerant/TCondModel.h"
#include "refrigerant/TCondRecords.h"
#include "selector/TProdSelect.h"

namespace zrv {

class TCondSelect : public TProdSelect {
public:
    // The inherited construction, then the five tables, the coil code and
    // the fin data objects (no table loaded).
    TCondSelect();
    ~TCondSelect() override;

    // The inherited operation (requirements, then the range list).
    void PrepareSelection() override;
    // Reads every condenser requirement, applies its default, writes the
    // effective value back and logs it; fills Required with the noise
    // window. Sets the process-wide decimal separator to a point and
    // leaves it so. Raises the converter's errors.
    void CheckRequirements() override;
    // The noise self-tests, then each range of RangeList. True whenever it
    // returns; raises when "FinMatl.dat" cannot be read.
    bool DoSelection() override;
    // RankResults, then TrimResults.
    void FinishSelection() override;

    // The glide split at the catalogue rating point (25 °C ambient, TD 15 K)
    // or at the required conditions, into Work. Raises when "Refrig.dat"
    // cannot be read or a unit cannot be converted.
    void GlideCalculations(bool Catalogue);
    // Loads the range file and decides whether the range can serve the
    // requirements; fills Range and the range's values of Work. Never
    // raises: a rejection or failure logs its reason and gives false.
    // REQUIRES: CheckRequirements has run.
    bool IsValidRange(const std::string& RangeName);
    // Logs the noise-at-distance self-tests.
    void RunTests();
    // Evaluates one model of the range in hand; true when it was selected
    // and its row written. Raises what the evaluation does not catch (the
    // range then ends). REQUIRES: IsValidRange accepted the range.
    bool IsValidModel(const TCondModel& Model);

    // Fills MotorData for the model from Table ("MOTOR.DAT"); on failure
    // zeroes the twelve table fields and raises rtl::EInOutError "Motor not
    // found".
    void ObtainMotorData(const TCondModel& Model, cond::TMotorData& MotorData, TLookup& Table);
    // Translates the four connection sizes of Copy into UnitSystem through
    // Table ("IMPMETCONN.DAT"); nothing for an empty unit system. Never
    // raises: a failure is logged and leaves the sizes not yet translated.
    void ObtainConnData(TCondModel& Copy, const std::string& UnitSystem, TLookup& Table);
    // A count prefix ("2 x ") and the table key of a connection size text
    // (an inch size "1 3/8\"" becomes "1-3/8\"").
    static void SplitConnSize(const std::string& Size, std::string& Prefix, std::string& Key);
    // The diameter of a connection size text ("2 x 1 3/8\"" 1.375, "76,1 mm"
    // 76.1) formatted "%.4g"; "0" for a text that is no size.
    static std::string GetConnDiameter(const std::string& Size);
    // "1" for a single-phase motor, else "E" for an EC motor, else the
    // record's speed code.
    static std::string GetSpeedText(const TCondModel& Model, const cond::TMotorData& MotorData);

    TCondDecorations& Decorations() { return decorations_; }

protected:
    // Model evaluation steps (TCondSelectModel.cpp); each false is a rejection.
    bool PassesFilters(const TCondModel& Model);
    bool PassesNoise(const TCondModel& Model);
    void CapacityChain(const TCondModel& Model);
    void HotGas(const std::string& Name);
    bool PassesTDWindow(const std::string& Name);
    bool PassesCentrifugal(const std::string& Name);
    bool PassesMotor(const TCondModel& Model);
    void RefrigerantData(TCondModel& Copy);
    void PriceModel(const TCondModel& Model);
    // The name of the first real of the record that this evaluation reads
    // (catalogue duty, air volume, fan input power, surface, internal
    // volume, charge, octave bands and the range's price slots) and that is
    // no finite number; empty when there is none.
    std::string NonFiniteReal(const TCondModel& Model) const;
    // Range check steps (TCondSelectRange.cpp).
    bool CheckRangeOptions();
    void RangeWindow();
    void SubcoolingConstants();
    // Reads one range's model file (DoSelection step 6); false when the
    // selection limit was passed.
    bool ProcessModelFile(const std::string& RangeName, int PartitionIndex, int PartitionCount,
                          int MaxSelections, int& Selections);
    // Writes the result row of a selected model (the working copy).
    void WriteResultRow(TCondModel& Copy);
    void WriteRowAttributes(TCondModel& Copy);
    void WriteMotorAttributes(const TCondModel& Copy);
    // Logs a rejection at Level and returns false.
    bool Reject(int Level, const std::string& Message);

    cond::TRequirementData Required;  // the requirements after checking
    cond::TRangeData Range;           // the values of the range file in hand
    cond::TWorkData Work;             // per-selection and per-model working values
    cond::TMotorData Motor;           // the motor of the model in hand
    std::unique_ptr<TLookup> RefrigTable;       // "Refrig.dat" of the data folder
    std::unique_ptr<TLookup> FinMatlTable;      // "FinMatl.dat": fin material factors
    std::unique_ptr<TLookup> MotorTable;        // "MOTOR.DAT": motor data by motor key
    std::unique_ptr<TLookup> CentrifugalTable;  // the range's centrifugal fan table
    std::unique_ptr<TLookup> ImpMetConnTable;   // "IMPMETCONN.DAT": connection sizes
    std::unique_ptr<TCoilCode> CoilCode;        // the coil code of the model in hand
    std::unique_ptr<TFinData> FinData;          // "FinType.dat": fin geometry

private:
    TCondDecorations decorations_;  // the rows' part numbers, notes and tc_data
};

}  // namespace zrv
