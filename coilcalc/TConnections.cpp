#include "coilcalc/TConnections.h"

#include <limits>

#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Format.h"

namespace zrv {

namespace {
constexpr int kDesignLimit = 8;  // most sections a coil's flow is split over
const char* const kColumns[] = {"B", "F", "S"};  // by TConnectionType
}  // namespace

TConnections::TConnections(rtl::TComponent* owner) : TLUComponent(owner) {
    SetDataFile("conns.dat");
}

int TConnections::Sections() {
    Calculate();
    return sections_;
}

TConnections::Extended TConnections::Size() {
    Calculate();
    return size_;
}

bool TConnections::TrySize(Extended diameter) {
    try {
        TLookup& lookup = Lookup();
        lookup.SetRowMethod(lmHigher);
        lookup.SetRowKey(rtl::Format("%.3f", diameter));
        lookup.SetColumnMethod(lmMatch);
        // A type outside the enumeration names no column (an empty key reads 0).
        const int type = static_cast<int>(connectionType_);
        lookup.SetColumnKey(type >= 0 && type < 3 ? kColumns[type] : "");
        size_ = lookup.Value();
        return size_ > 0;
    } catch (const rtl::Exception&) {
        return false;  // no size at this count: the caller tries one more section
    }
}

void TConnections::Calculate() {
    if (flowRate_ == 0 || sections_ == 0) return;
    CheckLookup();
    do {
        const Extended diameter = rtl::Sqrt(rtl::Div(rtl::Div(flowRate_, 10), sections_));
        if (TrySize(diameter)) return;
        if (sections_ < std::numeric_limits<int>::max()) ++sections_;
    } while (sections_ < kDesignLimit + 1);
    throw EConnectionError(
        rtl::Format("More than the design limit of %d sections would be required", kDesignLimit));
}

}  // namespace zrv
