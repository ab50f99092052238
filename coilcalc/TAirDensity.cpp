/*
 * Outside the constant standard case, a density takes two steps: WetBulb reads the table,
 * SpecificVolume applies the formulas, and Value inverts the volume. The fan position selects the
 * air state; draw-through also depends on the coil type and on whether a leaving temperature was
 * given. WetBulb rewrites both methods and both keys of the inherited look-up before reading, so
 * none carries over between calls.
 */
#include "coilcalc/TAirDensity.h"

#include <algorithm>

#include "coilcalc/MathFunctions.h"
#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/NumberText.h"

namespace zrv {

namespace {
constexpr long double kStandardDensity = 0.075L;  // lb/ft3
constexpr long double kPressure = 1013.25L;       // standard pressure, mbar
}  // namespace

TAirDensity::TAirDensity(rtl::TComponent* owner) : TLUComponent(owner) {
    SetDataFile("wetbulb.dat");
}

TAirDensity::Extended TAirDensity::WetBulb(Extended dryBulb) {
    CheckLookup();
    TLookup& lookup = Lookup();
    lookup.SetRowMethod(lmInterpolate);
    lookup.SetRowKey(rtl::FloatToStr(dryBulb));
    lookup.SetColumnMethod(lmMatch);
    lookup.SetColumnKey(coilType_ == ctCooling ? "C" : "H");
    return lookup.Value();
}

TAirDensity::Extended TAirDensity::SpecificVolume(Extended dryBulb, Extended wetBulb) {
    // Deg F to kelvin with an offset of 273.16: 68 F gives 36 / 1.8 + 273.16 = 293.16.
    const Extended tdb = rtl::Div(dryBulb - 32, 1.8L) + 273.16L;
    const Extended twb = rtl::Div(wetBulb - 32, 1.8L) + 273.16L;
    Extended e, a;  // saturation pressure at the wet bulb (mbar), psychrometer constant
    if (twb < 273.16L) {  // over ice
        e = Power(10, 10.5380997L - rtl::Div(2663.91L, twb));
        a = 5.94e-4L;
    } else {  // over water
        e = Power(10, 31.59051L - 8.2L * Log10(twb) + 0.0024804L * twb - rtl::Div(3142.31L, twb));
        a = 6.66e-4L;
    }
    // The vapour pressure is the saturation pressure less a term for the wet-bulb depression;
    // equal bulbs leave pv = e.
    const Extended pv = e - a * kPressure * (tdb - twb);
    return rtl::Checked(rtl::Div(tdb * 82.0567L, (kPressure - pv) * 28966 / kPressure) * 16.02L);
}

TAirDensity::Extended TAirDensity::DrawThroughHeatingIncrement() const {
    if (fluidOn_ <= 0)
        return airOffDryBulb_ != 0 ? (airOffDryBulb_ - airOnDryBulb_) * 0.025L : 0.5L;
    const int64_t d = rtl::Round(fluidOn_ - airOnDryBulb_);
    if (d < -999 || d > 90) return 2.1L;
    // Upper ends belong to their band, after rounding: fluid 140 on air 70 gives d = 70 and 1.35.
    if (d <= 30) return 0.5L;
    if (d <= 40) return 0.6L;
    if (d <= 50) return 0.85L;
    if (d <= 60) return 1.1L;
    if (d <= 70) return 1.35L;
    if (d <= 80) return 1.6L;
    return 1.85L;
}

TAirDensity::Extended TAirDensity::Value() {
    switch (airOption_) {
    case aoStandard:
        return kStandardDensity;
    case aoBlowThrough:
        return rtl::Div(1, SpecificVolume(airOnDryBulb_, WetBulb(airOnDryBulb_)));
    case aoDrawThrough:
        break;
    }
    if (coilType_ == ctHeating) {
        const Extended volume = SpecificVolume(airOnDryBulb_, WetBulb(airOnDryBulb_));
        // The increment is a volume, so it must be added before the reciprocal is taken.
        return rtl::Div(1, DrawThroughHeatingIncrement() + volume);
    }
    if (airOffDryBulb_ != 0)
        return rtl::Div(1, SpecificVolume(airOffDryBulb_, WetBulb(airOffDryBulb_)));
    // The leaving air is estimated from the entering air.
    const Extended t = airOnDryBulb_ - 15;
    // A wet bulb cannot exceed its dry bulb, hence the cap: entering air at 80 with wet bulb 78
    // gives t = 65 and w = min(65, 68) = 65.
    const Extended w = std::min(t, WetBulb(airOnDryBulb_) - 10);
    return rtl::Div(1, SpecificVolume(t, w));
}

}  // namespace zrv
