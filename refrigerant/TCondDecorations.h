// TCondDecorations: the condenser's variant of the row decorations.
//
// tc_data: the fields unit, fin_type, coil_rows, orientation, fanset and
// motor_wiring. Fixed notes: "ApproxNoiseLevel" when the required noise
// distance in metres, rounded halves to even, is not 10; "R410AProvisional"
// for the refrigerant R410A; "R134aCircuiting" for R134a. Note key texts by
// version: "1" "m<model>", "2" "any-new-format"; a mask must match the
// whole key text. Part number tokens F1 F2 F3 P1 P2 R1 X2 O1 PK S1 S2 OEM1;
// a model whose X2 removed a trailing " x 2" gets the prefix "2 x ".
#pragma once

#include "refrigerant/TCondRecords.h"
#include "refrigerant/TRowDecorations.h"

namespace zrv {

class TCondDecorations : public TRowDecorations {
public:
    // The records are the selector's own; they are read when a row is
    // decorated. REQUIRES: Owner and the records outlive the decorations.
    TCondDecorations(TProdSelect& Owner, const cond::TRequirementData& Required,
                     const cond::TRangeData& Range, const cond::TWorkData& Work)
        : TRowDecorations(Owner), required_(Required), range_(Range), work_(Work) {}

protected:
    std::span<const char* const> TcDataFields() const override;
    void AddFixedNotes(THashIniFile& Range, const xml::XmlNode& Row,
                       const TRowModel& Model) override;
    std::string NoteKeyText(std::string_view Version, const TRowModel& Model) const override;
    bool NoteMasksArePrefixes() const override { return false; }
    void ApplyPartToken(std::string_view Token, TPartNumber& Part) const override;
    void AfterPartTokens(TPartNumber& Part) const override;

private:
    const cond::TRequirementData& required_;  // the checked requirements
    const cond::TRangeData& range_;           // the range in hand
    const cond::TWorkData& work_;             // the selection's working values
};

}  // namespace zrv
