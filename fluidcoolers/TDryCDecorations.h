// TDryCDecorations: the dry cooler's variant of the row decorations.
//
// tc_data, note key texts and the tokens F1 F2 F3 O1 OEM1 as the
// condenser's (TModelCodeDecorations; fin material: the requirement
// FinMatl). Fixed note: "ApproxNoiseLevel" when the noise distance of the
// work record in metres, rounded halves to even, is not 10. Its own part
// number tokens P1 P2 PK S1 OIL1 (P1, P2 and S1 only at the end of the
// name, case ignored; the condenser's P1, P2, PK and S1 differ); after the
// clean-up the circuiting suffix " [coils x sections x circuits; size units
// type]" from the work record (the coils only with more than one coil per
// unit); a suffix that cannot be formatted is left off.
#pragma once

#include "fluidcoolers/TDryCRecords.h"
#include "fluidcoolers/TWorkData.h"
#include "refrigerant/TModelCodeDecorations.h"

namespace zrv {

class TDryCDecorations : public TModelCodeDecorations {
public:
    // The records are the selector's own; they are read when a row is
    // decorated. REQUIRES: Owner and the records outlive the decorations.
    TDryCDecorations(TProdSelect& Owner, const dryc::TRequirementData& Required,
                     const dryc::TRangeData& Range, const TWorkData& Work)
        : TModelCodeDecorations(Owner), required_(Required), range_(Range), work_(Work) {}

protected:
    void AddFixedNotes(THashIniFile& Range, const xml::XmlNode& Row,
                       const TRowModel& Model) override;
    void ApplyPartToken(std::string_view Token, TPartNumber& Part) const override;
    void AfterPartCleanUp(TPartNumber& Part) const override;

private:
    const dryc::TRequirementData& required_;  // the checked requirements
    const dryc::TRangeData& range_;           // the range in hand
    const TWorkData& work_;                   // the circuiting in hand
};

}  // namespace zrv
