// The fluid's mean temperature and the balance of duty, flow and fluid
// temperatures of a fluid cooler, on the work record.
//
// The balance uses the density (lb/ft3) and specific heat (Btu/(lb F)) of
// the data module's Fluid at its current operating temperature; 9.6324
// turns UK gal/min into ft3/h. Each of the six balance routines gives 0
// when the record has no data module or the fluid's density is 0 (no fluid
// table named). A missing fluid table raises the fluid's ELookupError; a
// zero divisor (equal fluid temperatures in CalcFlowFromDuty, a zero flow)
// raises rtl::EZeroDivide, or rtl::EInvalidOp for 0 / 0.
#pragma once

#include "fluidcoolers/TWorkData.h"

namespace zrv {

// Fluid mean temperature, deg F: FluidOut + 5 when FluidIn is 0, else
// FluidIn - 5 when FluidOut is 0, else the mean of the two.
long double CalcFluidOpTemp(const TWorkData& Work);

// Duty, Btu/hr: rho x Flow x 9.6324 x cp x |FluidIn - FluidOut|.
long double CalcDutyFromFlow(const TWorkData& Work);
// Flow, UK gal/min. First sets the fluid's operating temperature to
// Work.FluidOpTemp, then Duty / (rho x 9.6324 x cp x |FluidIn - FluidOut|).
long double CalcFlowFromDuty(const TWorkData& Work);
// Dry coolers (the fluid is cooled): FluidOut + the fluid's temperature
// change for the duty and flow, and FluidIn - that change.
long double CalcFluidInFromOut(const TWorkData& Work);
long double CalcFluidOutFromIn(const TWorkData& Work);
// Glycol coolers (the fluid is warmed): FluidOut - the change, and
// FluidIn + the change.
long double CalcGlyCFluidIn(const TWorkData& Work);
long double CalcGlyCFluidOut(const TWorkData& Work);

}  // namespace zrv
