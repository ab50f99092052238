// The empirical factors that scale a fluid cooler's heat transfer, and the
// target LMTD that follows from them and the coefficients: the LMTD the
// coil needs to carry its duty.
//
// The four 07 factors (ambient, approach, fluid range, finned length) are
// applied by the callers only when the range asks for them.
#pragma once

#include "fluidcoolers/TWorkData.h"

namespace zrv {

// Empirical duty factor: Work.EmpDFactorOverride when not 0; else a
// polynomial of x = fluid concentration / 100, exactly 1 at x = 1.
long double GetEmpDFactor(const TWorkData& Work);

// Factor of U: Work.TDDFactorOverride when not 0; else 1 when FluidIn -
// AirOn is below 27 and (FaceVelocity / 60 x 0.000113453 - 0.0035) x
// (TD - 27) + 1 otherwise.
long double GetTDDFactor(const TWorkData& Work);

// Circuit factor from the data module's FOMF table, named Work.FomfFile +
// "V" or "H" (by Work.Vertical) + ".dat" in the data folder, for
// CircuitsPerSection x SectionsPerCoil circuits. Look-up failures
// (ELookupError) pass to the caller.
long double GetFOMFFactor(const TWorkData& Work);

// Ambient factor of Work.AirOn: 1 below 77, 1.04 above 86, linear between.
long double CalcFac07Amb(const TWorkData& Work);
// Approach factor of |FluidIn - AirOn - 27|: linear up to 7.2, then 1.035.
long double CalcFac07Appr(const TWorkData& Work);
// Fluid range factor of |FluidIn - FluidOut - 9|: linear up to 3.6, then 1.05.
long double CalcFac07Fluid(const TWorkData& Work);
// Finned length factor of the coil code's FinnedLength (mm): 1 below 2400,
// 1.2 above 5760, linear between.
long double CalcFac07FLen(const TWorkData& Work);

// Target LMTD, deg F: DutyPerCoil / (A x U x UnitAreaFactor x FaceArea x
// rows deep x EmpDFactor), A the data module's RA.A computed afresh and
// rows deep the coil code's. A zero product raises rtl::EZeroDivide.
long double CalcTargetLMTD(const TWorkData& Work);

}  // namespace zrv
