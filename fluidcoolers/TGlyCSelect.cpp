// Members, the requirement check and the motor data.
#include "fluidcoolers/TGlyCSelect.h"

#include "fluidcoolers/FluidBalance.h"
#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Process.h"
#include "platform/rtl/Text.h"
#include "support/Utilities.h"

namespace zrv {

namespace {

constexpr const char* kDegreesF = "\xB0" "F";     // "°F" in the ANSI code page
constexpr const char* kDegreesFtd = "\xB0" "Ftd"; // "°Ftd"

}  // namespace

TGlyCSelect::TGlyCSelect() : decorations_(*this, Required, Range, Work) {
    dataModule_ = std::make_unique<TDryCDataModule>();
    Work.DataModule = dataModule_.get();
    FinMatlTable = std::make_unique<TLookup>();
    ConnectionTable = std::make_unique<TConnections>();
    // "CONNS.DAT" of the data folder that CheckRequirements gives the module.
    ConnectionTable->SetDataPath(&dataModule_->DataPath());
    ConnectionTable->SetDataFile("CONNS.DAT");
}

TGlyCSelect::~TGlyCSelect() {
    ConnectionTable.reset();
    FinMatlTable.reset();
    Work.DataModule = nullptr;
    dataModule_.reset();
}

std::string TGlyCSelect::GetProductDataPath() { return GetDataPath() + "COOL/"; }

void TGlyCSelect::PrepareSelection() { TProdSelect::PrepareSelection(); }

void TGlyCSelect::FinishSelection() { TProdSelect::FinishSelection(); }

std::string TGlyCSelect::FluidCode(std::string_view FluidName) {
    return std::string(FluidName.substr(0, 5));
}

bool TGlyCSelect::Reject(int Level, const std::string& Message) {
    Logfile->Log(Message, Level);
    return false;
}

std::string TGlyCSelect::CircuitText(const TCoolModel& Model) const {
    return rtl::Format("%s (%d c of %g t)", Model.ModelName, Work.CircuitsPerSection,
                       Work.TubesPerCircuit);
}

void TGlyCSelect::CheckRequirements() {
    BeginRequirementCheck("TGlyCSelect.CheckRequirements");

    // The four readers: the value written back as text and logged as
    // "name=value".
    // Apart from the air cooler's number reader: the value stays Extended here.
    auto readNumber = [&](const std::string& name, long double def) {
        const long double value = rtl::Checked(StrToFloatDef(GetRequirement(name), def));
        WriteBackRequirement(name, rtl::FloatToStr(value));
        return value;
    };

    glyc::TRequirementData& r = Required;
    r.Duty = readNumber("Duty", 0);
    r.DutyUnit = ReadRequirementText("DutyUnit", "kW");
    r.Ambient = readNumber("Ambient", 32);
    r.AmbientUnit = ReadRequirementText("AmbientUnit", "C");
    r.AmbientMin = readNumber("AmbientMin", 2);
    r.AmbientMax = readNumber("AmbientMax", 99);
    r.AmbientTolUnit = ReadRequirementText("AmbientTolUnit", "C");
    r.AmbientTolMin = readNumber("AmbientTolMin", 2);
    r.AmbientTolMax = readNumber("AmbientTolMax", 2);
    r.FluidIn = readNumber("FluidIn", 0);
    r.FluidOut = readNumber("FluidOut", 0);
    r.Fluid = ReadRequirementText("Fluid", "Ethylene Glycol");
    r.Percentage = ReadRequirementInteger("Percentage", 30);
    if (rtl::SameText(r.Fluid, "Water")) r.Percentage = 0;
    r.PressureDrop = readNumber("PressureDrop", 90);
    r.PressureDropUnit = ReadRequirementText("PressureDropUnit", "kPa");
    r.FlowRate = readNumber("FlowRate", 0);
    r.FlowRateUnit = ReadRequirementText("FlowRateUnit", "l/s");
    r.DefrostOption = ReadRequirementInteger("DefrostOption", 0);
    r.FanType = ReadRequirementInteger("FanType", 0);
    r.Orientation = ReadRequirementInteger("Orientation", 0);
    r.FinMatl = ReadRequirementText("FinMatl", "AL");

    // FinSpacing: a number of millimetres, or "<n> fpi" fins per inch.
    r.FinSpacing = ParseFinSpacing(ReadRequirementText("FinSpacing", ""));

    // ElecSupply: volts, phase and frequency joined by "-"; "EC" as the
    // frequency asks for EC motors.
    const TElecSupply supply = ParseElecSupply(ReadRequirementText("ElecSupply", ""));
    r.Volts = supply.Volts;
    r.Phase = supply.Phase;
    r.Frequency = supply.Frequency;

    r.TolsMaxTubes = static_cast<double>(readNumber("TolsMaxTubes", 2));
    r.TolsSelectionSpeed = static_cast<double>(readNumber("TolsSelectionSpeed", 0.5L));
    r.TolsLowPDOption = ReadRequirementBoolean("TolsLowPDOption");
    r.TolsSensibleHeatRatio = static_cast<double>(readNumber("TolsSensibleHeatRatio", 0.75L));
    r.ConnEnds = ReadRequirementText("ConnEnds", "");

    WorkModule(Work).DataPath().SetPath(GetDataPath());
    ConvertIntoWork();
}

// Steps after the reading: the work record in calculation units, the fluid
// and the completed fluid state.
void TGlyCSelect::ConvertIntoWork() {
    const glyc::TRequirementData& r = Required;
    auto convert = [&](long double value, const std::string& from, const char* to) -> long double {
        return Converter->AsNumber(static_cast<double>(value), from, to);
    };
    Work.Duty = convert(r.Duty, r.DutyUnit, "Btu/Hr");
    Work.AirOn = convert(r.Ambient, r.AmbientUnit, kDegreesF);
    Work.FluidIn = r.FluidIn == 0 ? 0 : convert(r.FluidIn, r.AmbientUnit, kDegreesF);
    Work.FluidOut = r.FluidOut == 0 ? 0 : convert(r.FluidOut, r.AmbientUnit, kDegreesF);
    Work.Flow = convert(r.FlowRate, r.FlowRateUnit, "Gpm");

    Work.FluidCode = FluidCode(r.Fluid);
    Logfile->LogFmt("Fluid Name: %s, Required.Fluid: %s", Work.FluidCode, r.Fluid);
    Work.Percentage = r.Percentage;
    Work.FinMatl = r.FinMatl;

    Work.FluidOpTemp = CalcFluidOpTemp(Work);
    Logfile->LogFmt("Operating Temperature: %.2f \xB0" "F", Work.FluidOpTemp);

    TFluid& fluid = WorkModule(Work).Fluid();
    fluid.SetFluidName(Work.FluidCode);
    fluid.SetConcentration(static_cast<float>(Work.Percentage));
    fluid.SetOperatingTemperature(rtl::CheckedSingle(Work.FluidOpTemp));
    fluid.CheckLookup();
    Logfile->LogFmtLevel(7, "Fluid: %s, Concentration: %.2f", fluid.FluidName(), fluid.Concentration());

    Work.PDLimit = convert(r.PressureDrop, r.PressureDropUnit, "FtHd");
    const std::string tolUnit = r.AmbientTolUnit.str() + "td";
    Work.AirOnLow = Work.AirOn - convert(r.AmbientTolMin, tolUnit, kDegreesFtd);
    Work.AirOnHigh = Work.AirOn + convert(r.AmbientTolMax, tolUnit, kDegreesFtd);

    // The balance ties duty, flow and the two fluid temperatures together:
    // it completes one missing value. With two missing, a temperature of 0
    // would stand in for the missing one (a duty taken over |FluidIn - 0 F|,
    // an invented outlet): the fluid state is not determined.
    const int missing = (Work.Duty == 0) + (Work.Flow == 0) + (Work.FluidIn == 0) + (Work.FluidOut == 0);
    if (missing > 1)
        throw rtl::Exception(
            "The fluid state cannot be completed from the requirements: give three of the duty, "
            "the flow rate and the two fluid temperatures.");
    // The balance divides by the flow or by the temperature change; without
    // enough of duty, flow and temperatures there is nothing to select for.
    try {
        if (Work.Duty == 0) Work.Duty = CalcDutyFromFlow(Work);
        if (Work.FluidIn == 0) Work.FluidIn = CalcGlyCFluidIn(Work);
        Logfile->LogFmt("Fluid On: %.2f \xB0" "F", Work.FluidIn);
        if (Work.FluidOut == 0) Work.FluidOut = CalcGlyCFluidOut(Work);
        Logfile->LogFmt("Fluid Off: %.2f \xB0" "F", Work.FluidOut);
        if (Work.Flow == 0) Work.Flow = CalcFlowFromDuty(Work);
        Logfile->LogFmt("Flow Rate: %.4f gall/min", Work.Flow);
    } catch (const rtl::EMathError& e) {
        throw rtl::Exception(rtl::Format(
            "The fluid state cannot be completed from the requirements (%s): give the duty or "
            "the flow rate, and the fluid temperatures that they leave open.",
            e.what()));
    }
    if (Work.Duty <= 0 || Work.Flow <= 0)
        throw rtl::Exception(
            "The fluid state cannot be completed from the requirements: the duty and the flow "
            "rate must be above 0.");
}

// Apart from the air cooler's motor look-up: the supply comes from the requirement
// before the model, the phase always from the model, and 16-bit powers are range checked.
void TGlyCSelect::ObtainMotorData(const TCoolModel& Model, glyc::TMotorData& MotorData,
                                  TLookup& Table) {
    const int volts = Required.Volts > 0 ? Required.Volts : Model.Volts;
    const int frequency = Required.Frequency > 0 ? Required.Frequency : Model.Frequency;
    const int phase = Model.Phases;
    MotorData.Key = rtl::Format("%s %d%s %d-%d-%d", Model.MotorCode, static_cast<int>(Model.MotorPoles),
                                Model.MotorSpeed, volts, phase, frequency);
    Logfile->Log("ObtainMotorData for: " + MotorData.Key, 7);
    MotorData.Poles = Model.MotorPoles;
    MotorData.Speed = Model.MotorSpeed;
    MotorData.Volts = static_cast<int16_t>(volts);
    MotorData.Phase = static_cast<uint8_t>(phase);
    MotorData.Frequency = static_cast<uint8_t>(frequency);
    try {
        Table.SetDataFile(GetProductDataPath() + "MOTOR.DAT");
        Table.SetRowMethod(lmMatch);
        Table.SetColumnMethod(lmMatch);
        Table.SetRowKey(MotorData.Key);
        auto column = [&](const char* key) {
            Table.SetColumnKey(key);
            return Table.Value();
        };
        // Whole numbers of the table, kept to the fields' ranges.
        auto whole = [&](const char* key, long double low, long double high) {
            const long double value = rtl::Trunc(column(key));
            if (value < low || value > high) throw rtl::ERangeError("Range check error");
            return value;
        };
        MotorData.RPM = static_cast<int32_t>(whole("1", INT32_MIN, INT32_MAX));
        MotorData.OutputPower = static_cast<int16_t>(whole("2", INT16_MIN, INT16_MAX));
        MotorData.InputPower = static_cast<int16_t>(whole("3", INT16_MIN, INT16_MAX));
        MotorData.FullLoadCurrent = column("4");
        MotorData.StartingCurrent = column("5");
        MotorData.MinAir = column("6");
        MotorData.MaxAir = column("7");
    } catch (const std::exception& e) {
        Logfile->LogFmt("%s reading motor data for %s", e.what(), MotorData.Key);
        MotorData.RPM = MotorData.OutputPower = MotorData.InputPower = 0;
        MotorData.FullLoadCurrent = MotorData.StartingCurrent = 0;
        MotorData.MinAir = MotorData.MaxAir = 0;
        MotorData.Frequency = 0;
        throw rtl::EInOutError("Motor not found", 0);
    }
    Logfile->LogFmtLevel(7, "RPM: %d; Win: %d; Wout: %d; SC: %.2g; FLC: %.2g; MinAir: %.2g; MaxAir: %.2g",
                         MotorData.RPM, MotorData.InputPower, MotorData.OutputPower,
                         MotorData.StartingCurrent, MotorData.FullLoadCurrent, MotorData.MinAir,
                         MotorData.MaxAir);
}

}  // namespace zrv
