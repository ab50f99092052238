// The records of the dry cooler selector beside the shared work record
// (fluidcoolers/TWorkData.h): the checked requirements, the values of the
// range file in hand and the motor of the model in hand.
//
// All three start zeroed and keep their values from one selection to the
// next on the same selector; each level of the search overwrites what it
// fills. Texts the catalogue bounds are TShortString, cut when stored.
// Extended is long double, as in the work record.
#pragma once

#include <cstdint>
#include <string>

#include "coilcalc/TAirDensity.h"
#include "fluidcoolers/TShortString.h"

namespace zrv::dryc {

using Extended = long double;

// The requirements after CheckRequirements, in the units the host gave
// (the work record holds the converted values).
struct TRequirementData {
    Extended Duty = 0;                   // 0: computed from the flow
    TShortString<20> DutyUnit;
    Extended Ambient = 0;                // design air on, AmbientUnit
    TShortString<20> AmbientUnit;        // also the unit of FluidIn and FluidOut
    Extended AmbientMin = 0;             // echoed only
    Extended AmbientMax = 0;             // echoed only
    Extended PreferredAmbient = 0;       // below Ambient: lower end of the air-on search
    Extended AmbientTolMax = 0;          // above Ambient: upper end of the air-on search
    TShortString<20> AmbientTolUnit;     // followed by "td" when converted
    Extended FluidIn = 0;                // 0: computed
    Extended FluidOut = 0;               // 0: computed
    std::string Fluid;                   // [Fluids] key of the range file
    int32_t Percentage = 0;              // 0 for water
    double Noise = 0;                    // required noise, NoiseUnit
    double NoiseMax = 0;                 // noise window: Noise + NoiseTolMax
    double NoiseMin = 0;                 //               Noise - NoiseTolMin
    TShortString<20> NoiseUnit;
    double NoiseTolMin = 0;
    double NoiseTolMax = 0;
    std::string NoiseTolUnit;
    double NoiseDistance = 0;            // as entered, NoiseDistanceUnit
    std::string NoiseDistanceUnit;
    std::string NoiseType;               // "mean", "power", else the orientation's noise
    std::string PolesFilter;             // list filter over the pole counts
    Extended PressureDrop = 0;           // limit, PressureDropUnit
    std::string PressureDropUnit;
    Extended FlowRate = 0;               // 0: computed from the duty
    std::string FlowRateUnit;
    bool Vertical = false;               // vertically mounted unit
    std::string FinMatl;                 // [Materials] key of the range file
    int32_t ElecVolts = 0;               // supply asked for; 0: the model's own
    uint8_t ElecPhase = 0;
    uint8_t ElecFrequency = 0;           // Hz; 99 an EC supply
    Extended Altitude = 0;               // AltitudeUnit
    std::string AltitudeUnit;            // also the length unit of the row's fluidvel
    double TolsMaxTubes = 0;             // spare tubes allowed per section
    double TolsSelectionSpeed = 0;       // duty window factor of the feasibility test
    bool TolsLowPDOption = false;        // accept pressure drops below 2.6 ft
    Extended COPImportance = 0;          // ranking weights
    Extended FootPrintImportance = 0;
    Extended PriceImportance = 0;
    bool ShowAllResults = false;
    int32_t ExportTopNResults = -1;      // negative keeps every row
    bool MotorWiringL = false;           // 230 V three-phase supply
    std::string ConnEnds;                // "S" same end only, "O" opposite only
    TShortString<10> ConnType;           // echoed; the connections recalculation reads it
    int32_t Sections = 0;                // echoed; the connections recalculation reads it
    int32_t MaxWidth = 0;                // mm; 0 any
    int32_t MaxLength = 0;               // mm; 0 any
    std::string FansetManufacturerFilter;
};

// The values of the range file in hand (IsValidRange).
struct TRangeData {
    bool FrequencyDependent = false;     // models rated for one supply frequency
    uint8_t DutyIndex = 0;               // catalogue duty column of the records
    TShortString<10> CatalogueDutyUnit;
    uint8_t CatalogueTD = 0;             // catalogue TD, CatalogueTDUnit
    TShortString<10> CatalogueTDUnit;    // the [Duties] unit followed by "td"
    uint8_t MaterialPriceIndex = 0;      // base price column (1 to 8)
    uint8_t VerticalPriceIndex = 0;      // 0: no vertical extra
    TAirOption AirOption = aoDrawThrough;
    bool HeaterHoles = false;            // never set for dry coolers
    Extended MaterialFactor = 0;         // multiplies the air-side coefficient
    bool VBank = false;
    int16_t CoilsPerUnit = 0;            // 1 or more once the range is valid
    std::string PartNumberRules;
    TShortString<10> FomfFile;           // circuit factor table stem
    Extended TDDFactor = 0;              // overrides; 0: use the formula
    Extended HIFactor = 0;
    Extended EmpDFactor = 0;
    bool Use07Factors = false;
    std::string TpcOption;               // circuiting option, "T" or "C"
    Extended MaxFluidVelocity = 0;       // m/s (the work record holds ft/s)
    int32_t FluidPriceIndex = 0;         // 0: no fluid surcharge
};

// The motor of the model in hand ("MOTOR.DAT", twelve columns).
struct TMotorData {
    TShortString<20> Key;                // motor key
    uint8_t Poles = 0;
    TShortString<1> Speed;               // speed code
    int32_t Volts = 0;                   // supply used for the key
    uint8_t Phase = 0;
    uint8_t Frequency = 0;               // 99: EC
    int32_t RPM = 0;                     // column 1
    int32_t OutputPower = 0;             // W, column 2
    int32_t InputPower = 0;              // W, column 3
    float FullLoadCurrent = 0;           // A, column 4
    float StartingCurrent = 0;           // A, column 5
    float MaxFullLoadCurrent = 0;        // column 6
    float MaxStartingCurrent = 0;        // column 7
    float MinAirTemp = 0;                // column 8: deg C in the table; the circuit
    float MaxAirTemp = 0;                // column 9  evaluation leaves AmbientUnit
    int16_t FanDiameter = 0;             // column 10
    int16_t MaxRPM = 0;                  // column 11
    float ControlVoltage = 0;            // column 12
};

}  // namespace zrv::dryc
