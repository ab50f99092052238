/*
 * Derives both table keys from the linked coil code at each Value call, so changes to the coil
 * need no notice here. The orientation matters only through the file name it sets.
 */
#include "coilcalc/TFOMF.h"

#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Format.h"

namespace zrv {

TFOMF::TFOMF(rtl::TComponent* owner) : TLUComponent(owner) {
    SetCircuits(1);
    SetOrientation("H");
}

void TFOMF::SetOrientation(const std::string& value) {
    const bool vertical = !value.empty() && (value[0] == 'V' || value[0] == 'v');
    orientation_.assign(1, vertical ? 'V' : 'H');
    // Replaces any name written to DataFile before, so a custom table must be named after the
    // orientation.
    SetDataFile("fomf" + orientation_ + ".dat");
}

TFOMF::Extended TFOMF::Value() {
    if (coilCode_ == nullptr) return 0;
    CheckLookup();
    // SetCircuits keeps the divisor at 1 or more; 24 tubes in 6 circuits give the key "4.00".
    tubeCircRow_ = rtl::Div(coilCode_->TubesHigh(), circuits_);
    TLookup& lookup = Lookup();
    lookup.SetRowMethod(lmLower);
    lookup.SetRowKey(rtl::Format("%d", coilCode_->RowsDeep()));
    lookup.SetColumnMethod(lmInterpolate);
    lookup.SetColumnKey(rtl::Format("%.2f", tubeCircRow_));
    return lookup.Value();
}

}  // namespace zrv
