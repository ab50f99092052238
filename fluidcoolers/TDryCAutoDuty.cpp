// Automatic duty adjustment: the capacity a new result row's unit gives at
// the required ambient, written as the row's "recalc" attributes.
#include "fluidcoolers/DryCWork.h"
#include "fluidcoolers/TDryCSelect.h"
#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/DateTime.h"
#include "support/Utilities.h"

namespace zrv {

namespace {

// Puts the work record back as it was when the adjustment began, on every
// path, so the next circuiting and the rest of the row see the selection's
// values.
class WorkRestorer {
public:
    explicit WorkRestorer(TWorkData& Work) : work_(Work), saved_(Work) {}
    ~WorkRestorer() { work_ = saved_; }
    WorkRestorer(const WorkRestorer&) = delete;
    WorkRestorer& operator=(const WorkRestorer&) = delete;

private:
    TWorkData& work_;  // the record adjusted
    TWorkData saved_;  // its copy from the start
};

}  // namespace

bool TDryCSelect::DoRecalcDuty(const xml::XmlNode& Row) {
    Logfile->Log("DoRecalcDuty", 5);
    const rtl::TDateTime start = rtl::Now();
    WorkRestorer restorer(Work);

    Work.AirOn = ToUnit(Required.Ambient, Required.AmbientUnit.str(), "\xB0" "F");
    Work.TDDFactor = GetTDDFactor(Work);
    LogDebug("TDDFactor: %.4f", Work.TDDFactor);
    Work.Fac07Amb = Work.Use07Factors ? CalcFac07Amb(Work) : 1;
    LogDebug("Fac07Amb: %.4f", Work.Fac07Amb);
    Work.SHRFactor = 1;

    // The whole unit from here on.
    Work.FaceArea = rtl::Mul(Work.FaceArea, Range.CoilsPerUnit);
    LogDebug("FaceVelocity: %.4f", Work.FaceVelocity);
    CalcAirSideHO(DataModule->CoilCode().CoilCode());

    // The circuiting, fluid velocity, Reynolds number, pressure drop and
    // the fluid factors are those of the circuit evaluation.
    const long double capacity = CapacityIteration();
    Logfile->LogFmtLevel(5, "We have a result: %.1f", capacity);
    ReviseFluidSide();
    ResultRow = Row;
    WriteCapacityAttributes(Row, capacity);
    Logfile->LogFmtLevel(5, "End of DoRecalcDuty in %.4g seconds", SecondsSince(start));
    return true;
}

}  // namespace zrv
