// The air side of a coil on the work record: face area, face velocity, the
// fin type's HO factor and the air temperature change.
#pragma once

#include "fluidcoolers/TWorkData.h"

namespace zrv {

// Face area per coil, ft2. First sets the fin data's fin type to the coil
// code's (which raises the fin data's exception for a fin type not in its
// table); then tubes high x tube pitch (in) x finned length (mm) / 25.4 /
// 144.
long double CalcFaceArea(const TWorkData& Work);

// Face velocity, ft/min: Work.AirVolumePerCoil / CalcFaceArea.
long double CalcFaceVelocity(const TWorkData& Work);

// The fin type's DrycHOFactor (fin data of the type last set).
long double GetHOFactor(const TWorkData& Work);

// Air temperature change across the coil, deg F. Sets the data module's
// AirDensity inputs (air on := Work.AirOn, air option := Work.AirOption,
// fluid on := Work.FluidIn), opens its table ("wetbulb.dat" must be present
// even for aoStandard: ELookupError otherwise), and gives
// Duty x SHRFactor / (density x AirVolume x 14.46).
long double CalcAirTD(const TWorkData& Work);

}  // namespace zrv
