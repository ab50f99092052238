#include "fluidcoolers/AirOnSolvers.h"

#include "fluidcoolers/AbortExceptions.h"
#include "fluidcoolers/AirSide.h"
#include "fluidcoolers/TDiagnosticLog.h"
#include "platform/rtl/CheckedMath.h"

namespace zrv {

using Extended = long double;

namespace {

[[noreturn]] void Incompatible() { throw EAbortCircuit("incompatible air/fluid temperatures"); }

// Counterflow LMTD of two positive end differences. Where they are equal,
// or so close that their ratio rounds to 1, the logarithmic mean is their
// common value (the limit of the formula).
Extended LogMean(Extended d1, Extended d2) {
    if (d1 <= 0 || d2 <= 0) Incompatible();
    const Extended ratioLog = rtl::Ln(rtl::Div(d1, d2));
    const Extended lmtd = ratioLog == 0 ? d1 + (d2 - d1) / 2 : rtl::Div(d1 - d2, ratioLog);
    if (lmtd < 0) Incompatible();
    return lmtd;
}

using LMTDFunction = Extended (*)(TWorkData&);

// One phase of a search: while the LMTD stands on the given side of the
// target (at or above it when `whileAtOrAbove`, else below), moves the air on
// by `step` and computes the LMTD there. Gives the LMTD at the point reached.
Extended Walk(TWorkData& Work, LMTDFunction lmtdAt, Extended lmtd, bool whileAtOrAbove,
              Extended step) {
    for (int steps = 0; (lmtd >= Work.TargetLMTD) == whileAtOrAbove; ++steps) {
        const Extended next = rtl::Checked(Work.ActualAirOn + step);
        if (steps == kMaxAirOnSteps || next == Work.ActualAirOn)
            throw EAbortCircuit("air on search did not converge");
        Work.ActualAirOn = next;
        lmtd = lmtdAt(Work);
    }
    return lmtd;
}

// The five phases from an end at which the LMTD is at or above the target;
// `direction` is +1 when moving away from that end raises the air on.
void Search(TWorkData& Work, LMTDFunction lmtdAt, Extended lmtd, Extended direction) {
    lmtd = Walk(Work, lmtdAt, lmtd, true, direction * 1.0L);
    lmtd = Walk(Work, lmtdAt, lmtd, false, -direction * 0.2L);
    lmtd = Walk(Work, lmtdAt, lmtd, true, direction * 0.04L);
    lmtd = Walk(Work, lmtdAt, lmtd, false, -direction * 0.008L);
    Walk(Work, lmtdAt, lmtd, true, direction * 0.0016L);
    Work.ActualLMTD = lmtdAt(Work);
}

}  // namespace

Extended CalcDryCLMTD(TWorkData& Work) {
    Work.AirOff = rtl::Checked(Work.ActualAirOn + Work.AirTD);
    if (Work.FOMFFactor >= 1) return 0;
    const Extended d1 = Work.FluidOut - Work.ActualAirOn;
    if (d1 <= 0) Incompatible();
    return LogMean(d1, Work.FluidIn - Work.AirOff);
}

Extended CalcGlyCLMTD(TWorkData& Work) {
    Work.AirOff = rtl::Checked(Work.ActualAirOn - Work.AirTD);
    if (Work.FOMFFactor >= 1) return 0;
    const Extended d1 = Work.ActualAirOn - Work.FluidOut;
    if (d1 <= 0) Incompatible();
    return LogMean(d1, Work.AirOff - Work.FluidIn);
}

void UpdateActualDryCLMTD(TWorkData& Work) {
    Work.AirTD = CalcAirTD(Work);

    Work.ActualAirOn = Work.AirOnHigh;
    if (!(Work.ActualAirOn < Work.FluidOut - 2)) Work.ActualAirOn = Work.FluidOut - 2 - 0.01L;
    if (!(Work.ActualAirOn + Work.AirTD < Work.FluidIn - 2))
        Work.ActualAirOn = Work.FluidIn - 2 - Work.AirTD - 0.01L;
    Extended lmtd = CalcDryCLMTD(Work);
    if (lmtd <= 0) throw EAbortCircuit("high air on check failed");
    if (lmtd > Work.TargetLMTD) throw EAbortModel("capacity is too high");

    Work.ActualAirOn = Work.AirOnLow;
    lmtd = CalcDryCLMTD(Work);
    if (lmtd <= 0) throw EAbortCircuit("low air on check failed");
    if (lmtd < Work.TargetLMTD) throw EAbortCircuit("capacity is too low");

    Search(Work, CalcDryCLMTD, lmtd, +1);
}

void UpdateActualGlyCLMTD(TWorkData& Work) {
    TDiagnosticLog diagnostic;
    diagnostic.Log().Log("DryCWork.UpdateActualGlyCLMTD", 7);
    Work.AirTD = CalcAirTD(Work);

    Work.ActualAirOn = Work.AirOnLow;
    if (!(Work.ActualAirOn > Work.FluidOut + 2)) Work.ActualAirOn = Work.FluidOut + 2 + 0.01L;
    if (!(Work.ActualAirOn > Work.FluidIn + 2 + Work.AirTD))
        Work.ActualAirOn = Work.FluidIn + 2 + Work.AirTD + 0.01L;
    Extended lmtd = CalcGlyCLMTD(Work);
    if (lmtd <= 0) throw EAbortCircuit("Low air on check failed");
    if (lmtd > Work.TargetLMTD) throw EAbortCircuit("capacity is too low");

    Work.ActualAirOn = Work.AirOnHigh;
    lmtd = CalcGlyCLMTD(Work);
    if (lmtd <= 0) throw EAbortCircuit("High air on check failed");
    if (lmtd < Work.TargetLMTD) throw EAbortCircuit("capacity is too high");

    Search(Work, CalcGlyCLMTD, lmtd, -1);
}

}  // namespace zrv
