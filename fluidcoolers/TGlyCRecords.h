// The records of the glycol cooler selector beside its work record: the
// checked requirements, the values of the range file in hand and the motor
// of the model in hand. They start zeroed and keep their values from one
// selection to the next on the same selector.
//
// Whole-number options that the host gives (defrost option, orientation,
// fan type, frequency) are held as int, so a value is used exactly as it is
// written back to the requirements, never wrapped into a byte.
#pragma once

#include <cstdint>
#include <string>

#include "coilcalc/TAirDensity.h"
#include "fluidcoolers/TShortString.h"

namespace zrv::glyc {

// The requirements after CheckRequirements, in the host's units.
struct TRequirementData {
    long double Duty = 0;            // required duty in DutyUnit; 0: from the flow
    std::string DutyUnit;
    long double Ambient = 0;         // design air-on temperature in AmbientUnit
    std::string AmbientUnit;         // unit of Ambient, FluidIn and FluidOut
    long double AmbientMin = 0;      // read and echoed only
    long double AmbientMax = 0;      // read and echoed only
    long double AmbientTolMin = 0;   // allowed air-on decrease, AmbientTolUnit
    long double AmbientTolMax = 0;   // allowed air-on increase
    TShortString<20> AmbientTolUnit;
    long double FluidIn = 0;         // 0: to be computed
    long double FluidOut = 0;        // 0: to be computed
    std::string Fluid;               // full fluid name
    int32_t Percentage = 0;          // concentration, % (0 for water)
    int DefrostOption = 0;           // key of the range file's [Defrost]
    long double PressureDrop = 0;    // fluid pressure drop limit, PressureDropUnit
    std::string PressureDropUnit;
    long double FlowRate = 0;        // fluid flow in FlowRateUnit; 0: from the duty
    std::string FlowRateUnit;
    int Orientation = 0;             // key of the range file's [Orientation]
    float FinSpacing = 0;            // required fin spacing, mm; 0: any
    std::string FinMatl;             // fin material code
    int32_t Volts = 0;               // 0: the model's
    int Phase = 0;                   // not used by this selector
    int Frequency = 0;               // 99: EC motors; 0: the model's
    int FanType = 0;                 // 0 any, 1 propeller, 2 axial free air, 3+ axial external
    double TolsMaxTubes = 0;         // most spare tubes per section
    double TolsSelectionSpeed = 0;   // width of the duty pre-check window
    bool TolsLowPDOption = false;    // low pressure drops allowed
    double TolsSensibleHeatRatio = 0;  // sensible heat ratio factor
    std::string ConnEnds;            // "S" same end only, "O" opposite only, else both
};

// The values of the range file in hand.
struct TRangeData {
    int32_t DutyIndex = 0;               // catalogue duty slot; always 1
    std::string CatalogueDutyUnit;       // unit of the catalogue duties
    uint8_t CatalogueTD = 0;             // catalogue temperature difference; always 8
    std::string CatalogueTDUnit;         // its unit, ending in "td"
    int32_t DefrostPriceIndex = 0;       // price slot of the base price
    int32_t MaterialPriceIndex = 0;      // price slot added for the materials (above 0)
    double MinFinSpacing = 0;            // fin spacing window of the materials, mm
    double MaxFinSpacing = 0;
    long double FinMaterialFactor = 0;   // air-side factor of the fin material
    int32_t OrientationPriceIndex = 0;   // price slot added for the orientation (above 0)
    std::string AirType;                 // "Free" or "External": the range's axial rating
    double AirFactor = 0;                // air volume factor of the required axial rating
    double FanDutyFactor = 0;            // duty factor of the required axial rating
    bool FrequencyDependent = false;     // models are rated per supply frequency
    bool HeaterHoles = false;            // coils have heater holes
    std::string HOTable;                 // replaces the coil code's first character for HO
    double HODutyFactor = 0;             // factor on U
    int16_t CoilsPerUnit = 0;            // coils per unit, at least 1
    TAirOption AirOption = aoDrawThrough;
    std::string DefrostCode;             // code of the required defrost option
    std::string PartNumberRules;         // [Glycol] "Part Number Rules"
    double PriceFactor = 0;              // factor on the price
    bool Glycol = false;                 // the range is available for glycol
    std::string FomfFile;                // stem of the circuit factor table name
    std::string Circuiting;              // "Std": only the standard circuiting
    long double MaxFluidVelocity = 0;    // fluid velocity limit, m/s
};

// The motor of the model in hand ("MOTOR.DAT").
struct TMotorData {
    std::string Key;             // motor key
    uint8_t Poles = 0;
    std::string Speed;           // speed code
    int16_t Volts = 0;
    uint8_t Phase = 0;
    uint8_t Frequency = 0;       // 99: an EC motor
    int32_t RPM = 0;
    int16_t OutputPower = 0;     // W
    int16_t InputPower = 0;      // W
    float FullLoadCurrent = 0;   // A
    float StartingCurrent = 0;   // A
    float MinAir = 0;            // the motor's air temperature limits (logged only)
    float MaxAir = 0;
};

}  // namespace zrv::glyc
