// TCoolSelect: the selector of the selector word "cool". It chooses air
// coolers (refrigerant evaporators) from the catalogue of the product data
// folder: per range a range file (".rng"), a model file of 327-byte records
// (TCoolModel) and the tables "MOTOR.DAT", "FinMatl.dat" and the correction
// and duty-factor tables that the range file names; "Refrig.dat" of the data
// folder gives the refrigerants' glide and charge factors.
//
// A selection: CheckRequirements reads, defaults and writes back the
// requirements (defaults may come from the [Defaults] of the range file
// that RangeNameFilter names), GlideCalculations corrects the required TD
// and evaporating temperature for the refrigerant's glide, then every range
// that IsValidRange accepts has each of its models evaluated by
// IsValidModel: filters, the capacity chain, the actual TD (re-reading the
// correction factor until it is stable), the motor's air temperature
// limits and the price. Each selected model becomes one result row.
//
// Every message goes to the selector's log at the level its step gives (1
// flow and values, 3 range decisions, 5 model rejections, 7 details, 9 file
// names and name filters). Rejections only log; failures that end the
// selection are raised (the base selector's Select reports them).
//
// The code lives by concern in TCoolSelect.cpp (members, requirements,
// glide), TCoolSelectRange.cpp (the range check), TCoolSelectModel.cpp
// (selection loop, model evaluation, motor data) and TCoolSelectRow.cpp
// (the result row).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "coilcalc/TLookup.h"
#include "refrigerant/TCoolDecorations.h"
#include "refrigerant/TCoolModel.h"
#include "refrigerant/TCoolRecords.h"
#include "selector/TProdSelect.h"

namespace zrv {

class TCoolSelect : public TProdSelect {
public:
    // The inherited construction, then the five tables (not loaded).
    TCoolSelect();
    ~TCoolSelect() override;

    // Reads every air cooler requirement, applies its default when empty
    // (or, for numbers, unreadable), writes the effective value back and
    // logs it; fills Required and the air off estimate. Sets the
    // process-wide decimal separator to a point and leaves it so. Raises
    // the converter's errors (and EZeroDivide for "0 fpi").
    void CheckRequirements() override;
    // GlideCalculations, then each range of RangeList. True whenever it
    // returns; raises when "Refrig.dat" or "FinMatl.dat" cannot be read.
    bool DoSelection() override;
    // Sorts the rows by the parameter SortKeys (the inherited operation).
    void FinishSelection() override;

    // The [Defaults] of the range file RangeName (product data folder) into
    // Required; nothing when no such file exists or the name would leave
    // the folder. Failures while reading are swallowed.
    void LoadRequirementDefaults(const std::string& RangeName);
    // Glide of the refrigerant at the required evaporating temperature and
    // the dew, mid and bubble point values of Work. REQUIRES:
    // CheckRequirements has run. Raises when "Refrig.dat" cannot be read or
    // a unit cannot be converted.
    void GlideCalculations();
    // Loads the range file and decides whether the range can serve the
    // requirements; fills Range and the range's values of Work. Never
    // raises: a rejection or failure logs its reason and gives false.
    // REQUIRES: CheckRequirements and GlideCalculations have run.
    bool IsValidRange(const std::string& RangeName);
    // Evaluates one model of the range in hand; true when it was selected
    // and its row written. REQUIRES: IsValidRange accepted the range and
    // Work's per-model values were reset (DoSelection does both).
    bool IsValidModel(const TCoolModel& Model);
    // Fills Motor for the model from the motor table; on failure zeroes the
    // motor's values and raises rtl::EInOutError "Motor not found".
    void ObtainMotorData(const TCoolModel& Model, cool::TMotorData& Motor, TLookup& Table);

    // The decorations of the air cooler's rows (part numbers, notes, tc_data).
    TCoolDecorations& Decorations() { return decorations_; }

protected:
    // One evaluation of a model (IsValidModel repeats it while the
    // correction factor is recalculated).
    enum class Outcome { Rejected, Selected, Retry };
    Outcome EvaluateModel(const TCoolModel& Model);
    // Steps of the evaluation that the tolerance loop re-runs.
    bool PassesFilters(const TCoolModel& Model);
    std::optional<double> CapacityAtRequirements(const TCoolModel& Model, TCoolModel& Copy);
    // The name of the first real of the record that this evaluation and its
    // row read (the duty and price slots of the range, the air and coil
    // data, the face area of axial models, the heaters of the defrost
    // option) and that is no finite number; empty when there is none.
    std::string NonFiniteReal(const TCoolModel& Model) const;
    Outcome RecalculateCorrectionFactor(const TCoolModel& Model);
    bool FinishSelected(const TCoolModel& Model, TCoolModel& Copy);
    // Range check steps.
    bool CheckRefrigerant();
    bool CheckOptions();
    bool CheckAxialFans();
    void CatalogueValues();
    bool ReadCorrectionFactor();
    bool ReadDutyFactor();
    void ReadRangeFactors();
    // Writes the result row of a selected model (the working copy).
    void WriteResultRow(const TCoolModel& Copy);
    void WriteRowAttributes(const TCoolModel& Copy);
    double RefrigerantCharge(const TCoolModel& Copy);
    // Logs a rejection at Level and returns false.
    bool Reject(int Level, const std::string& Message);

    cool::TRequirementData Required;  // the requirements after checking
    cool::TRangeData Range;           // the values of the range file in hand
    cool::TWorkData Work;             // per-selection and per-model working values
    cool::TMotorData Motor;           // the motor of the model in hand
    std::unique_ptr<TLookup> RefrigTable;      // "Refrig.dat": glide and charge factor
    std::unique_ptr<TLookup> CorrectionTable;  // the range's temperature correction factors
    std::unique_ptr<TLookup> DutyFactorTable;  // the range's duty factors (when not a number)
    std::unique_ptr<TLookup> FinMatlTable;     // "FinMatl.dat": fin material factors
    std::unique_ptr<TLookup> MotorTable;       // "MOTOR.DAT": motor data by motor key

private:
    TCoolDecorations decorations_;  // the rows' part numbers, notes and tc_data
};

}  // namespace zrv
