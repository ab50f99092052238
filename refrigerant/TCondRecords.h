// The working records of the condenser selector: the checked requirements,
// the values of the range in hand, the working values of one selection and
// one model, and the motor data of the model in hand. They start zeroed and
// keep their values from one selection to the next on the same selector.
//
// Texts that the catalogue bounds are cut to their length when they are
// stored (CheckRequirements, ObtainMotorData). Whole-number options that the
// host gives (supply volts, phase, frequency) are held as int, so a value
// is used exactly as it is written back to the requirements.
#pragma once

#include <array>
#include <string>

namespace zrv::cond {

using Extended = long double;

// The requirements after CheckRequirements, in calculation form.
struct TRequirementData {
    double Duty = 0;                 // required heat rejection in DutyUnit; 0: none required
    std::string DutyUnit;            // unit of Duty (at most 20 characters)
    std::string Refrigerant;         // [Refrigerants] key and "Refrig.dat" row
    double Ambient = 0;              // air on temperature in AmbientUnit
    std::string AmbientUnit;
    Extended TD = 0;                 // condensing minus ambient, in TDUnit
    std::string TDUnit;              // the requirement TDUnit followed by "td"
    std::string TDType;              // "Dew" or "Mid" (others: Mid for the glide, Dew for the target)
    double Noise = 0;                // required noise in NoiseUnit
    double NoiseMin = 0;             // noise window, NoiseUnit
    double NoiseMax = 0;
    double NoiseTolMin = 0;          // allowed below / above Noise, NoiseTolUnit
    double NoiseTolMax = 0;
    std::string NoiseTolUnit;
    std::string NoiseUnit;
    double NoiseDistance = 0;        // distance of the required noise
    std::string NoiseDistanceUnit;
    std::string NoiseType;           // "mean", "power", else the orientation's noise (5 characters)
    std::string PolesFilter;         // list filter over the pole counts
    std::string FinMatl;             // fin material code
    bool Vertical = false;           // a vertically mounted unit
    bool SubcoolingSection = false;  // a subcooling section is required
    std::string SubcoolingOption;    // [Subcooling] key
    double Altitude = 0;             // site altitude in AltitudeUnit
    std::string AltitudeUnit;
    int ElecVolts = 0;               // required supply; 0: the model's own
    int ElecPhase = 0;
    int ElecFrequency = 0;           // Hz; 99: an EC motor
    std::string TDTolUnit;           // "%" or a TD unit followed by "td"
    double TDTolMin = 0;             // allowed below / above the target TD
    double TDTolMax = 0;
    Extended COPImportance = 0;      // ranking weights
    Extended FootPrintImportance = 0;
    Extended PriceImportance = 0;
    bool ShowAllResults = false;     // every row visible, final order by actual TD
    int ExportTopNResults = 0;       // keep ranks 1 to N; negative keeps all
    bool MotorWiringL = false;       // 230 V three-phase: motor_wiring "L"
    int ExternalPressure = 0;        // centrifugal fans at this pressure; 0: axial
    bool HorizontalDischarge = false;// echoed only
    std::string ConnUnitSystem;      // unit system of the connection sizes; empty: none (1 character)
    int MaxWidth = 0;                // mm; 0: any
    int MaxLength = 0;               // mm; 0: any
    std::string FansetManufacturerFilter;  // list filter over the fan-set maker code
    double HotGasTemp = 0;           // °C; 0: the refrigerant's default superheat
};

// The values of the range file in hand.
struct TRangeData {
    bool VBank = false;                  // V-bank units
    int CoilsPerUnit = 0;
    double DesuperheatingFactor = 0;     // share of the glide lost to desuperheating
    double SubcoolingSurfaceFactor = 0;  // default share of the surface for subcooling
    double SubcoolingDutyFactor = 0;     // default duty lost to a subcooling section
    double AltitudeConstant = 0;         // duty loss per 1000 ft
    bool FrequencyDependent = false;     // models rated for one supply frequency
    int DutyIndex = 0;                   // catalogue duty slot of the records (only 1)
    double RefrigerantFactor = 0;        // duty factor of the refrigerant
    std::string CatalogueDutyUnit;
    std::string CatalogueTDUnit;         // followed by "td"
    int MaterialPriceIndex = 0;          // price slots (1 to 8; others 0 when unused)
    int SubcoolingPriceIndex = 0;
    int VerticalPriceIndex = 0;
    std::string PartNumberRules;         // [Range] "Part Number Rules"
    int CentrifugalPriceIndex = 0;
    int RefrigerantPriceIndex = 0;
    bool RefrigerantSuffix = false;      // part number names the refrigerant; connections "TBC"
    bool ConnectionsTBC = false;         // connections and category "TBC"
};

// Working values of one selection and of the model in hand. Temperatures in
// °C and temperature differences in K unless a unit is named.
struct TWorkData {
    double DT1dp = 0;             // dew-, mid- and bubble-point TDs
    double DT1mp = 0;
    double DT1bp = 0;
    double ReqDT1dp = 0;          // DT1dp and DT1mp in the requirement TD unit
    double ReqDT1mp = 0;
    double CatTDmp = 0;           // mid-point TD of the catalogue rating point
    double TargetTD = 0;          // TD the window is centred on
    double TDWindowLow = 0;       // acceptable actual TDs
    double TDWindowHigh = 0;
    double ModelNoise = 0;        // dB(A) at the required distance
    double ModelNoiseMean = 0;    // 0 when the record has none
    double NoiseDistanceM = 0;    // NoiseDistance in metres
    double SoundPower = 0;
    double ModelDuty = 0;         // capacity after the factors
    double AltitudeFt = 0;
    double AltitudeFactor = 0;
    double ActualTD = 0;          // TD at which the model rejects the required duty
    double ActualDuty = 0;        // capacity at the required TD
    double BasicDuty = 0;         // capacity without subcooling
    double SubcoolDegrees = 0;    // K
    double Price = 0;             // price with the options
    Extended COP = 0;             // catalogue duty / total fan input power
    Extended Footprint = 0;       // m2
    Extended RankScore = 0;       // score of the row in hand
    Extended UnitWidth = 0;       // mm
    Extended UnitLength = 0;      // mm
    Extended CondTemp = 0;        // condensing temperature
    std::string FinMaterial;      // fin material in use
    std::string TubeMaterial;     // "CU", "ST" or "GA"
    std::string SubcoolingName;   // subcooling option of the row
    std::array<double, 7> SubcoolingData{};  // subcooling constants
    double DefaultSuperheat = 0;  // K
    double HotGasSuperheat = 0;   // K
    double HotGasFactor = 0;
    double HotGasTemperature = 0;
    std::string FluidGroup;       // one character
    double PSMax = 0;             // maximum pressure of the refrigerant
};

// The motor of the model in hand ("MOTOR.DAT", twelve columns).
struct TMotorData {
    std::string Key;              // motor key, at most 20 characters
    int Poles = 0;
    std::string Speed;            // speed code
    int Volts = 0;                // supply used for the key
    int Phase = 0;
    int Frequency = 0;            // 99: EC
    int RPM = 0;                  // column 1
    int OutputPower = 0;          // W, column 2
    int InputPower = 0;           // W, column 3
    float FullLoadCurrent = 0;    // A, column 4
    float StartingCurrent = 0;    // A, column 5
    float MaxFullLoadCurrent = 0; // column 6
    float MaxStartingCurrent = 0; // column 7
    float MinFanTemp = 0;         // column 8, whole degrees
    float MaxFanTemp = 0;         // column 9, whole degrees
    int FanDiameter = 0;          // column 10
    int MaxRPM = 0;               // column 11
    float ControlVoltage = 0;     // column 12
};

}  // namespace zrv::cond
