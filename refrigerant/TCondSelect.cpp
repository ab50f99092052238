// Members, the requirement check and the glide.
#include "refrigerant/TCondSelect.h"

#include "coilcalc/Glide.h"
#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Process.h"
#include "platform/rtl/Text.h"
#include "refrigerant/TRankResults.h"
#include "support/Utilities.h"

namespace zrv {

namespace {

constexpr const char* kDegreesC = "\xB0" "C";  // "°C" in the ANSI code page

// A text field of n characters: a longer value is cut.
std::string Cut(const std::string& text, size_t n) { return text.substr(0, n); }

}  // namespace

TCondSelect::TCondSelect() : decorations_(*this, Required, Range, Work) {
    RefrigTable = std::make_unique<TLookup>();
    FinMatlTable = std::make_unique<TLookup>();
    MotorTable = std::make_unique<TLookup>();
    CentrifugalTable = std::make_unique<TLookup>();
    ImpMetConnTable = std::make_unique<TLookup>();
    CoilCode = std::make_unique<TCoilCode>();
    FinData = std::make_unique<TFinData>();
}

// Members are destroyed in the reverse order of their declaration, so the
// seven objects go in the reverse order of their making.
TCondSelect::~TCondSelect() = default;

void TCondSelect::PrepareSelection() { TProdSelect::PrepareSelection(); }

// Apart from the dry cooler's: the score stays in Work.RankScore and the rows end
// sorted by acttd.
void TCondSelect::FinishSelection() {
    const TRankSettings settings{Required.COPImportance, Required.FootPrintImportance,
                                 Required.PriceImportance, Required.ShowAllResults,
                                 Required.ExportTopNResults, "acttd"};
    RankResults(*this, ProductINI.get(), settings, Work.RankScore);
    ResultsChanged = true;
    TrimResults(*this, settings);
    ResultsChanged = true;
}

void TCondSelect::CheckRequirements() {
    BeginRequirementCheck("TCondSelect.CheckRequirements");

    // The four readers: the requirement's text converted (its default when
    // empty or, for numbers, unreadable), written back and logged.
    // The number readers stay here: they read with a point whatever the process
    // separator, and a Double overflow is raised before the text is written back.
    auto number = [&](const std::string& name, rtl::Extended def) {
        const rtl::Extended value = StrToFloatDotDef(GetRequirement(name), def);
        WriteBackRequirement(name, rtl::FloatToStr(value));
        return value;
    };
    // A Double field: a number beyond its range raises EOverflow before it
    // is written back.
    auto real = [&](const std::string& name, rtl::Extended def) {
        const double value = rtl::CheckedDouble(StrToFloatDotDef(GetRequirement(name), def));
        WriteBackRequirement(name, rtl::FloatToStr(value));
        return value;
    };

    cond::TRequirementData& r = Required;
    r.Duty = real("Duty", 5);
    r.DutyUnit = Cut(ReadRequirementText("DutyUnit", "kW"), 20);
    r.Refrigerant = Cut(ReadRequirementText("Refrigerant", "R404A"), 20);
    r.Ambient = real("Ambient", 25);
    r.AmbientUnit = Cut(ReadRequirementText("AmbientUnit", "C"), 20);
    r.TD = number("TD", 15);
    r.TDUnit = Cut(ReadRequirementText("TDUnit", "K") + "td", 20);
    r.TDType = ReadRequirementText("TDType", "Dew");
    r.TDTolMax = real("TDTolMax", 1);
    r.TDTolMin = real("TDTolMin", 2 * static_cast<rtl::Extended>(r.TDTolMax));
    r.TDTolUnit = ReadRequirementText("TDTolUnit", "K");
    if (r.TDTolUnit != "%") r.TDTolUnit += "td";
    r.Noise = real("Noise", 50);
    real("NoiseMin", 2);    // echoed; the window is set below
    real("NoiseMax", 255);
    r.NoiseUnit = Cut(ReadRequirementText("NoiseUnit", "dB(A)"), 20);
    r.NoiseTolMin = real("NoiseTolMin", 99);
    r.NoiseTolMax = real("NoiseTolMax", 2);
    r.NoiseTolUnit = Cut(ReadRequirementText("NoiseTolUnit", "dB(A)"), 20);
    r.NoiseDistance = real("NoiseDistance", 10);
    r.NoiseDistanceUnit = Cut(ReadRequirementText("NoiseDistanceUnit", "m"), 20);
    r.NoiseType = Cut(ReadRequirementText("NoiseType", "hori"), 5);
    r.PolesFilter = ReadRequirementText("PolesFilter", "*");
    r.FansetManufacturerFilter = ReadRequirementText("FansetManufacturerFilter", "*");
    r.FinMatl = Cut(ReadRequirementText("FinMatl", "AL"), 20);
    r.Vertical = ReadRequirementBoolean("Vertical");
    r.SubcoolingSection = ReadRequirementBoolean("SubcoolingSection");
    // A section without an option uses SC7; an option other than SC0 asks
    // for a section. The requirement keeps the host's text.
    r.SubcoolingOption = ReadRequirementText("SubcoolingOption", "");
    if (r.SubcoolingSection && r.SubcoolingOption.empty()) r.SubcoolingOption = "SC7";
    if (!r.SubcoolingOption.empty() && r.SubcoolingOption != "SC0") r.SubcoolingSection = true;
    r.Altitude = real("Altitude", 0);
    r.AltitudeUnit = Cut(ReadRequirementText("AltitudeUnit", "m"), 20);

    // ElecSupply: volts-phase-frequency; "EC" as the frequency asks for an
    // EC motor; 230 V three-phase wires the motor for "L".
    r.MotorWiringL = false;
    const TElecSupply supply = ParseElecSupply(ReadRequirementText("ElecSupply", ""));
    r.ElecVolts = supply.Volts;
    r.ElecPhase = supply.Phase;
    r.ElecFrequency = supply.Frequency;
    if (r.ElecVolts == 230 && r.ElecPhase == 3) r.MotorWiringL = true;

    r.NoiseMin = r.Noise - Converter->AsNumber(r.NoiseTolMin, r.NoiseTolUnit, r.NoiseUnit);
    if (r.NoiseMin < 0) r.NoiseMin = 0;
    r.NoiseMax = r.Noise + Converter->AsNumber(r.NoiseTolMax, r.NoiseTolUnit, r.NoiseUnit);
    if (r.NoiseMax < 0) r.NoiseMax = 0;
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
    r.ExternalPressure = ReadRequirementInteger("ExternalPressure", 0);
    r.HorizontalDischarge = ReadRequirementBoolean("HorizontalDischarge");
    r.ConnUnitSystem = Cut(ReadRequirementText("ConnUnitSystem", ""), 1);
    r.MaxWidth = ReadRequirementInteger("MaxWidth", 0);
    r.MaxLength = ReadRequirementInteger("MaxLength", 0);
    r.HotGasTemp = real("HotGasTemp", 0);
}

void TCondSelect::GlideCalculations(bool Catalogue) {
    Logfile->Log("TCondSelect.GlideCalculations", 1);
    float ambient = 25;
    float td = 15;
    if (!Catalogue) {
        ambient = rtl::CheckedSingle(Converter->AsNumber(Required.Ambient, Required.AmbientUnit, kDegreesC));
        td = rtl::CheckedSingle(
            Converter->AsNumber(static_cast<double>(Required.TD), Required.TDUnit, "Ktd"));
    }
    RefrigTable->SetDataFile(GetDataPath() + "Refrig.dat");
    const float condensing = rtl::CheckedSingle(static_cast<rtl::Extended>(ambient) + td);
    const float glide = static_cast<float>(CalcGlide(Required.Refrigerant, *RefrigTable, condensing));
    const float g = rtl::CheckedSingle((1 - static_cast<rtl::Extended>(Range.DesuperheatingFactor)) * glide);
    if (Required.TDType == "Dew") {
        Work.DT1dp = td;
        Work.DT1mp = static_cast<double>(td - 0.5L * g);
    } else {
        Work.DT1mp = td;
        Work.DT1dp = static_cast<double>(td + 0.5L * g);
    }
    Work.DT1bp = static_cast<double>(Work.DT1mp - 0.5L * g);
    Work.ReqDT1dp = Converter->AsNumber(Work.DT1dp, "Ktd", Required.TDUnit);
    Work.ReqDT1mp = Converter->AsNumber(Work.DT1mp, "Ktd", Required.TDUnit);
    Logfile->LogFmt("Glide calculations for %s at %g ambient, %g condensing:", Required.Refrigerant,
                    ambient, condensing);
    Logfile->LogFmt("Glide = %.1f; Factor = %.2f; Result = %.1f", glide, Range.DesuperheatingFactor, g);
    Logfile->LogFmt("DT1dp = %.1f; DT1mp = %.1f; DT1bp = %.1f", Work.DT1dp, Work.DT1mp, Work.DT1bp);
}

bool TCondSelect::Reject(int Level, const std::string& Message) {
    Logfile->Log(Message, Level);
    return false;
}

}  // namespace zrv
