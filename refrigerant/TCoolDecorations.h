// TCoolDecorations: the air cooler's variant of the row decorations.
//
// tc_data: the field fin_type. Fixed notes: "WaterCarryOver" when the face
// velocity exceeds the range's [High Temp] "Carry Over Face Velocity"
// (default 2.7 m/s) and the estimated air off is above -1 °C, then
// "R134aCircuiting" for the refrigerant R134a. Note key texts by version:
// "1" "o<orientation> d<defrost>", "2" "m<model>", "3" "d<defrost>
// m<model>", "4" "any-new-format"; masks match prefixes. Part number tokens
// D1 D2 D3 D4 F1 F3 P1 A1 @1 DH R1.
#pragma once

#include "refrigerant/TCoolRecords.h"
#include "refrigerant/TRowDecorations.h"

namespace zrv {

class TCoolDecorations : public TRowDecorations {
public:
    // The records are the selector's own; they are read when a row is
    // decorated. REQUIRES: Owner and the records outlive the decorations.
    TCoolDecorations(TProdSelect& Owner, const cool::TRequirementData& Required,
                     const cool::TRangeData& Range, const cool::TWorkData& Work)
        : TRowDecorations(Owner), required_(Required), range_(Range), work_(Work) {}

    // The values that the air-cooler family's part number tokens use.
    struct TPartValues {
        int DefrostOption = 0;          // 0: no defrost
        std::string_view DefrostCode;   // code of the defrost option
        std::string_view FinMaterial;   // effective fin material
        bool RefrigerantSuffix = false; // R1 names the refrigerant
        std::string_view Refrigerant;
    };
    // Applies one token by the air cooler's table; other tokens change
    // nothing. The glycol cooler's variant calls it for the tokens it
    // shares with the air cooler.
    static void ApplyAirCoolerToken(std::string_view Token, const TPartValues& Values,
                                    TPartNumber& Part);

protected:
    std::span<const char* const> TcDataFields() const override;
    void AddFixedNotes(THashIniFile& Range, const xml::XmlNode& Row,
                       const TRowModel& Model) override;
    std::string NoteKeyText(std::string_view Version, const TRowModel& Model) const override;
    bool NoteMasksArePrefixes() const override { return true; }
    void ApplyPartToken(std::string_view Token, TPartNumber& Part) const override;
    std::string AxialFanPhrase() const override;

private:
    const cool::TRequirementData& required_;  // the checked requirements
    const cool::TRangeData& range_;           // the range in hand
    const cool::TWorkData& work_;             // the selection's working values
};

}  // namespace zrv
