// The air-on solvers: for one circuiting, the air-on temperature between
// Work.AirOnLow and Work.AirOnHigh at which the coil's LMTD just falls below
// Work.TargetLMTD.
//
// Dry coolers cool the fluid and warm the air, so their LMTD falls as the
// air on rises; glycol coolers warm the fluid and cool the air, so theirs
// rises with the air on. Each solver checks both ends of the window and
// then walks from one end in steps of 1, 0.2, 0.04, 0.008 and 0.0016 deg F,
// turning at each crossing of the target; the result is the first point of
// the finest step at which the LMTD lies below the target (to within
// 0.0016 deg F). After any failure the record holds the values of the last
// step reached.
#pragma once

#include "fluidcoolers/TWorkData.h"

namespace zrv {

// Most steps any one phase of a search may take. The first phase takes one
// step per degree of the window, so any window of physical temperatures
// needs far fewer. A phase that would take more, or whose step no longer
// changes the air on (temperatures of enormous size), raises EAbortCircuit
// "air on search did not converge".
inline constexpr int kMaxAirOnSteps = 100000;

// LMTD of a dry cooler at Work.ActualAirOn; sets Work.AirOff := ActualAirOn
// + AirTD. 0 when Work.FOMFFactor is 1 or more. The end differences are
// FluidOut - ActualAirOn and FluidIn - AirOff; a difference of 0 or less
// raises EAbortCircuit "incompatible air/fluid temperatures". Equal end
// differences give their common value.
long double CalcDryCLMTD(TWorkData& Work);

// LMTD of a glycol cooler at Work.ActualAirOn; sets Work.AirOff :=
// ActualAirOn - AirTD. The end differences are ActualAirOn - FluidOut and
// AirOff - FluidIn; otherwise as CalcDryCLMTD.
long double CalcGlyCLMTD(TWorkData& Work);

// Sets Work.AirTD (CalcAirTD), then solves upward from the lower end; sets
// Work.ActualAirOn, Work.AirOff and Work.ActualLMTD. The upper end is
// clamped below FluidOut - 2 and FluidIn - 2 - AirTD; the lower end is not.
// Raises EAbortCircuit "high air on check failed" / "low air on check
// failed" for an LMTD of 0 or less at an end, "capacity is too low" when
// the LMTD at the lower end is below the target; EAbortModel "capacity is
// too high" when even the upper end gives an LMTD above the target.
void UpdateActualDryCLMTD(TWorkData& Work);

// The mirror image for glycol coolers: the lower end is clamped above
// FluidOut + 2 and FluidIn + 2 + AirTD, the upper end is not, and the
// search runs downward from the upper end. Raises EAbortCircuit "Low air on
// check failed" / "High air on check failed", "capacity is too low" (LMTD
// above target at the lower end) and "capacity is too high" (LMTD below
// target at the upper end). Holds a TDiagnosticLog for the call.
void UpdateActualGlyCLMTD(TWorkData& Work);

}  // namespace zrv
