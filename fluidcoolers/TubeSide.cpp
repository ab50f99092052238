/*
 * Computes the tube-side figures of one circuiting, each from the work record and the data
 * module's fluid and fin data. The functions return their results without storing them, so the
 * caller must write each one back before the next call. Velocity comes first, then the Reynolds
 * number, which both the coefficient and the pressure drop read; U needs HI and HO in place. A
 * circuiting outside the limits ends in EAbortCircuit, which the selection loop answers by trying
 * the next.
 */
#include "fluidcoolers/TubeSide.h"

#include <limits>

#include "coilcalc/MathFunctions.h"
#include "fluidcoolers/AbortExceptions.h"
#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

namespace zrv {

using Extended = long double;

namespace {

constexpr Extended kPi = 3.141592653589793238462643383279502884L;
constexpr Extended kGallonCubicFeet = 0.16054L;  // one UK gallon, ft3

void CheckVelocity(Extended velocity, Extended limit) {
    if (velocity > limit)
        throw EAbortCircuit(rtl::Format("Fluid velocity of %.2f ft/s exceeds design limit of %.2f ft/s",
                                        velocity, limit));
}

// The tube's inner diameter in feet.
Extended InnerDiaFeet(TDryCDataModule& module) { return rtl::Div(module.Fin().TubeInnerDia(), 12.0L); }

// The finned length in feet.
Extended FinnedLengthFeet(TDryCDataModule& module) {
    return rtl::Div(rtl::Div(module.CoilCode().FinnedLength(), 25.4L), 12.0L);
}

}  // namespace

Extended CalcFluidVelocity(const TWorkData& Work) {
    TDryCDataModule& module = WorkModule(Work);
    // UK gal/min become ft3/s: 60 gal/min over 2 sections is 30 per section, times 0.16054 and
    // over 60 gives 0.08027.
    const Extended flow =
        rtl::Div(rtl::Div(Work.FlowPerCoil, Work.SectionsPerCoil) * kGallonCubicFeet, 60.0L);
    const Extended radius = rtl::Div(module.Fin().TubeInnerDia(), 2.0L);
    // The 144 turns square inches into square feet; the circuits of a section run in parallel, so
    // their areas add up.
    const Extended area = rtl::Div(radius * radius * kPi, 144.0L) * Work.CircuitsPerSection;
    const Extended velocity = rtl::Div(flow, area);
    CheckVelocity(velocity, Work.MaxFluidVelocity);
    return velocity;
}

int32_t CalcReynolds(const TWorkData& Work) {
    CheckVelocity(Work.FluidVelocity, Work.MaxFluidVelocity);
    TDryCDataModule& module = WorkModule(Work);
    TFluid& fluid = module.Fluid();
    const Extended re = rtl::Div(fluid.Density() * Work.FluidVelocity * 3600 * InnerDiaFeet(module),
                                 fluid.Viscosity());
    const int64_t rounded = rtl::Round(re);
    if (rounded > std::numeric_limits<int32_t>::max() ||
        rounded < std::numeric_limits<int32_t>::min())
        throw rtl::ERangeError("Range check error");
    const int32_t reynolds = static_cast<int32_t>(rounded);
    // The limit is tested on the rounded number, so 99.6 becomes 100 and passes.
    if (reynolds < 100)
        throw EAbortCircuit(
            rtl::Format("Reynolds number of %d is lower than design limit of 100", reynolds));
    return reynolds;
}

Extended CalcHI(const TWorkData& Work) {
    const int32_t re = Work.Reynolds;
    if (re < 100) throw EAbortCircuit("Reynolds number is too low");
    TDryCDataModule& module = WorkModule(Work);
    TFluid& fluid = module.Fluid();
    const Extended id = InnerDiaFeet(module);
    const Extended lOverD = rtl::Div(FinnedLengthFeet(module), id);
    Extended j = rtl::Div(rtl::Div(1.86L, Power(lOverD, 0.333L)), Power(re, 0.667L));
    // The blend starts from the laminar factor computed above and reaches the turbulent one at
    // 7000, which avoids a jump at either end. At 4550 the weight is 2450 / 4900, exactly half of
    // each.
    if (re >= 2100 && re <= 6999) {
        const Extended turbulent = rtl::Div(0.025L, Power(7000, 0.2L));
        j = j + rtl::Div((turbulent - j) * (re - 2100), 4900.0L);
    } else if (re >= 7000) {
        j = rtl::Div(0.025L, Power(re, 0.2L));
    }
    const Extended cp = fluid.SpecificHeat();
    const Extended mu = fluid.Viscosity();
    const Extended k = fluid.ThermalConductivity();
    Extended hi = rtl::Div(Power(rtl::Div(cp * mu, k), 0.333L) * j * re * k, id);
    if (re < 2100) {
        const Extended floor = rtl::Div(4 * k, id);
        if (hi < floor) hi = floor;
    }
    return rtl::Checked(hi);
}

Extended GetHIFactor(const TWorkData& Work) {
    if (Work.HIFactorOverride != 0) return Work.HIFactorOverride;
    return WorkModule(Work).Fluid().Concentration() == 100 ? 1.0L : 1.2L;
}

Extended CalcFluidPD(const TWorkData& Work) {
    TDryCDataModule& module = WorkModule(Work);
    const int32_t re = Work.Reynolds;
    const Extended v = Work.FluidVelocity;
    const Extended f = re <= 2100 ? rtl::Div(73.6L, re) : rtl::Div(0.216L, Power(re, 0.2L));
    const Extended metres = 0.3048L * v;
    const Extended g = f * (0.021L * metres * metres + 0.0005L * v * 0.3048L + 0.75L);
    // Each tube adds its finned length and a bend allowance, and 4.593 ft is added once per
    // circuit: 6 tubes of 10 ft including the allowance give 64.593 ft.
    const Extended length =
        (FinnedLengthFeet(module) + module.Fin().BendAllowance()) * Work.TubesPerCircuit + 4.593L;
    const Extended id = module.Fin().TubeInnerDia();
    return rtl::Checked(rtl::Div(v * v * g * length, rtl::Div(id * 64.4L, 12.0L)) + 1.34L);
}

Extended CalcU(const TWorkData& Work) {
    const Extended r = WorkModule(Work).RA().R();
    // Work.HI must already include its factor, as none is applied here; a zero HI or HO raises.
    return rtl::Div(1.0L, rtl::Div(r, Work.HI) + rtl::Div(Work.SHRFactor, Work.HO));
}

}  // namespace zrv
