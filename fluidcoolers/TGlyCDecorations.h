// TGlyCDecorations: the glycol cooler's variant of the row decorations.
//
// No tc_data element. Fixed note: "WaterCarryOver" when the record's face
// velocity exceeds the range's [High Temp] "Carry Over Face Velocity"
// (default 2.7 m/s), whatever the temperatures. Note key texts by version:
// "1" "o<orientation> d<defrost>", "2" "any-new-format", any other none;
// masks match prefixes. Part number tokens D1 D2 D3 F1 F3 A1 @1 DH (as the
// air cooler's) and G1 ("/GLY" appended). An axial model's fan type text is
// "Axial-Free Air" when the range's axial rating is "Free", else
// "Axial-Ext Res", whatever fan type was required.
#pragma once

#include "fluidcoolers/TGlyCRecords.h"
#include "fluidcoolers/TWorkData.h"
#include "refrigerant/TRowDecorations.h"

namespace zrv {

class TGlyCDecorations : public TRowDecorations {
public:
    // The records are the selector's own; they are read when a row is
    // decorated. REQUIRES: Owner and the records outlive the decorations.
    TGlyCDecorations(TProdSelect& Owner, const glyc::TRequirementData& Required,
                     const glyc::TRangeData& Range, const TWorkData& Work)
        : TRowDecorations(Owner), required_(Required), range_(Range), work_(Work) {}

protected:
    std::span<const char* const> TcDataFields() const override;
    void AddFixedNotes(THashIniFile& Range, const xml::XmlNode& Row,
                       const TRowModel& Model) override;
    std::string NoteKeyText(std::string_view Version, const TRowModel& Model) const override;
    bool NoteMasksArePrefixes() const override { return true; }
    void ApplyPartToken(std::string_view Token, TPartNumber& Part) const override;
    std::string AxialFanPhrase() const override;

private:
    const glyc::TRequirementData& required_;  // the checked requirements
    const glyc::TRangeData& range_;           // the range in hand
    const TWorkData& work_;                   // the fin material in use
};

}  // namespace zrv
