// TWorkData: the whole working state of one fluid-cooler selector (dry
// coolers and glycol coolers), its member Work. The requirement checks fill
// the selection-wide fields, the range checks the range fields, the model
// checks the model fields and the circuit checks the circuiting fields; the
// work routines take the record by reference, read what they need and write
// their results back.
//
// Units are the fluid coolers' calculation units: Btu/hr, deg F (and deg F
// for temperature differences), UK gal/min, ft of head, ft/s, ft/min, ft2,
// cfm. Extended is long double, Single float, Double double.
//
// A plain record: it starts zero-filled (numbers 0, texts empty, flags
// false, no module, an empty dump row) and may be copied whole (the
// automatic duty adjustment saves and restores it). Fields that a level of
// the search does not set keep their earlier values. The record belongs to
// one selector and is used by one thread at a time.
#pragma once

#include <cstdint>
#include <string>

#include "coilcalc/TAirDensity.h"
#include "coilcalc/TDryCDataModule.h"
#include "fluidcoolers/TShortString.h"
#include "platform/xml/XmlNode.h"

namespace zrv {

struct TWorkData {
    using Extended = long double;

    // The selector's calculators; not owned (the selector creates and frees
    // the module) and must outlive every work routine call on this record.
    TDryCDataModule* DataModule = nullptr;

    Extended AirOn = 0;              // design air-on (ambient or room) temperature
    Extended FluidIn = 0;            // fluid inlet temperature
    Extended FluidOut = 0;           // fluid outlet temperature
    Extended Duty = 0;               // required duty of the unit (dry: / altitude factor)
    Extended Flow = 0;               // fluid flow of the unit
    std::string FluidCode;           // first five characters of the fluid requirement
    int32_t Percentage = 0;          // fluid concentration, percent (0 for water)
    Extended PDLimit = 0;            // pressure drop limit, ft of head
    TShortString<20> FinMatl;        // fin material code
    double Noise = 0;                // required noise, then the model's at the distance, dB(A)
    double NoiseMean = 0;            // the model's mean noise at the distance; 0 when none
    double NoiseDistance = 0;        // noise distance, m
    double SoundPower = 0;           // the model's sound power level
    bool Vertical = false;           // use the vertical circuit factor table
    Extended Altitude = 0;           // site altitude, ft
    Extended AltitudeFactor = 0;     // 1 - 0.0263 x altitude / 1000 for a positive altitude, else 1
    Extended AirOnLow = 0;           // lower end of the air-on search
    Extended AirOnHigh = 0;          // upper end of the air-on search
    Extended SHRFactor = 0;          // sensible heat ratio factor (1 for dry coolers)
    Extended InternalVolume = 0;     // internal fluid volume of the unit
    Extended FluidWeight = 0;        // weight of the fluid content, kg
    Extended DutyPerCoil = 0;        // duty per coil
    TShortString<2> TubeMatl;        // tube material, "CU" or "GA" (glycol coolers)
    TAirOption AirOption = aoStandard;  // fan position of the range
    Extended MaxFluidVelocity = 0;   // fluid velocity limit, ft/s
    Extended CatDuty = 0;            // catalogue duty of the model, requirement duty unit
    Extended AirVolume = 0;          // air volume of the unit, cfm
    Extended AirVolumePerCoil = 0;   // air volume per coil, cfm
    Extended FlowPerCoil = 0;        // fluid flow per coil
    Extended FluidOpTemp = 0;        // fluid mean (operating) temperature
    Extended FaceArea = 0;           // coil face area per coil, ft2
    Extended FaceVelocity = 0;       // air face velocity, ft/min
    Extended HOBasic = 0;            // air-side coefficient from the HO table
    Extended HOFactor = 0;           // the fin type's dry cooler HO factor
    Extended HO = 0;                 // air-side coefficient with all its factors
    Extended A = 0;                  // external surface per face area per row
    Extended R = 0;                  // external to internal surface ratio
    Extended HIFactor = 0;           // tube-side coefficient factor
    Extended EmpDFactor = 0;         // empirical duty factor
    Extended TDDFactor = 0;          // temperature-difference factor of U

    float TubesPerCircuit = 0;       // tubes per circuit
    int16_t CircuitsPerSection = 0;  // circuits per section
    int16_t SectionsPerCoil = 0;     // sections per coil
    int16_t SpareTubes = 0;          // tubes per section the circuiting leaves unused
    Extended FluidVelocity = 0;      // tube-side fluid velocity, ft/s
    int32_t Reynolds = 0;            // Reynolds number
    Extended FluidPD = 0;            // fluid pressure drop, ft of head
    Extended HI = 0;                 // tube-side coefficient with its factors
    Extended U = 0;                  // overall coefficient with its factors
    Extended TargetLMTD = 0;         // LMTD the coil needs for its duty
    Extended AirTD = 0;              // air temperature change across the coil
    Extended ActualLMTD = 0;         // LMTD at the solved air-on temperature
    Extended AirOff = 0;             // air-off temperature at the solved air on
    Extended ActualAirOn = 0;        // solved air-on temperature
    Extended ConnSize = 0;           // connection size number
    TShortString<10> ConnUnits;      // unit text of the connection size
    Extended FOMFFactor = 0;         // circuit factor
    float UnitAreaFactor = 0;        // the model's coil area factor (1 for glycol coolers)
    float HOUnitFactor = 0;          // the model's air-side factor (1 for glycol coolers)
    double Price = 0;                // model price
    double FinSpacing = 0;           // fin spacing of the model, mm (glycol coolers)
    Extended COP = 0;                // coefficient of performance of the model
    Extended Footprint = 0;          // unit footprint, m2
    Extended UnitWidth = 0;          // unit width used for the footprint, mm
    Extended UnitLength = 0;         // unit length used for the footprint, mm
    TShortString<10> FomfFile;       // stem of the circuit factor table name
    Extended TDDFactorOverride = 0;  // the range's TDD factor; 0: use the formula
    Extended HIFactorOverride = 0;   // the range's HI factor; 0: use the rule
    Extended EmpDFactorOverride = 0; // the range's empirical duty factor; 0: use the formula
    Extended Fac07Amb = 0;           // ambient correction factor
    Extended Fac07Appr = 0;          // approach correction factor
    Extended Fac07Fluid = 0;         // fluid range correction factor
    Extended Fac07FLen = 0;          // finned length correction factor
    bool Use07Factors = false;       // the range applies the four correction factors
    int16_t StdCircuits = 0;         // the model's standard circuit count (glycol coolers)
    TShortString<10> ConnTypeText;   // "Flange", "Stub" or "BSP"
    bool Recalculating = false;      // a recalculation or duty adjustment is running
    bool UnequalCircuits = false;    // the circuiting mixes circuits of two lengths
    bool SameEndConnections = false; // even tubes per circuit: inlet and outlet at one end
    int16_t SmallCircuits = 0;       // circuits of the shorter length
    int16_t SmallCircuitTubes = 0;   // tubes of a shorter circuit
    int16_t LargeCircuits = 0;       // circuits of the longer length
    int16_t LargeCircuitTubes = 0;   // tubes of a longer circuit (shorter + 2)
    TShortString<1> FinTypeCode;     // fin type letter of the model (dry coolers)
    TShortString<1> FluidGroup;      // fluid group of the range
    double PSMax = 0;                // maximum pressure of the range
    xml::XmlNode DumpRow;            // dump row of the circuiting in hand (keeps its document)
};

// The record's data module. Raises rtl::Exception "The work record has no
// data module" when none is set, so a routine never works on nothing.
TDryCDataModule& WorkModule(const TWorkData& Work);

}  // namespace zrv
