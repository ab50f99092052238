/*
 * Splits the tubes of one coil section into circuits and writes the layout to the work record.
 * ResolveCircuits works out the tubes per section and passes them to one of two routines, chosen
 * by whether the count means circuits or tubes per circuit. Both overwrite the same set of fields,
 * so a later call replaces the earlier layout.
 */
#include "fluidcoolers/Circuiting.h"

#include "fluidcoolers/AbortExceptions.h"
#include "fluidcoolers/TDiagnosticLog.h"
#include "platform/rtl/CheckedMath.h"

namespace zrv {

namespace {

// Tube and circuit counts must fit in 16 bits, as the range is not checked here.
int16_t Short(int64_t value) { return static_cast<int16_t>(value); }

// Count is circuits per coil.
void ResolveByCircuits(int Count, int tubes, TWorkData& Work, TLogfileWriter& log) {
    // Count covers the whole coil while tubes covers one section: 20 circuits in 2 sections give
    // 10 here, and 84 tubes then give 8.4 tubes per circuit.
    Work.CircuitsPerSection = Short(rtl::IntDiv(Count, Work.SectionsPerCoil));
    Work.TubesPerCircuit = rtl::CheckedSingle(rtl::Div(tubes, Work.CircuitsPerSection));
    Work.UnequalCircuits =
        static_cast<float>(rtl::IntDiv(tubes, Work.CircuitsPerSection)) != Work.TubesPerCircuit;
    // Truncation gives the short circuit's length, 8 for 8.4. With fewer tubes than circuits it
    // gives 0, and the division for SmallCircuits raises.
    const int n = static_cast<int>(rtl::Trunc(Work.TubesPerCircuit));
    Work.SmallCircuitTubes = Short(n);
    Work.SmallCircuits = Short(rtl::IntDiv(tubes, n));
    Work.SameEndConnections = n % 2 == 0;
    Work.SpareTubes = Short(tubes - Work.SmallCircuits * n);
    Work.LargeCircuits = 0;
    Work.LargeCircuitTubes = 0;
    // Each pass turns one short circuit into a long one; SmallCircuits
    // falls on every pass, so the loop ends.
    while (Work.SpareTubes > 1 && Work.SmallCircuits > 0) {
        Work.SmallCircuits = Short(Work.SmallCircuits - 1);
        // Adding two tubes keeps the parity of n, so SameEndConnections holds for both lengths.
        // With 84 tubes in 10 circuits the 4 spare tubes fall to 2 and then 0, leaving 8 circuits
        // of 8 and 2 of 10. A single spare tube cannot lengthen a circuit and stays spare.
        Work.LargeCircuitTubes = Short(n + 2);
        Work.LargeCircuits = Short(Work.CircuitsPerSection - Work.SmallCircuits);
        Work.SpareTubes =
            Short(tubes - Work.SmallCircuits * n - Work.LargeCircuits * (n + 2));
    }
    log.LogFmtLevel(5, "%d circuits: %d x %d tubes + %d x %d tubes; %d spare.", Count,
                    Work.SmallCircuits, n, Work.LargeCircuits, Work.LargeCircuitTubes,
                    Work.SpareTubes);
}

// Count is tubes per circuit.
void ResolveByTubes(int Count, int tubes, TWorkData& Work, TLogfileWriter& log) {
    Work.TubesPerCircuit = static_cast<float>(Count);
    Work.CircuitsPerSection = Short(rtl::IntDiv(tubes, Count));
    Work.UnequalCircuits = false;
    const int n = Count;
    Work.SmallCircuitTubes = Short(n);
    Work.SmallCircuits = Short(rtl::IntDiv(tubes, n));
    Work.SameEndConnections = n % 2 == 0;
    // Left-over tubes are not spread here: 84 tubes at 8 per circuit give 10 circuits and 4 spare.
    Work.SpareTubes = Short(tubes - Work.SmallCircuits * n);
    // Cleared so that no long circuits from an earlier call by circuits remain on the record.
    Work.LargeCircuits = 0;
    Work.LargeCircuitTubes = 0;
    log.LogFmtLevel(5, "%d circuits: %d x %d tubes; %d spare.", Work.CircuitsPerSection,
                    Work.SmallCircuits, n, Work.SpareTubes);
}

}  // namespace

int CalcTubesPerCircuitCount(const TWorkData& Work) {
    const int tubes = WorkModule(Work).CoilCode().TotalTubes();
    // Both divisions drop the remainder: 168 tubes, 2 sections and 10 standard circuits give 8.
    return static_cast<int>(
        rtl::IntDiv(rtl::IntDiv(tubes, Work.SectionsPerCoil), Work.StdCircuits));
}

void ResolveCircuits(int Count, const std::string& Option, TWorkData& Work) {
    TDiagnosticLog diagnostic;
    TLogfileWriter& log = diagnostic.Log();
    TCoilCode& coil = WorkModule(Work).CoilCode();
    const int tubes = static_cast<int>(rtl::IntDiv(coil.TotalTubes(), Work.SectionsPerCoil));
    if (Option == "C") {
        log.LogFmtLevel(1, "ResolveCircuits - C - %d - %s", Count, coil.CoilCode());
        ResolveByCircuits(Count, tubes, Work, log);
    } else if (Option == "T") {
        log.LogFmtLevel(1, "ResolveCircuits - T - %d - %s", Count, coil.CoilCode());
        ResolveByTubes(Count, tubes, Work, log);
    } else {
        throw EAbortModel("Invalid TpcOption: " + Option);
    }
}

}  // namespace zrv
