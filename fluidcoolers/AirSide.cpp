/*
 * Derives the coil's air-side values from the work record, using the fin data and air density
 * objects of its data module. CalcFaceArea, also reached through CalcFaceVelocity, changes the
 * shared fin type that GetHOFactor then reads.
 */
#include "fluidcoolers/AirSide.h"

#include "platform/rtl/CheckedMath.h"

namespace zrv {

using Extended = long double;

Extended CalcFaceArea(const TWorkData& Work) {
    TDryCDataModule& module = WorkModule(Work);
    TCoilCode& coil = module.CoilCode();
    TFinData& fin = module.Fin();
    fin.SetFinType(coil.FinType());
    const Extended tubesHigh = coil.TubesHigh();
    const Extended finnedLength = coil.FinnedLength();
    return rtl::Div(rtl::Div(tubesHigh * fin.TubePitch() * finnedLength, 25.4L), 144.0L);
}

Extended CalcFaceVelocity(const TWorkData& Work) {
    return rtl::Div(Work.AirVolumePerCoil, CalcFaceArea(Work));
}

Extended GetHOFactor(const TWorkData& Work) { return WorkModule(Work).Fin().DrycHOFactor(); }

// Density is taken at Work.AirOn, not ActualAirOn, so the result stays fixed while a solver moves
// ActualAirOn.
Extended CalcAirTD(const TWorkData& Work) {
    TAirDensity& air = WorkModule(Work).AirDensity();
    air.SetAirOnDryBulb(Work.AirOn);
    air.SetAirOption(Work.AirOption);
    air.SetFluidOn(Work.FluidIn);
    air.CheckLookup();
    const Extended density = air.Value();
    return rtl::Div(Work.Duty * Work.SHRFactor, density * Work.AirVolume * 14.46L);
}

}  // namespace zrv
