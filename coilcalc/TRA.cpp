/*
 * Computes a coil's external surface per square foot of face and row, and its ratio to the
 * internal surface. A and R both check the linked fin data, then run ComputeA, which leaves its
 * intermediate results in members; R also sets the internal surface. Info runs both and prints
 * those members, so they reflect the last computation, not later setter calls.
 */
#include "coilcalc/TRA.h"

#include <numbers>

#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

namespace zrv {

namespace {
constexpr long double kPi = std::numbers::pi_v<long double>;
}

void TRA::CheckFinData() {
    // The null test comes first because the pitch test reads through the pointer. The pitch is
    // later a divisor in ComputeA and R.
    if (finData_ == nullptr)
        throw rtl::Exception(
            rtl::Format("%s has not been linked to a TFinData component", Name()));
    if (finData_->TubePitch() == 0)
        throw rtl::Exception(rtl::Format("%s is not a valid fin type", finData_->FinType()));
}

TRA::Extended TRA::ComputeA() {
    TFinData& fin = *finData_;
    tubesPerFoot_ = rtl::Div(12, fin.TubePitch());
    finsPerFoot_ = rtl::Div(304.8L, finSpacingMM_);
    // Three rows with a row multiple of 2 leave 1 extra row, so the factor is 4 / 3. With no rows
    // the remainder is 0 and the factor 1, so nothing is divided by rows_.
    extraRows_ = static_cast<int>(rtl::IntMod(rows_, fin.RowMultiple()));
    rowFactor_ = extraRows_ != 0 ? rtl::Div(rows_ + extraRows_, rows_) : 1;
    const Extended expanded = fin.TubeExpandedDia();
    tubeHoleArea_ = rtl::Checked((expanded / 2) * (expanded / 2) * kPi * tubesPerFoot_);
    if (heaterHoles_) {
        const Extended heater = fin.HeaterHoleDia();
        heaterHoleArea_ = rtl::Checked((heater / 2) * (heater / 2) * kPi * tubesPerFoot_ *
                                       fin.HeatersPerRow());
    } else {
        heaterHoleArea_ = 0;
    }
    // One row's fin strip a foot high, less its holes, counts on both faces, so both hole areas
    // must be set before this.
    finSurface_ = rtl::Checked((fin.RowPitch() * 12 - tubeHoleArea_ - heaterHoleArea_) * 2 *
                               rowFactor_ * finsPerFoot_);
    tubeSurface_ = rtl::Checked(expanded * kPi * 12 * tubesPerFoot_);
    return rtl::Checked((finSurface_ + tubeSurface_) / 144);
}

TRA::Extended TRA::A() {
    CheckFinData();
    try {
        return ComputeA();
    } catch (const rtl::EMathError&) {
        return 0;
    } catch (const rtl::EIntError&) {
        return 0;
    }
}

TRA::Extended TRA::R() {
    CheckFinData();
    try {
        // A local value, since ComputeA has not yet refreshed tubesPerFoot_ at this point.
        const Extended tubesPerFoot = rtl::Div(12, finData_->TubePitch());
        internalSurface_ = rtl::Checked(finData_->TubeInnerDia() * kPi * 12 * tubesPerFoot);
        const Extended a = ComputeA();
        return rtl::Div(rtl::Checked(rtl::Div(a, internalSurface_) * 144),
                        finData_->InnerGrooveFactor());
    } catch (const rtl::EMathError&) {
        return 0;
    } catch (const rtl::EIntError&) {
        return 0;
    }
}

std::string TRA::Info() {
    const Extended a = A();
    // Only R sets internalSurface_. A has already thrown if finData_ is null, so the dereference
    // below holds.
    const Extended r = R();
    TFinData& fin = *finData_;
    const Extended heaters = heaterHoles_ ? fin.HeatersPerRow() * tubesPerFoot_ : 0;
    return rtl::Format("A: %.4g; R: %.4g", a, r) +
           rtl::Format("\nTubes per foot: %.2f; Fins per foot: %.2f", tubesPerFoot_,
                       finsPerFoot_) +
           rtl::Format("\nRows: %d + %d; Factor: %.2f", rows_, extraRows_, rowFactor_) +
           rtl::Format("\nTube holes: %.2f @ %.3f dia = %.2f in\xB2", tubesPerFoot_,
                       fin.TubeExpandedDia(), tubeHoleArea_) +
           rtl::Format("\nHeater holes: %.2f @ %.3f dia = %.2f in\xB2", heaters,
                       fin.HeaterHoleDia(), heaterHoleArea_) +
           rtl::Format("\nFin Surface: %.4f ft\xB2", finSurface_) +
           rtl::Format("\nTube Surface: %.4f ft\xB2", tubeSurface_) +
           rtl::Format("\nInternal Surface: %.4f ft\xB2", internalSurface_);
}

}  // namespace zrv
