/*
 * Uses the inherited look-up as a cursor: SetFinType sets the row key, and each getter sets only
 * the column key before reading. A fin type must therefore be set before the getters can give its
 * data. Failures are reported by SetFinType but become 0 in Column, so a getter's 0 can mean
 * either a stored zero or a failed read.
 */
#include "coilcalc/TFinData.h"

#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Text.h"

namespace zrv {

TFinData::TFinData(rtl::TComponent* owner) : TLUComponent(owner) { SetDataFile("fintype.dat"); }

void TFinData::SetFinType(const std::string& finType) {
    finType_ = rtl::UpperCase(finType);
    // finType_ is already replaced at this point, so FinType() returns the new text even when this
    // call raises.
    CheckLookup();  // a missing or bad table is reported as such
    try {
        Lookup().SetRowKey(finType_);
        Lookup().SetColumnKey("1");
        (void)Lookup().Value();
    } catch (const rtl::Exception&) {
        throw rtl::Exception(rtl::Format("Fin type \"%s\" not found in table \"%s\"", finType_,
                                         Lookup().DataFile()));
    }
}

TFinData::Extended TFinData::Column(int column) {
    try {
        CheckLookup();
        // The row key is not set here; it is the one SetFinType left in the look-up.
        Lookup().SetColumnKey(rtl::IntToStr(column));
        return Lookup().Value();
    } catch (const rtl::Exception&) {
        return 0;
    }
}

TFinData::Extended TFinData::TubePitch() { return Column(1); }
TFinData::Extended TFinData::RowPitch() { return Column(2); }

int TFinData::RowMultiple() {
    try {
        // Column handles its own failures; the outer try is for a rounding that raises.
        return static_cast<int>(rtl::Round(Column(3)));
    } catch (const rtl::Exception&) {
        return 0;
    }
}

TFinData::Extended TFinData::TubeOuterDia() { return Column(4); }
TFinData::Extended TFinData::TubeExpansion() { return Column(5); }
TFinData::Extended TFinData::TubeWallThickness() { return Column(6); }
TFinData::Extended TFinData::InnerGrooveFactor() { return Column(7); }
bool TFinData::HeatersOptional() { return Column(8) > 0; }
TFinData::Extended TFinData::HeaterHoleDia() { return Column(9); }
TFinData::Extended TFinData::HeatersPerRow() { return Column(10); }
TFinData::Extended TFinData::BendAllowance() { return Column(11); }

TFinData::Extended TFinData::DrycHOFactor() {
    // A failed read also arrives as 0 and so gives 0.001 too.
    const Extended factor = Column(12);
    return factor == 0 ? 0.001L : factor;
}

TFinData::Extended TFinData::TubeAllowance() { return Column(13); }

TFinData::Extended TFinData::TubesPerFoot() {
    const Extended pitch = TubePitch();
    // A pitch of 1.5 in gives 12 / 1.5 = 8 tubes per foot.
    return pitch > 0 ? rtl::Div(12, pitch) : 0;
}

TFinData::Extended TFinData::TubeInnerDia() {
    // The wall counts on both sides: 0.625 outer, 0.02 wall and 0.01 expansion give 0.595.
    return TubeOuterDia() - 2 * TubeWallThickness() + TubeExpansion();
}

TFinData::Extended TFinData::TubeExpandedDia() { return TubeOuterDia() + TubeExpansion(); }

}  // namespace zrv
