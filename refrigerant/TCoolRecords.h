// The working records of the air cooler selector: the checked requirements,
// the values of the range in hand, the working values of one selection and
// one model, and the motor data of the model in hand. They start zeroed and
// keep their values from one selection to the next on the same selector.
//
// Whole-number options that the host gives (orientation, defrost option,
// supply, fan type) are held as int, so a value is used exactly as it is
// written back to the requirements, never wrapped into a byte.
#pragma once

#include <string>

namespace zrv::cool {

// The requirements after CheckRequirements, in calculation form.
struct TRequirementData {
    double Duty = 0;            // required capacity in DutyUnit; 0: none required
    std::string DutyUnit;       // unit of Duty
    std::string DutyMethod;     // "G" gross; beginning with "N": net of fan heat
    std::string Refrigerant;    // refrigerant name ("R404A")
    std::string Circulation;    // key of the range file's [Circulation]
    double TD = 0;              // air on minus evaporating temperature, in TDUnit
    std::string TDUnit;         // the requirement TDUnit followed by "td" ("Ktd")
    std::string TDMethod;       // TD definition ("DT1")
    std::string TDType;         // "Dew": TD and EvapTemp at the dew point; else mid point
    double EvapTemp = 0;        // evaporating temperature in EvapTempUnit
    std::string EvapTempUnit;   // unit of EvapTemp
    std::string FinMatl;        // fin material code ("AL")
    int Orientation = 0;        // key of the range file's [Orientation]
    int DefrostOption = 0;      // key of the range file's [Defrost]; 0: no defrost
    float FinSpacing = 0;       // required fin spacing, mm; 0: any
    int Volts = 0;              // required supply volts; 0: any
    int Phase = 0;              // required phases; 0: any
    int Frequency = 0;          // required Hz; 99: an EC motor; 0: any
    int FanType = 0;            // 0 any, 1 propeller, 2 axial free air, 3+ axial external
    bool Frosting = false;      // the estimated air off is at or below 0 °C
    std::string TDTolUnit;      // "%" or a TD unit followed by "td"
    double TDTolMin = 0;        // tolerance below the required TD
    double TDTolMax = 0;        // tolerance above the required TD
};

// The values of the range file in hand.
struct TRangeData {
    double CirculationFactor = 0;     // [Circulation] factor
    double MinFinSpacingLowTemp = 0;  // [Low Temp] "Min Fin Spacing", mm
    int DutyIndex = 0;                // catalogue duty slot of the records (1 to 6)
    double DutyFactor = 0;            // the refrigerant's duty factor
    std::string DutyFactorText;       // the factor as written, or its table's name
    std::string CorrectionTableName;  // temperature correction table
    double RangeCorrectionFactor = 0; // correction factor at the required TD
    std::string CatalogueDutyUnit;    // units of the catalogue values
    std::string CatalogueTDUnit;      //   (followed by "td")
    std::string CatalogueEvapUnit;
    int DefrostPriceIndex = 0;        // price slot of the defrost option
    int MaterialPriceIndex = 0;       // price slot of the materials (used when above 0)
    double MinFinSpacing = 0;         // fin spacing limits of the materials, mm
    double MaxFinSpacing = 0;
    int OrientationPriceIndex = 0;    // price slot of the orientation (used when above 0)
    std::string AirType;              // "Free" or "External": the range's axial rating
    double AirFactor = 0;             // on air volume and throw of axial models
    double FanDutyFactor = 0;         // on the capacity of axial models
    std::string DefrostCode;          // code of the defrost option
    std::string PartNumberRules;      // [Range] "Part Number Rules"
    bool RefrigerantSuffix = false;   // the part number names the refrigerant
};

// Working values of one selection and of the model in hand. Temperatures in
// °C and temperature differences in K unless a unit is named.
struct TWorkData {
    double CatEvapMid = 0;        // Evapmp in the catalogue's evaporating unit
    double CatTDMid = 0;          // DT1mp in the catalogue's TD unit
    double TDWindowLow = 0;       // acceptable actual TDs, catalogue TD unit
    double TDWindowHigh = 0;
    std::string FinMaterial;      // fin material for factors, part numbers, weights
    std::string TubeMaterial;     // "CU", "ST" or "GA"
    double Evapmp = 0;            // mid-point evaporating temperature
    double Evapdp = 0;            // dew-point evaporating temperature
    double DT1dp = 0;             // dew-point, mid-point and bubble-point TDs
    double DT1mp = 0;
    double DT1bp = 0;
    double TDDewOffset = 0;       // DT1dp - DT1mp in the requirement's TD unit
    double ReqDT1dp = 0;          // DT1dp and DT1mp in the requirement's TD unit
    double ReqDT1mp = 0;
    double ModelFinSpacing = 0;   // fin spacing of the model in hand, mm
    double ModelDuty = 0;         // capacity of the model in hand, DutyUnit
    double ActualTD = 0;          // TD at which the model gives the required capacity
    double AirOn = 0;             // air on temperature, EvapTempUnit
    double ActualEvap = 0;        // evaporating temperature at the actual TD
    double Price = 0;             // price of the model with its options
    float CorrectionFactor = 0;   // temperature correction factor in use
    int RetryCount = 0;           // recalculations of the factor for the model
    long double CheckTD = 0;      // catalogue TD at which CorrectionFactor was read
    double FirstDuty = 0;         // capacity at the model's first evaluation
    double AirOffEstimate = 0;    // estimated air off temperature, °C
};

// The motor of the model in hand ("MOTOR.DAT").
struct TMotorData {
    std::string Key;          // motor key, at most 20 characters
    int Poles = 0;
    std::string Speed;        // speed code
    int Volts = 0;            // supply used for the key
    int Phase = 0;
    int Frequency = 0;        // 99: an EC motor
    int RPM = 0;              // revolutions per minute
    int OutputPower = 0;      // W
    int InputPower = 0;       // W
    float FullLoadCurrent = 0;
    float StartingCurrent = 0;
    float MinAir = 0;         // air temperature limits of the motor (0: none)
    float MaxAir = 0;
};

}  // namespace zrv::cool
