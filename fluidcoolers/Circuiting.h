// The division of a coil's tubes into circuits, on the work record and the
// data module's coil code.
#pragma once

#include <string>

#include "fluidcoolers/TWorkData.h"

namespace zrv {

// Tubes per circuit of the model's standard circuiting (glycol coolers):
// the coil's total tubes div Work.SectionsPerCoil, div Work.StdCircuits.
// A zero divisor raises rtl::EDivByZero.
int CalcTubesPerCircuitCount(const TWorkData& Work);

// Fills the circuiting fields of the record (TubesPerCircuit,
// CircuitsPerSection, UnequalCircuits, SmallCircuits, SmallCircuitTubes,
// LargeCircuits, LargeCircuitTubes, SpareTubes, SameEndConnections) for one
// section of the coil (total tubes div Work.SectionsPerCoil):
//   "C"  Count is circuits per coil; a section that does not divide evenly
//        is made of n-tube and (n + 2)-tube circuits;
//   "T"  Count is tubes per circuit.
// The option is compared exactly: anything else raises EAbortModel
// "Invalid TpcOption: " followed by the option. A zero divisor (no
// sections, a count that leaves no circuit or no tube per circuit) raises
// the arithmetic failure (rtl::EDivByZero, rtl::EZeroDivide or
// rtl::EInvalidOp). Holds a TDiagnosticLog for the call.
void ResolveCircuits(int Count, const std::string& Option, TWorkData& Work);

}  // namespace zrv
