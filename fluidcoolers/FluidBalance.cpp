/*
 * Balances duty, flow and temperature change of the fluid, solving for whichever is unknown.
 * ReadFluid supplies density and specific heat at the fluid's current operating temperature. Only
 * CalcFlowFromDuty sets that temperature itself; before the other balances the caller must have
 * set it. Without a data module or a density the balances return 0.
 */
#include "fluidcoolers/FluidBalance.h"

#include "platform/rtl/CheckedMath.h"

namespace zrv {

using Extended = long double;

namespace {

constexpr Extended kGpmToCubicFeetPerHour = 9.6324L;  // 0.16054 ft3 x 60

// Density and specific heat of the record's fluid at its current
// temperature; rho is 0 when there is no fluid to balance.
struct FluidState {
    Extended rho = 0;
    Extended cp = 0;
};

// A density of 0 tells the callers to return before dividing, and specific heat is then not
// requested.
FluidState ReadFluid(const TWorkData& Work) {
    FluidState state;
    if (Work.DataModule == nullptr) return state;
    TFluid& fluid = Work.DataModule->Fluid();
    state.rho = fluid.Density();
    if (state.rho != 0) state.cp = fluid.SpecificHeat();
    return state;
}

// The absolute value lets duty and flow serve both coolers that cool the fluid and those that warm
// it.
Extended FluidRange(const TWorkData& Work) {
    const Extended range = rtl::Checked(Work.FluidIn - Work.FluidOut);
    return range < 0 ? -range : range;
}

// The fluid's temperature change for the record's duty and flow.
Extended TempChange(const TWorkData& Work, const FluidState& f) {
    // Duty is density x flow x 9.6324 x specific heat x change: with density 62.4, specific heat 1
    // and flow 100, a duty of 601,062 gives a change of about 10.
    return rtl::Div(Work.Duty, f.rho * Work.Flow * kGpmToCubicFeetPerHour * f.cp);
}

}  // namespace

Extended CalcFluidOpTemp(const TWorkData& Work) {
    // A temperature of 0 counts as not given, and the other one shifted by 5 stands in for the
    // mean. If both are 0 the result is 5.
    if (Work.FluidIn == 0) return Work.FluidOut + 5;
    if (Work.FluidOut == 0) return Work.FluidIn - 5;
    return (Work.FluidIn + Work.FluidOut) / 2;
}

Extended CalcDutyFromFlow(const TWorkData& Work) {
    const FluidState f = ReadFluid(Work);
    if (f.rho == 0) return 0;
    return rtl::Checked(f.rho * Work.Flow * kGpmToCubicFeetPerHour * f.cp * FluidRange(Work));
}

Extended CalcFlowFromDuty(const TWorkData& Work) {
    if (Work.DataModule == nullptr) return 0;
    // This changes the shared fluid, so later balances also read it at this temperature. The null
    // test above is needed because the fluid is used before ReadFluid.
    Work.DataModule->Fluid().SetOperatingTemperature(rtl::CheckedSingle(Work.FluidOpTemp));
    const FluidState f = ReadFluid(Work);
    if (f.rho == 0) return 0;
    return rtl::Div(Work.Duty, f.rho * kGpmToCubicFeetPerHour * f.cp * FluidRange(Work));
}

Extended CalcFluidInFromOut(const TWorkData& Work) {
    const FluidState f = ReadFluid(Work);
    if (f.rho == 0) return 0;
    return rtl::Checked(Work.FluidOut + TempChange(Work, f));
}

Extended CalcFluidOutFromIn(const TWorkData& Work) {
    const FluidState f = ReadFluid(Work);
    if (f.rho == 0) return 0;
    return rtl::Checked(Work.FluidIn - TempChange(Work, f));
}

Extended CalcGlyCFluidIn(const TWorkData& Work) {
    const FluidState f = ReadFluid(Work);
    if (f.rho == 0) return 0;
    // The fluid warms on its way through a glycol cooler, so it enters colder than it leaves and
    // the signs are the reverse of the two functions above.
    return rtl::Checked(Work.FluidOut - TempChange(Work, f));
}

Extended CalcGlyCFluidOut(const TWorkData& Work) {
    const FluidState f = ReadFluid(Work);
    if (f.rho == 0) return 0;
    return rtl::Checked(Work.FluidIn + TempChange(Work, f));
}

}  // namespace zrv
