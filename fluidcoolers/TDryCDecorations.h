// TDryCDecorations: the dry cooler's variant of the row decorations.
//
// tc_data: the fields unit, fin_type, coil_rows, orientation, fanset and
// motor_wiring. Fixed note: "ApproxNoiseLevel" when the noise distance of
// the work record in metres, rounded halves to even, is not 10. Note key
// texts by version: "1" "m<model>", "2" "any-new-format"; a mask must match
// the whole key text. Part number tokens F1 F2 F3 P1 P2 O1 PK S1 OIL1 OEM1
// (P1, P2 and S1 only at the end of the name, case ignored); after the
// clean-up the circuiting suffix " [coils x sections x circuits; size units
// type]" from the work record (the coils only with more than one coil per
// unit); a suffix that cannot be formatted is left off.
#pragma once

#include "fluidcoolers/TDryCRecords.h"
#include "fluidcoolers/TWorkData.h"
#include "refrigerant/TRowDecorations.h"

namespace zrv {

class TDryCDecorations : public TRowDecorations {
public:
    // The records are the selector's own; they are read when a row is
    // decorated. REQUIRES: Owner and the records outlive the decorations.
    TDryCDecorations(TProdSelect& Owner, const dryc::TRequirementData& Required,
                     const dryc::TRangeData& Range, const TWorkData& Work)
        : TRowDecorations(Owner), required_(Required), range_(Range), work_(Work) {}

protected:
    std::span<const char* const> TcDataFields() const override;
    void AddFixedNotes(THashIniFile& Range, const xml::XmlNode& Row,
                       const TRowModel& Model) override;
    std::string NoteKeyText(std::string_view Version, const TRowModel& Model) const override;
    bool NoteMasksArePrefixes() const override { return false; }
    void ApplyPartToken(std::string_view Token, TPartNumber& Part) const override;
    void AfterPartCleanUp(TPartNumber& Part) const override;

private:
    const dryc::TRequirementData& required_;  // the checked requirements
    const dryc::TRangeData& range_;           // the range in hand
    const TWorkData& work_;                   // the circuiting in hand
};

}  // namespace zrv
