/*
 * Works out the factors that adjust a coil's heat transfer and the LMTD it needs for its duty. The
 * functions return their results without storing them, and CalcTargetLMTD reads U, FaceArea and
 * EmpDFactor from the record, so the caller must store those first. GetFOMFFactor also changes the
 * shared table object in the data module.
 */
#include "fluidcoolers/CorrectionFactors.h"

#include "coilcalc/MathFunctions.h"
#include "platform/rtl/CheckedMath.h"

namespace zrv {

using Extended = long double;

namespace {
Extended Abs(Extended x) { return x < 0 ? -x : x; }
}  // namespace

Extended GetEmpDFactor(const TWorkData& Work) {
    // An override of 0 means none is given, so a factor of 0 cannot be forced this way.
    if (Work.EmpDFactorOverride != 0) return Work.EmpDFactorOverride;
    const Extended x = rtl::Div(WorkModule(Work).Fluid().Concentration(), 100.0L);
    if (x == 1) return 1;
    return 1 - 0.00083L * x + 0.0001862L * x * x - 0.00000438L * Power(x, 3) +
           0.00000003161L * Power(x, 4);
}

Extended GetTDDFactor(const TWorkData& Work) {
    if (Work.TDDFactorOverride != 0) return Work.TDDFactorOverride;
    const Extended td = rtl::Checked(Work.FluidIn - Work.AirOn);
    if (td < 27) return 1;
    // The line starts at 1 where the difference is 27, so it joins the constant part. A face
    // velocity of 600 and a difference of 37 give about 0.976.
    return rtl::Checked((rtl::Div(Work.FaceVelocity, 60.0L) * 0.000113453L - 0.0035L) * (td - 27) + 1);
}

Extended GetFOMFFactor(const TWorkData& Work) {
    TFOMF& fomf = WorkModule(Work).FOMF();
    const std::string orientation = Work.Vertical ? "V" : "H";
    // Writing the orientation also names the default table of that
    // orientation, so it is written only when it changes; the table name
    // the record asks for is written after it in every case.
    if (fomf.Orientation() != orientation) fomf.SetOrientation(orientation);
    const std::string name = Work.FomfFile.str() + orientation + ".dat";
    if (fomf.DataFile() != name) fomf.SetDataFile(name);
    // The table is read by circuits per coil, so the circuiting must be resolved first; 10 per
    // section in 2 sections look up 20.
    fomf.SetCircuits(Work.CircuitsPerSection * Work.SectionsPerCoil);
    return fomf.Value();
}

Extended CalcFac07Amb(const TWorkData& Work) {
    const Extended a = Work.AirOn;
    if (a < 77) return 1;
    if (a > 86) return 1.04L;
    // The ends meet the constants, 1 at 77 and 1.04 at 86; 81.5 gives 1.02.
    return 1 + rtl::Div(a - 77, 9.0L) * 0.04L;
}

Extended CalcFac07Appr(const TWorkData& Work) {
    // Departures either way from a difference of 27 raise the factor alike: 3.6 above or below
    // gives 1.0175.
    const Extended d = Abs(rtl::Checked(Work.FluidIn - Work.AirOn - 27));
    if (d <= 7.2L) return 1 + rtl::Div(d * 0.035L, 7.2L);
    return 1.035L;
}

Extended CalcFac07Fluid(const TWorkData& Work) {
    const Extended d = Abs(rtl::Checked(Work.FluidIn - Work.FluidOut - 9));
    if (d <= 3.6L) return 1 + rtl::Div(d * 0.05L, 3.6L);
    return 1.05L;
}

Extended CalcFac07FLen(const TWorkData& Work) {
    const Extended length = WorkModule(Work).CoilCode().FinnedLength();
    if (length < 2400) return 1;
    if (length > 5760) return 1.2L;
    // A length of 4080 mm is halfway along the slope and gives 1.1.
    return 1 + rtl::Div(length - 2400, 3360.0L) * 0.2L;
}

Extended CalcTargetLMTD(const TWorkData& Work) {
    TDryCDataModule& module = WorkModule(Work);
    const Extended a = module.RA().A();
    const Extended rowsDeep = module.CoilCode().RowsDeep();
    // A is per unit of face area and per row, so FaceArea and rowsDeep scale it to the whole coil.
    return rtl::Div(Work.DutyPerCoil, a * Work.U * Work.UnitAreaFactor * Work.FaceArea *
                                          rowsDeep * Work.EmpDFactor);
}

}  // namespace zrv
