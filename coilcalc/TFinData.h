// TFinData: the geometry of one fin type, read from the fin type table
// ("fintype.dat" in the data folder). Row keys are fin types; the column
// keys "1" to "13" hold, in order: tube pitch (in), row pitch (in), row
// multiple, tube outer diameter (in), tube expansion (in), tube wall
// thickness (in), inner groove factor, heaters optional (> 0), heater hole
// diameter (in), heaters per row, bend allowance (ft), dry cooler HO factor,
// tube allowance (in). Both look-ups match exactly.
//
// Every getter reads the table afresh; a getter never raises: any failure
// (no table, an unknown fin type, an unreadable cell) gives 0.
#pragma once

#include <string>

#include "coilcalc/TLUComponent.h"

namespace zrv {

class TFinData : public TLUComponent {
public:
    using Extended = long double;

    // DataFile "fintype.dat".
    explicit TFinData(rtl::TComponent* owner = nullptr);
    const char* ClassName() const override { return "TFinData"; }

    const std::string& FinType() const { return finType_; }
    // Stores the text upper-cased, then CheckLookup (its ELookupError passes
    // on) and a test read of the type's first column; when that read fails,
    // raises rtl::Exception "Fin type "%s" not found in table "%s"" (fin
    // type, the table's full file name). Runs again for an unchanged type.
    void SetFinType(const std::string& finType);

    Extended TubePitch();
    Extended RowPitch();
    int RowMultiple();            // column 3, rounded halves to even
    Extended TubesPerFoot();      // 12 / TubePitch, 0 without a pitch
    Extended TubeOuterDia();
    Extended TubeInnerDia();      // outer - 2 x wall + expansion
    Extended TubeWallThickness();
    Extended TubeExpansion();
    Extended TubeExpandedDia();   // outer + expansion
    Extended InnerGrooveFactor();
    Extended BendAllowance();
    Extended HeaterHoleDia();
    bool HeatersOptional();       // column 8 above 0
    Extended HeatersPerRow();
    Extended DrycHOFactor();      // a value of exactly 0 gives 0.001
    Extended TubeAllowance();

private:
    // The fin type's value in one column, 0 on any failure.
    Extended Column(int column);

    std::string finType_;  // fin type, upper case
};

}  // namespace zrv
