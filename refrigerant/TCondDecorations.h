// TCondDecorations: the condenser's variant of the row decorations.
//
// tc_data, note key texts and the tokens F1 F2 F3 O1 OEM1 as the dry
// cooler's (TModelCodeDecorations; fin material: the work record's). Fixed
// notes: "ApproxNoiseLevel" when the required noise distance in metres,
// rounded halves to even, is not 10; "R410AProvisional" for the refrigerant
// R410A; "R134aCircuiting" for R134a. Its own part number tokens P1 P2 R1
// X2 PK S1 S2; a model whose X2 removed a trailing " x 2" gets the prefix
// "2 x ".
#pragma once

#include "refrigerant/TCondRecords.h"
#include "refrigerant/TModelCodeDecorations.h"

namespace zrv {

class TCondDecorations : public TModelCodeDecorations {
public:
    // The records are the selector's own; they are read when a row is
    // decorated. REQUIRES: Owner and the records outlive the decorations.
    TCondDecorations(TProdSelect& Owner, const cond::TRequirementData& Required,
                     const cond::TRangeData& Range, const cond::TWorkData& Work)
        : TModelCodeDecorations(Owner), required_(Required), range_(Range), work_(Work) {}

protected:
    void AddFixedNotes(THashIniFile& Range, const xml::XmlNode& Row,
                       const TRowModel& Model) override;
    void ApplyPartToken(std::string_view Token, TPartNumber& Part) const override;
    void AfterPartTokens(TPartNumber& Part) const override;

private:
    const cond::TRequirementData& required_;  // the checked requirements
    const cond::TRangeData& range_;           // the range in hand
    const cond::TWorkData& work_;             // the selection's working values
};

}  // namespace zrv
