/*
 * Turns a fluid name, temperature and concentration into a table and its keys. The name and
 * temperature reach the lookup when set; the row key waits for the read, because it depends on the
 * property asked for.
 */
#include "coilcalc/TFluid.h"

#include <cmath>

#include "platform/rtl/NumberText.h"

namespace zrv {

void TFluid::SetFluidName(const std::string& name) {
    if (name == fluidName_) return;
    fluidName_ = name;
    SetDataFile(name + ".flu");
    Lookup().SetColumnMethod(lmInterpolate);
    Lookup().SetRowMethod(lmInterpolate);
}

void TFluid::SetOperatingTemperature(float value) {
    if (value == operatingTemperature_) return;
    operatingTemperature_ = value;
    Lookup().SetColumnKey(rtl::FormatFloat("0", value));
}

void TFluid::SetConcentration(float value) {
    if (value == concentration_) return;
    // NaN fails both range comparisons, so without its own test it would be stored.
    if (std::isnan(value) || value < 0.0f)
        concentration_ = 0.0f;
    else if (value > 100.0f)
        concentration_ = 100.0f;
    else
        concentration_ = value;
    rowKeysValid_ = false;
}

TFluid::Extended TFluid::Property(int block) {
    CheckLookup();
    if (!rowKeysValid_) {
        for (int i = 0; i < 5; ++i) {
            // Block 1 at 30 percent gives 30 + 1000 * 2, key "2030".
            const Extended key = static_cast<Extended>(concentration_) + 1000 * (i + 1);
            rowKeys_[i] = rtl::FormatFloat("0", key);
        }
        rowKeysValid_ = true;
    }
    Lookup().SetRowKey(rowKeys_[block]);
    return Lookup().Value();
}

}  // namespace zrv
