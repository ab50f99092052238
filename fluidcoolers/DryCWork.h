// The shared work routines of the fluid-cooler selectors, in one include:
// the work record and its abort exceptions, the fluid balance, circuiting,
// air side, tube side, correction factors and the air-on solvers.
#pragma once

#include "fluidcoolers/AbortExceptions.h"
#include "fluidcoolers/AirOnSolvers.h"
#include "fluidcoolers/AirSide.h"
#include "fluidcoolers/Circuiting.h"
#include "fluidcoolers/CorrectionFactors.h"
#include "fluidcoolers/FluidBalance.h"
#include "fluidcoolers/TDiagnosticLog.h"
#include "fluidcoolers/TWorkData.h"
#include "fluidcoolers/TubeSide.h"
