// Members, the requirement check and the ranking.
#include "fluidcoolers/TDryCSelect.h"

#include "fluidcoolers/DryCWork.h"
#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Process.h"
#include "platform/rtl/Text.h"
#include "refrigerant/TRankResults.h"
#include "support/Utilities.h"

namespace zrv {

namespace {

constexpr const char* kDegreesF = "\xB0" "F";      // "°F" in the ANSI code page
constexpr const char* kDegreesFtd = "\xB0" "Ftd";  // a difference in Fahrenheit degrees

}  // namespace

TDryCSelect::TDryCSelect() : decorations_(*this, Required, Range, Work) {
    DataModule = std::make_unique<TDryCDataModule>();
    Work.DataModule = DataModule.get();
    FinMatlTable = std::make_unique<TLookup>();
    ConnTable = std::make_unique<TConnections>();
}

TDryCSelect::~TDryCSelect() {
    ConnTable.reset();
    FinMatlTable.reset();
    Work.DataModule = nullptr;
    DataModule.reset();
}

void TDryCSelect::PrepareSelection() { TProdSelect::PrepareSelection(); }

// Apart from the condenser's: the score is no field of the work record and the
// rows end sorted by airon.
void TDryCSelect::FinishSelection() {
    const TRankSettings settings{Required.COPImportance, Required.FootPrintImportance,
                                 Required.PriceImportance, Required.ShowAllResults,
                                 Required.ExportTopNResults, "airon"};
    // The score of each row passes through this variable only.
    long double rankScore = 0;
    RankResults(*this, ProductINI.get(), settings, rankScore);
    ResultsChanged = true;
    TrimResults(*this, settings);
    ResultsChanged = true;
}

void TDryCSelect::CheckRequirements() {
    BeginRequirementCheck("TDryCSelect.CheckRequirements");

    // The four readers: the requirement's text converted (its default when
    // empty or, for numbers, unreadable), written back and logged.
    // The number readers stay here: they read with the process separator, and a
    // Double overflow is raised after the text is written back.
    auto number = [&](const std::string& name, rtl::Extended def) {
        const rtl::Extended value = StrToFloatDef(GetRequirement(name), def);
        WriteBackRequirement(name, rtl::FloatToStr(value));
        return value;
    };
    // A Double requirement beyond Double range raises EOverflow once its
    // text is written back, so no infinity reaches the checks or the log.
    auto real = [&](const std::string& name, rtl::Extended def) {
        return rtl::CheckedDouble(number(name, def));
    };

    dryc::TRequirementData& r = Required;
    r.Duty = number("Duty", 0);
    r.DutyUnit = ReadRequirementText("DutyUnit", "kW");
    r.Ambient = number("Ambient", 32);
    r.AmbientUnit = ReadRequirementText("AmbientUnit", "C");
    r.AmbientMin = number("AmbientMin", 1);
    r.AmbientMax = number("AmbientMax", 99);
    r.AmbientTolUnit = ReadRequirementText("AmbientTolUnit", "C");
    r.PreferredAmbient = number("PreferredAmbient", 1);
    r.AmbientTolMax = number("AmbientTolMax", 99);
    r.FluidIn = number("FluidIn", 0);
    r.FluidOut = number("FluidOut", 0);
    r.Fluid = ReadRequirementText("Fluid", "Ethylene Glycol");
    r.Percentage = ReadRequirementInteger("Percentage", 30);
    if (rtl::SameText(r.Fluid, "Water")) r.Percentage = 0;
    r.Noise = real("Noise", 70);
    r.NoiseMin = real("NoiseMin", 2);    // echoed; the window is set below
    r.NoiseMax = real("NoiseMax", 255);
    r.NoiseUnit = ReadRequirementText("NoiseUnit", "dB(A)");
    r.NoiseTolMin = real("NoiseTolMin", 99);
    r.NoiseTolMax = real("NoiseTolMax", 1);
    r.NoiseTolUnit = ReadRequirementText("NoiseTolUnit", "dB(A)");
    r.NoiseDistance = real("NoiseDistance", 10);
    r.NoiseDistanceUnit = ReadRequirementText("NoiseDistanceUnit", "m");
    r.NoiseType = ReadRequirementText("NoiseType", "hori");
    r.PolesFilter = ReadRequirementText("PolesFilter", "*");
    r.FansetManufacturerFilter = ReadRequirementText("FansetManufacturerFilter", "*");
    r.PressureDrop = number("PressureDrop", 90);
    r.PressureDropUnit = ReadRequirementText("PressureDropUnit", "kPa");
    r.FlowRate = number("FlowRate", 0);
    r.FlowRateUnit = ReadRequirementText("FlowRateUnit", "l/s");
    r.Vertical = ReadRequirementBoolean("Vertical");
    r.FinMatl = ReadRequirementText("FinMatl", "AL");

    // ElecSupply: volts-phase-frequency; "EC" as the frequency asks for an
    // EC motor; 230 V three-phase wires the motor for "L". Phase and
    // frequency keep the low 8 bits.
    r.MotorWiringL = false;
    const TElecSupply supply = ParseElecSupply(ReadRequirementText("ElecSupply", ""));
    r.ElecVolts = supply.Volts;
    r.ElecPhase = static_cast<uint8_t>(supply.Phase & 0xFF);
    r.ElecFrequency = static_cast<uint8_t>(supply.Frequency & 0xFF);
    if (r.ElecVolts == 230 && r.ElecPhase == 3) r.MotorWiringL = true;

    r.Altitude = number("Altitude", 0);
    r.AltitudeUnit = ReadRequirementText("AltitudeUnit", "m");
    r.TolsMaxTubes = real("TolsMaxTubes", 2);
    r.TolsSelectionSpeed = real("TolsSelectionSpeed", 0.5L);
    r.TolsLowPDOption = ReadRequirementBoolean("TolsLowPDOption");

    r.NoiseMin = r.Noise - Converter->AsNumber(r.NoiseTolMin, r.NoiseTolUnit, r.NoiseUnit.str());
    r.NoiseMax = r.Noise + Converter->AsNumber(r.NoiseTolMax, r.NoiseTolUnit, r.NoiseUnit.str());
    Logfile->LogFmt("Noise limits:  min: %g - noise: %g - max: %g.  Type: %s", r.NoiseMin, r.Noise,
                    r.NoiseMax, r.NoiseType);

    r.COPImportance = number("COPImportance", 0);
    r.FootPrintImportance = number("FootPrintImportance", 0);
    r.PriceImportance = number("PriceImportance", 0);
    r.ShowAllResults = ReadRequirementBoolean("ShowAllResults");
    Logfile->LogFmt("Importance: COP: %.2f, FootPrint: %.2f, Price: %.2f, Results: %s",
                    r.COPImportance, r.FootPrintImportance, r.PriceImportance,
                    BoolToStr(r.ShowAllResults));
    r.ExportTopNResults = ReadRequirementInteger("ExportTopNResults", -1);
    r.ConnEnds = ReadRequirementText("ConnEnds", "");
    r.ConnType = ReadRequirementText("ConnType", "");
    r.Sections = ReadRequirementInteger("Sections", 0);
    r.MaxWidth = ReadRequirementInteger("MaxWidth", 0);
    r.MaxLength = ReadRequirementInteger("MaxLength", 0);

    DataModule->DataPath().SetPath(GetDataPath());
    ConvertIntoWork();
}

// Steps 6 to 11 of the requirement check: the work record in the
// calculation units, the fluid, and the completed duty triangle.
void TDryCSelect::ConvertIntoWork() {
    const dryc::TRequirementData& r = Required;
    TConverter& c = *Converter;
    const std::string ambientUnit = r.AmbientUnit.str();
    Work.Duty = c.AsNumber(static_cast<double>(r.Duty), r.DutyUnit.str(), "Btu/Hr");
    Work.AirOn = c.AsNumber(static_cast<double>(r.Ambient), ambientUnit, kDegreesF);
    Work.FluidIn = r.FluidIn == 0 ? 0 : c.AsNumber(static_cast<double>(r.FluidIn), ambientUnit, kDegreesF);
    Work.FluidOut =
        r.FluidOut == 0 ? 0 : c.AsNumber(static_cast<double>(r.FluidOut), ambientUnit, kDegreesF);
    Work.Flow = c.AsNumber(static_cast<double>(r.FlowRate), r.FlowRateUnit, "Gpm");
    Work.FluidCode = FluidCode(r.Fluid);
    Logfile->LogFmt("Fluid Name: %s, Required Fluid: %s, Fluid Percent: %d", Work.FluidCode, r.Fluid,
                    r.Percentage);
    Work.Percentage = r.Percentage;
    Work.FinMatl = r.FinMatl;
    Work.Noise = c.AsNumber(r.Noise, r.NoiseUnit.str(), "dB(A)");
    Work.NoiseDistance = c.AsNumber(r.NoiseDistance, r.NoiseDistanceUnit, "m");
    Work.Altitude = c.AsNumber(static_cast<double>(r.Altitude), r.AltitudeUnit, "ft");

    Work.AltitudeFactor = 1;
    if (Work.Altitude > 0) Work.AltitudeFactor = 1 - rtl::Div(0.0263L * Work.Altitude, 1000);
    Logfile->LogFmt("Altitude Factor: %.4g", Work.AltitudeFactor);

    Work.FluidOpTemp = CalcFluidOpTemp(Work);
    Logfile->LogFmt("Operating Temperature: %.2f \xB0" "F", Work.FluidOpTemp);
    TFluid& fluid = DataModule->Fluid();
    fluid.SetFluidName(Work.FluidCode);
    fluid.SetConcentration(static_cast<float>(Work.Percentage));
    fluid.SetOperatingTemperature(rtl::CheckedSingle(Work.FluidOpTemp));
    fluid.CheckLookup();
    fluid.Density();  // a concentration or temperature outside the table raises here

    Work.PDLimit = c.AsNumber(static_cast<double>(r.PressureDrop), r.PressureDropUnit, "FtHd");
    const std::string tolUnit = r.AmbientTolUnit.str() + "td";
    Work.AirOnLow = Work.AirOn - c.AsNumber(static_cast<double>(r.PreferredAmbient), tolUnit, kDegreesFtd);
    Work.AirOnHigh = Work.AirOn + c.AsNumber(static_cast<double>(r.AmbientTolMax), tolUnit, kDegreesFtd);

    if (Work.Duty == 0) Work.Duty = CalcDutyFromFlow(Work);
    if (r.Altitude > 0) {
        Work.Duty = rtl::Div(Work.Duty, Work.AltitudeFactor);
        if (r.Duty == 0 && Work.Flow != 0) Work.Flow = 0;
    }
    Logfile->LogFmt("Duty: %.2f Btu/hr", Work.Duty);
    if (Work.FluidIn == 0) Work.FluidIn = CalcFluidInFromOut(Work);
    Logfile->LogFmt("Fluid On: %.2f \xB0" "F", Work.FluidIn);
    if (Work.FluidOut == 0) Work.FluidOut = CalcFluidOutFromIn(Work);
    Logfile->LogFmt("Fluid Off: %.2f \xB0" "F", Work.FluidOut);
    if (Work.Flow == 0) Work.Flow = CalcFlowFromDuty(Work);
    Logfile->LogFmt("Flow Rate: %.4f gall/min", Work.Flow);
}

std::string TDryCSelect::FluidCode(const std::string& FluidName) { return FluidName.substr(0, 5); }

std::string TDryCSelect::GetModelField(const std::string& Key, const std::string& ModelName) {
    if (!RangeINI) return {};
    return TRowDecorations::GetModelField(*RangeINI, Key, ModelName);
}

std::string TDryCSelect::BuildPartNumber(const std::string& ModelName) {
    return decorations_.BuildPartNumber(Range.PartNumberRules, ModelName);
}

bool TDryCSelect::Reject(int Level, const std::string& Message) {
    Logfile->Log(Message, Level);
    return false;
}

}  // namespace zrv
