// TGlyCSelect: the selector of the selector word "glyc". It chooses glycol
// coolers: unit air coolers whose coil carries a glycol solution or water,
// which is warmed as it cools the air. The catalogue is the air coolers'
// (range files, 327-byte model records, "MOTOR.DAT", "FinMatl.dat" of the
// product folder "COOL", whatever product type the host named); the fluid,
// fin, air-side, circuit factor, wet-bulb and connection tables come from
// the data folder.
//
// A selection: CheckRequirements reads, defaults and writes back the
// requirements and converts them into the work record's units (Btu/hr,
// deg F, UK gal/min, ft of head); DoSelection then walks the range list:
// IsValidRange accepts a range, IsValidModel (with its duty window
// IsFeasibleModel) a model record, and for each candidate circuiting
// IsValidCircuit runs the tube-side and air-side calculations and solves
// the air-on temperature at which the circuiting gives the required duty.
// Each valid circuiting becomes one result row. Rows are only sorted.
//
// Messages go to the selector's log at the level their step gives (1 flow
// and values, 3 range decisions, 5 rejections, 7 details, 9 file names).
// Rejections only log; a failure that ends a circuiting, model or range is
// logged by the loop, which goes on with the next one.
//
// The code lives by concern in TGlyCSelect.cpp (members, requirements,
// motor data), TGlyCSelectRange.cpp (the range check),
// TGlyCSelectModel.cpp (model and circuit checks) and TGlyCSelectRow.cpp
// (the selection loop and the result row).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "coilcalc/TConnections.h"
#include "coilcalc/TDryCDataModule.h"
#include "coilcalc/TLookup.h"
#include "fluidcoolers/TGlyCDecorations.h"
#include "fluidcoolers/TGlyCRecords.h"
#include "fluidcoolers/TWorkData.h"
#include "refrigerant/TCoolModel.h"
#include "selector/TProdSelect.h"

namespace zrv {

class TGlyCSelect : public TProdSelect {
public:
    // The inherited construction, then the data module, the fin material
    // table and the connection sizer (none loaded).
    TGlyCSelect();
    // Frees the connection sizer, the fin material table and the data
    // module, in that order, then the inherited members.
    ~TGlyCSelect() override;

    // The data folder followed by "COOL/": the air coolers' catalogue.
    std::string GetProductDataPath() override;
    void PrepareSelection() override;
    // Walks the range list; true whenever it returns.
    bool DoSelection() override;
    // Sorts the rows by the parameter SortKeys (the inherited operation).
    void FinishSelection() override;
    // Reads every glycol cooler requirement (defaults for empty or
    // unreadable texts), writes it back and logs it, converts into Work and
    // completes the fluid state. Sets the process-wide decimal separator to
    // a point and leaves it so. Raises for a unit the converter does not
    // know, a fluid table that cannot be opened, "0 fpi" (EZeroDivide) and
    // requirements that leave the fluid state undetermined.
    void CheckRequirements() override;

    // Loads the range file and decides whether the range can serve; fills
    // Range and the range's fields of Work. Never raises. REQUIRES:
    // CheckRequirements has run.
    bool IsValidRange(const std::string& RangeName);
    // Filters one model record and prepares its air side, standard circuit
    // count and price in Work. Never raises. REQUIRES: IsValidRange
    // accepted the range in hand.
    bool IsValidModel(const TCoolModel& Model);
    // The name of the first real of Model that the glycol evaluation reads
    // (the duty of the range, air volume, face velocity, air throw, surface,
    // the heaters of the defrost option and the price slots of the range)
    // and that is no finite number; empty when there is none.
    std::string NonFiniteReal(const TCoolModel& Model) const;
    // The duty pre-check of the model IsValidModel has in hand.
    bool IsFeasibleModel();
    // Checks the circuiting that ResolveCircuits has just put into Work.
    // False rejects it quietly; raises EAbortCircuit (this circuiting
    // fails) or EAbortModel (no further circuiting is worth trying); a
    // standard connection text the converter cannot read and a connection
    // sizing beyond the table's section limit raise their own failure.
    // REQUIRES: IsValidModel accepted Model.
    bool IsValidCircuit(const TCoolModel& Model);
    // Fills MotorData for the model from the table ("MOTOR.DAT" of the
    // product folder); on failure zeroes the motor's values and raises
    // rtl::EInOutError "Motor not found".
    void ObtainMotorData(const TCoolModel& Model, glyc::TMotorData& MotorData, TLookup& Table);
    // The first five characters of a fluid name (all of a shorter one).
    static std::string FluidCode(std::string_view FluidName);

    // The decorations of the glycol cooler's rows; valid as long as the selector.
    TGlyCDecorations& Decorations() { return decorations_; }

protected:
    // Requirement steps after the reading: Work in calculation units, the
    // fluid, the air-on window and the completed fluid state.
    void ConvertIntoWork();
    // Range check steps (TGlyCSelectRange.cpp).
    bool CheckRangeOptions();
    bool CheckAxialFans();
    void ReadFinMaterialFactor();
    void SetRangeWorkFields();
    // The air side of an accepted model; AirVolume is the check's copy of
    // the record's air volume (m3/s, axial factor applied).
    void PrepareAirSide(const TCoolModel& Model, long double AirVolume);
    // Circuit check steps (TGlyCSelectModel.cpp).
    void SizeConnection(const TCoolModel& Model);
    void CalcInternalVolume(const TCoolModel& Model);
    // Selection loop and row (TGlyCSelectRow.cpp).
    int SelectFromModelFile(const std::string& RangeName, const std::string& ModelFile);
    bool TryCircuitings(const TCoolModel& Model);
    void WriteResultRow(const TCoolModel& Model);
    // Logs a rejection at Level and returns false.
    bool Reject(int Level, const std::string& Message);
    // "(%d c of %g t)" of the circuiting in hand, after the model name.
    std::string CircuitText(const TCoolModel& Model) const;

    glyc::TRequirementData Required;  // the requirements after checking
    glyc::TRangeData Range;           // the values of the range file in hand
    TWorkData Work;                   // the fluid-cooler work record
    std::unique_ptr<TLookup> FinMatlTable;          // "FinMatl.dat" of the product folder
    glyc::TMotorData Motor;                          // the motor of the model in hand
    std::unique_ptr<TConnections> ConnectionTable;  // "CONNS.DAT" of the data folder

private:
    std::unique_ptr<TDryCDataModule> dataModule_;  // Work.DataModule, owned here
    TGlyCDecorations decorations_;                 // the rows' notes, part numbers, fan texts
    bool modelHasRow_ = false;  // the model in hand has given a row (counted also when its range fails)
};

}  // namespace zrv
