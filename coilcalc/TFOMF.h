// TFOMF: the circuit factor of a coil, looked up by its rows deep and its
// tubes per circuit in one row.
//
// Tables "fomfH.dat" and "fomfV.dat" by orientation (or any name written to
// DataFile). Row keys: rows deep (numeric; the largest listed count not
// above the coil's is taken); column keys: tubes per circuit per row
// (numeric, interpolated).
#pragma once

#include <string>

#include "coilcalc/TCoilCode.h"
#include "coilcalc/TLUComponent.h"

namespace zrv {

class TFOMF : public TLUComponent {
public:
    using Extended = long double;

    // Circuits 1, Orientation "H" (which names the table "fomfH.dat").
    explicit TFOMF(rtl::TComponent* owner = nullptr);
    const char* ClassName() const override { return "TFOMF"; }

    // The coil; not owned, must outlive its use here.
    TCoilCode* CoilCode() const { return coilCode_; }
    void SetCoilCode(TCoilCode* coilCode) { coilCode_ = coilCode; }

    // Circuits of the coil; a value of 0 or less is stored as 1.
    int Circuits() const { return circuits_; }
    void SetCircuits(int value) { circuits_ = value <= 0 ? 1 : value; }

    // Keeps the first character upper-cased, "V" or else "H", and names the
    // table "fomf" + letter + ".dat".
    const std::string& Orientation() const { return orientation_; }
    void SetOrientation(const std::string& value);

    // Tubes high / Circuits as last computed by Value.
    Extended TubeCircRow() const { return tubeCircRow_; }

    // 0 without a linked coil code. Otherwise CheckLookup (ELookupError for
    // a missing or invalid table), then the row of the coil's rows deep
    // (next lower) at the column of the tubes per circuit per row formatted
    // "%.2f" (interpolated). Look-up failures pass to the caller.
    Extended Value();

private:
    TCoilCode* coilCode_ = nullptr;  // the coil, not owned
    int circuits_ = 1;               // circuits of the coil, 1 or more
    std::string orientation_;        // "H" or "V"
    Extended tubeCircRow_ = 0;       // tubes per circuit in one row
};

}  // namespace zrv
