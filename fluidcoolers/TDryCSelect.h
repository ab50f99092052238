// TDryCSelect: the selector of the selector word "dryc". It chooses dry
// coolers (fan-and-coil units that cool a water or glycol stream with
// ambient air) from the catalogue of the product data folder: per range a
// range file (".rng") and a model file of 289-byte records (TDryCModel),
// with "MOTOR.DAT" (twelve columns) and "FinMatl.dat"; the data folder
// gives the calculators' tables ("fintype.dat", "conns.dat", "wetbulb.dat",
// the fluid tables, the HO tables and the circuit factor tables).
//
// All engineering runs in imperial units on the shared work record Work
// (Btu/hr, deg F, UK gal/min, ft of head, ft, ft/s, ft/min, ft2, cfm); the
// requirements are converted on entry and the row attributes back into the
// host's units.
//
// A selection: CheckRequirements reads, defaults and writes back every
// requirement and fills Work; each range that IsValidRange accepts has its
// model file read record by record (optionally one partition of it); each
// model that IsValidModel accepts (filters, noise window, duty window,
// coil and air side) has its candidate circuitings resolved and evaluated
// by IsValidCircuit (velocity, Reynolds number, pressure drop, tube side,
// the air-on solve, motor, connections, volume); every valid circuiting
// becomes one result row (AddResult). FinishSelection ranks the rows by
// score and trims them (TRankResults.h). The abort exceptions of
// AbortExceptions.h end a circuiting, a model, a range or the search.
//
// Log levels: 1 flow and values, 3 range decisions, 5 model and circuit
// rejections, 7 details (LogDebug), 9 file names and name filters.
//
// The code lives by concern in TDryCSelect.cpp (members, requirements,
// ranking), TDryCSelectRange.cpp (the range check), TDryCSelectModel.cpp
// (selection loop, model checks), TDryCSelectCircuit.cpp (circuit
// evaluation, motor data, connection texts, dump rows),
// TDryCSelectRow.cpp (the result row), TDryCRecalc.cpp (recalculation and
// the capacity iteration) and TDryCAutoDuty.cpp (automatic duty
// adjustment).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "coilcalc/TConnections.h"
#include "coilcalc/TDryCDataModule.h"
#include "coilcalc/TLookup.h"
#include "fluidcoolers/TDryCDecorations.h"
#include "fluidcoolers/TDryCModel.h"
#include "fluidcoolers/TDryCRecords.h"
#include "fluidcoolers/TWorkData.h"
#include "platform/xml/XmlNode.h"
#include "selector/TProdSelect.h"

namespace zrv {

class TDryCSelect : public TProdSelect {
public:
    // The inherited construction, then the data module (stored in
    // Work.DataModule), FinMatlTable and ConnTable.
    TDryCSelect();
    // Frees ConnTable, FinMatlTable and the data module, in this order.
    ~TDryCSelect() override;

    // --- Virtual operations ----------------------------------------------
    // The inherited operation (requirements, then the range list).
    void PrepareSelection() override;
    // Reads every dry cooler requirement, applies its default, writes the
    // effective value back and logs it; fills Required and the selection
    // fields of Work (converted into the calculation units), sets up the
    // data module's data folder and fluid, and completes the duty, flow
    // and fluid temperatures. Sets the process-wide decimal separator to a
    // point and leaves it so. Raises the converter's and the fluid table's
    // errors (the selection then fails).
    void CheckRequirements() override;
    // The search over RangeList. True whenever it returns: failures inside
    // a range end at most that range, the selection limit ends the search.
    bool DoSelection() override;
    // RankResults, then TrimResults (final sort key "airon").
    void FinishSelection() override;
    // (TDryCRecalc.cpp) Recalculates the rows named by RowIDs: What
    // "Capacity", "Air On" or "Connections" (case ignored); writes the
    // "recalc" attributes. The outcome of the last row handled. Raises the
    // failures that end the operation.
    bool DoRecalculate(const std::string& What, const std::string& RowIDs) override;

    // --- Range, model and circuit checks -----------------------------------
    // Loads the range file into RangeINI and decides whether the range can
    // serve the requirements; fills Range and the range fields of Work.
    // Never raises: a rejection or failure logs its reason and gives the
    // result reached (false before the range is found valid).
    // REQUIRES: CheckRequirements has run.
    bool IsValidRange(const std::string& RangeName);
    // The model checks of one record; leaves the model quantities in Work
    // and loads the data module's CoilCode, Fin, HO and RA. Filters that
    // fail raise (ending the range); everything after them is caught and
    // gives false. REQUIRES: IsValidRange accepted the model's range.
    bool IsValidModel(const TDryCModel& Model);
    // The duty window test of the model in Work (skipped by IsValidModel
    // while Work.Recalculating). Raises arithmetic and conversion failures.
    bool IsFeasibleModel();
    // Evaluates the circuiting that ResolveCircuits left in Work; true when
    // it is offered. Raises EAbortCircuit (this circuiting fails) and
    // EAbortModel (no further circuiting of the model); a failure of the
    // connection sizer passes on. Fills Motor.
    // REQUIRES: IsValidModel accepted Model.
    bool IsValidCircuit(const TDryCModel& Model);

    // --- Motor data and texts -------------------------------------------------
    // Fills MotorData for the model from Table ("MOTOR.DAT" of the product
    // folder). On failure logs it, zeroes the twelve table fields and
    // raises rtl::EInOutError "Motor not found".
    void ObtainMotorData(const TDryCModel& Model, dryc::TMotorData& MotorData, TLookup& Table);
    // "1" for a single-phase motor, else "E" for an EC motor, else the
    // record's speed code.
    static std::string GetSpeedText(const TDryCModel& Model, const dryc::TMotorData& MotorData);
    // The diameter in a connection size text ("2x 1 3/8\"" 1.375, "76,1 mm"
    // 76.1) formatted "%.4g"; "0" for a text that is no inch quantity.
    static std::string GetConnDiameter(const std::string& Size);
    // The first five characters of a fluid name: the fluid table's key.
    static std::string FluidCode(const std::string& FluidName);

    // The [tc_data] field Key of a model name of the range in hand ("" when
    // no range file is loaded).
    std::string GetModelField(const std::string& Key, const std::string& ModelName);
    // The part number of a model name under the range's rules, with the
    // circuiting suffix of Work.
    std::string BuildPartNumber(const std::string& ModelName);
    // The model file of a range: the product folder followed by the range
    // file's [Range] "Model File" (default: the range name + ".mod").
    // REQUIRES: RangeINI holds that range's file.
    std::string ModelFilePath(const std::string& RangeName);

    // Read access for tests and the row code.
    const dryc::TRequirementData& Requirements() const { return Required; }
    const dryc::TRangeData& RangeData() const { return Range; }
    const TWorkData& WorkData() const { return Work; }
    const dryc::TMotorData& MotorData() const { return Motor; }

protected:
    // Formats with the class library's formatting and logs at level 7.
    template <class... A>
    void LogDebug(std::string_view Pattern, const A&... Args) {
        Logfile->LogFmtLevel(7, Pattern, Args...);
    }

    // --- Result row, recalculation and duty adjustment (other files) ---
    // (TDryCSelectRow.cpp) Adds the result row of the circuiting in hand:
    // AddResultRow into ResultRow, the attributes, the notes, the automatic
    // duty adjustment when the parameter AutoRecalcDuty is 1 (setting
    // Work.Recalculating around DoRecalcDuty and clearing it on every
    // path), the tc_data element and a level-5 line with the row's XML.
    // Model is the loop's copy of the record: its model name is changed
    // for orientation and motor wiring here and stays changed for the
    // model's later circuitings. OriginalModel is the name the model file
    // holds (the row's originalmodel). Raises what fails; the row then
    // stays with the attributes set so far and the failure's message in
    // its errormessage attribute (so the ranking leaves it out).
    void AddResult(TDryCModel& Model, const std::string& OriginalModel);
    // (TDryCAutoDuty.cpp) The capacity of the unit of the row just added at
    // the required ambient, written as the "recalc" attributes of Row.
    // Restores Work on every path. True when it completes.
    // REQUIRES: the caller has set Work.Recalculating.
    bool DoRecalcDuty(const xml::XmlNode& Row);
    // (TDryCRecalc.cpp) The capacity iteration on Work: the unit's capacity
    // in Btu/hr at Work.AirOn; leaves the converged duty in Work.Duty.
    // Bounded; raises the LMTD routine's EAbortCircuit.
    long double CapacityIteration();

    // --- Steps shared by the model check, recalculation and adjustment ---
    // The air-side coefficient of a coil code for Work.FinTypeCode and
    // Work.FaceVelocity: the HO component gets FinTypeCode followed by the
    // code from its second character on; fills Work.HOBasic, HOFactor and
    // HO (with Range.MaterialFactor, Work.Fac07Appr and Work.HOUnitFactor)
    // and logs them at level 7. Raises the table's failures.
    void CalcAirSideHO(const std::string& CoilCodeText);

    // Steps 6 to 11 of CheckRequirements: the work record in calculation
    // units, the fluid, the air-on window and the completed duty triangle.
    void ConvertIntoWork();

    // --- Steps of the loop and the checks (TDryCSelectModel.cpp) ---
    // One range's model file: the file loop, circuit loop and handlers.
    // False when the selection limit ended the search.
    bool ProcessModelFile(const std::string& RangeName, int PartitionIndex, int PartitionCount,
                          int MaxSelections, int& Selections);
    // The circuit loop of one model (loop copy Model); raises EAbortRange
    // and EAbortSelection and what it does not handle.
    void ProcessCircuits(TDryCModel& Model, const std::string& OriginalModel, int MaxSelections,
                         int& Selections, bool& ModelHasRow, int& ModelsWithRow);
    // The checks of IsValidModel after its filters (inside its handler).
    bool CheckModel(const TDryCModel& Model);
    // The name of the first real of Model that the evaluation reads (the
    // duty, air volume, fan power, surfaces and factors, octave bands and
    // the price columns of the range) and that is no finite number; empty
    // when there is none.
    std::string NonFiniteReal(const TDryCModel& Model) const;
    // Coil code, air volume, face area and velocity, air-side coefficient,
    // coil surfaces and the TD factor of a model that passed the window.
    void CoilAndAirSide(const TDryCModel& Model);
    // The [Range] and [Performance] keys (TDryCSelectRange.cpp); raises a
    // Coils Per Unit below 1.
    void ReadRangeKeys();
    // The [Fluids], [Duties], [Materials] and [Extras] lists; false for a
    // rejection (logged); conversion failures raise.
    bool ReadRangeLists();
    // Noise of the model at the required distance and the noise window.
    bool PassesNoise(const TDryCModel& Model);
    // Steps 20 to 24 of the circuit evaluation (motor temperatures onward).
    bool FinishCircuit(const TDryCModel& Model);
    void CalcInternalVolume(const TDryCModel& Model);
    void WriteDumpRow(const TDryCModel& Model);
    // Logs a rejection at Level and gives false.
    bool Reject(int Level, const std::string& Message);
    // A rejection of the range check (level 3), kept as the range's shortfall.
    bool RejectRange(const std::string& Reason);

    // --- Steps of the row, the recalculation and the adjustment ---
    // (TDryCSelectRow.cpp) What AddResult writes into the row it added: the
    // model name changes, the attributes, notes, duty adjustment and tc_data.
    void CompleteResult(TDryCModel& Model, const std::string& OriginalModel);
    // The row's attributes in their writing order, and its motor attributes
    // (poles to controlvoltage).
    void WriteRowAttributes(TDryCModel& Model, const std::string& OriginalModel);
    void WriteMotorAttributes(const TDryCModel& Model);
    // Value converted by the converter from one unit into another, and the
    // same formatted with Pattern. Raise the converter's failures.
    long double ToUnit(long double Value, std::string_view FromUoM, std::string_view ToUoM);
    std::string UnitText(std::string_view Pattern, long double Value, std::string_view FromUoM,
                         std::string_view ToUoM);
    // (TDryCRecalc.cpp) Finds the record named ModelName (exact) in the
    // range's model file and runs the model check on it; false when no
    // record carries the name or the check fails. Raises read failures.
    bool CheckRowModel(const std::string& RangeName, const std::string& ModelName,
                       TDryCModel& Model);
    // The steps of one row: the preparation shared by "Capacity" and "Air
    // On", then each kind; each writes its "recalc" attributes into Row and
    // gives true, or raises the work routines' failures.
    void PrepareRecalcRow(const xml::XmlNode& Row, bool AirOn);
    bool RecalcCapacity(const xml::XmlNode& Row, const TDryCModel& Model);
    bool RecalcAirOn(const xml::XmlNode& Row);
    bool RecalcConnections(const xml::XmlNode& Row);
    // After the capacity iteration: completes the fluid temperatures that
    // are 0 and revises Work.Flow to the converged duty (logged at level 1).
    void ReviseFluidSide();
    // The "recalc" attributes of a capacity result Capacity (Btu/hr).
    void WriteCapacityAttributes(const xml::XmlNode& Row, long double Capacity);

    dryc::TRequirementData Required;          // the requirements after checking
    dryc::TRangeData Range;                   // the values of the range file in hand
    TWorkData Work;                           // the calculation state; Work.DataModule is DataModule
    std::unique_ptr<TLookup> FinMatlTable;    // "FinMatl.dat" of the product folder
    dryc::TMotorData Motor;                   // the motor of the circuiting in hand
    std::unique_ptr<TConnections> ConnTable;  // connection sizes of the circuit evaluation
    std::unique_ptr<TDryCDataModule> DataModule;  // the calculators (owned)

private:
    TDryCDecorations decorations_;  // the rows' part numbers, notes and tc_data
    // Why the last IsValidRange did not read its range in full (a rejection
    // or a failure, as logged); empty when every step ran. Range and Work
    // then hold values of an earlier range, which no recalculation may use.
    std::string rangeShortfall_;
};

}  // namespace zrv
