// The tube side of one circuiting on the work record: fluid velocity,
// Reynolds number, the tube-side coefficient HI and its factor, the fluid
// pressure drop and the overall coefficient U.
//
// rho, mu, cp and k are the Density, Viscosity, SpecificHeat and
// ThermalConductivity of the data module's Fluid at its current operating
// temperature; ID is the fin data's TubeInnerDia (in), FL the coil code's
// FinnedLength (mm). The fin data must hold the coil's fin type (set by
// CalcFaceArea). Powers go through Power of the maths helpers; every
// division and power raises on a zero divisor or an invalid operand
// (rtl::EZeroDivide, rtl::EInvalidOp) rather than give inf or NaN.
#pragma once

#include <cstdint>

#include "fluidcoolers/TWorkData.h"

namespace zrv {

// Tube velocity, ft/s: the flow of one section (FlowPerCoil /
// SectionsPerCoil, in ft3/s) over the flow area of CircuitsPerSection tubes.
// A velocity above Work.MaxFluidVelocity raises EAbortCircuit "Fluid
// velocity of %.2f ft/s exceeds design limit of %.2f ft/s"; a velocity
// equal to the limit passes.
long double CalcFluidVelocity(const TWorkData& Work);

// Reynolds number of Work.FluidVelocity, rounded halves to even. Raises
// EAbortCircuit with the velocity message when Work.FluidVelocity is above
// the limit, and "Reynolds number of %d is lower than design limit of 100"
// below 100.
int32_t CalcReynolds(const TWorkData& Work);

// Tube-side coefficient, Btu/(h ft2 F), at Work.Reynolds: the laminar
// factor below 2100 (with a floor of 4k/D), a straight blend towards the
// turbulent factor at 7000 from 2100 to 6999, the turbulent factor from
// 7000. Below 100 raises EAbortCircuit "Reynolds number is too low".
long double CalcHI(const TWorkData& Work);

// Factor of HI: Work.HIFactorOverride when not 0; else 1.0 for a fluid
// concentration of exactly 100 and 1.2 for any other.
long double GetHIFactor(const TWorkData& Work);

// Fluid pressure drop, ft of head, at Work.Reynolds and Work.FluidVelocity
// over a circuit of Work.TubesPerCircuit tubes (laminar friction up to and
// including Re 2100).
long double CalcFluidPD(const TWorkData& Work);

// Overall coefficient: 1 / (R / Work.HI + Work.SHRFactor / Work.HO), R the
// data module's RA.R computed afresh (RA raises for an unlinked or unknown
// fin type).
long double CalcU(const TWorkData& Work);

}  // namespace zrv
