#include "coilcalc/THO.h"

#include "platform/rtl/NumberText.h"
#include "platform/rtl/Text.h"

namespace zrv {

void THO::SetCoilCode(const std::string& code) {
    coilCode_ = rtl::UpperCase(code);
    if (coilCode_.size() < 9) coilCode_.resize(9, ' ');
    SetDataFile(coilCode_.substr(0, 1) + ".ho");
}

THO::Extended THO::HO() {
    CheckLookup();
    std::string code = coilCode_;  // empty until a code is written
    if (code.size() < 9) code.resize(9, ' ');
    // Coils of more than eight rows use the eight-row data.
    std::string rows = code.substr(5, 2);
    if (rtl::CompareStr(rows, "08") > 0) rows = "08";
    Lookup().SetRowMethod(lmMatch);
    Lookup().SetRowKey(code.substr(7, 2) + rows);
    Lookup().SetColumnMethod(lmInterpolate);
    Lookup().SetColumnKey(rtl::FloatToStr(faceVelocity_));
    return Lookup().Value();
}

}  // namespace zrv
