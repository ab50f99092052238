// The range check: whether a range of the air coolers' catalogue can serve
// a glycol cooler selection, and the range's values for the model checks.
#include <cstdint>

#include "fluidcoolers/CorrectionFactors.h"
#include "fluidcoolers/TGlyCSelect.h"
#include "fluidcoolers/TubeSide.h"
#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Text.h"
#include "support/TListFilter.h"
#include "support/Utilities.h"

namespace zrv {

namespace {

constexpr int kPriceSlots = 14;  // prices of a model record

// The next comma-separated item of `rest` (not trimmed).
std::string Item(std::string& rest) {
    std::string item;
    NextToken(rest, ",", item);
    return item;
}

// An optional factor: 1 for an empty text, one that is no number, or one
// beyond the range of its field; such a factor never rejects the range.
double OptionalFactor(const std::string& text) {
    rtl::Extended value = 1;
    if (text.empty() || !rtl::TryStrToFloat(text, value)) return 1;
    try {
        return rtl::CheckedDouble(value);
    } catch (const std::exception&) {
        return 1;
    }
}

}  // namespace

bool TGlyCSelect::IsValidRange(const std::string& RangeName) {
    Logfile->Log("TGlyCSelect.IsValidRange", 1);
    try {
        const std::string fileName = GetProductDataPath() + RangeName + ".rng";
        Logfile->Log(fileName, 9);
        THashIniFile& ini = OpenRangeFile(fileName);
        if (const std::string why = UnwantedRangeStatus(); !why.empty()) return Reject(3, why);

        const int coils = ini.ReadInteger("Range", "Coils Per Unit", 1);
        // The per-coil duty, flow and air volume divide by the coil count.
        if (coils < 1 || coils > INT16_MAX)
            return Reject(3, rtl::Format("Coils Per Unit %d is outside 1 to %d.", coils, INT16_MAX));
        Range.CoilsPerUnit = static_cast<int16_t>(coils);
        Range.FrequencyDependent = ini.ReadBool("Performance", "Frequency Dependent", false);
        Range.HeaterHoles = ini.ReadBool("Range", "Heater Holes", true);
        Range.FomfFile = ini.ReadString("Performance", "Fomf File", "Fomf");
        Work.FomfFile = Range.FomfFile;
        Range.MaxFluidVelocity =
            StrToFloatDotDef(ini.ReadString("Range", "MaxFluidVelocity", "3.048"), 3.048L);
        Range.Glycol = ini.ReadBool("Range", "Glycol", true);
        if (!Range.Glycol) return Reject(1, "This range is not available with Glycol");

        Range.Circuiting = ini.ReadString("Glycol", "Circuiting", "Std");
        Range.HOTable = ini.ReadString("Range", "HO Table", "");
        Range.HODutyFactor = OptionalFactor(ini.ReadString("Range", "HO Duty Factor", ""));
        Range.AirOption = rtl::UpperCase(ini.ReadString("Range", "Air Option", "D")) == "B"
                              ? aoBlowThrough
                              : aoDrawThrough;
        Range.DutyIndex = 1;
        Range.PriceFactor = OptionalFactor(ini.ReadString("Glycol", "Price Factor", "1"));

        std::string duty = ini.ReadString("Duties", "Duty1", "");
        if (duty.empty()) return Reject(3, rtl::Format("Duty%d parameters are missing.", 1));
        Logfile->Log(duty, 3);
        Item(duty);  // the first item is not used
        Range.CatalogueDutyUnit = Item(duty);
        Range.CatalogueTDUnit = Item(duty) + "td";
        Range.CatalogueTD = 8;

        if (!CheckRangeOptions()) return false;
        // The fin material factor is read (and logged) before the axial fan
        // rating can reject the range.
        ReadFinMaterialFactor();
        if (!CheckAxialFans()) return false;
    } catch (const std::exception& e) {
        Logfile->LogFmtLevel(3, "Error %s", e.what());
        return false;
    }
    Logfile->Log("Range is True", 1);
    try {
        Range.PartNumberRules = RangeINI->ReadString("Glycol", "Part Number Rules", "");
        Logfile->LogFmtLevel(3, "Part Number Rules: %s", Range.PartNumberRules);
        SetRangeWorkFields();
    } catch (const std::exception& e) {
        Logfile->LogFmtLevel(3, "Error %s", e.what());
    }
    return true;
}

// Defrost option, materials and orientation with their price slots. A
// record holds fourteen prices: the defrost option's slot must be one of
// them, the others one of them or 0 and below (no price added).
bool TGlyCSelect::CheckRangeOptions() {
    THashIniFile& ini = *RangeINI;
    auto slotOk = [&](int index, bool optional, const std::string& what) {
        if ((index >= 1 || (optional && index <= 0)) && index <= kPriceSlots) return true;
        return Reject(3, rtl::Format("%s: price index %d is outside 1 to %d.", what, index, kPriceSlots));
    };

    std::string value = ini.ReadString("Defrost", rtl::IntToStr(Required.DefrostOption), "");
    if (value.empty())
        return Reject(3, rtl::Format("Defrost option '%d' is not available.", Required.DefrostOption));
    Range.DefrostPriceIndex = rtl::StrToInt(Item(value));
    Range.DefrostCode = Item(value);
    if (!slotOk(Range.DefrostPriceIndex, false,
                rtl::Format("Defrost option '%d'", Required.DefrostOption)))
        return false;

    Work.FinMatl = Required.FinMatl;
    Work.TubeMatl = Work.FinMatl == "GA" ? "GA" : "CU";
    const std::string key = Work.TubeMatl.str() + "/" + Work.FinMatl.str();
    value = ini.ReadString("Materials", key, "");
    if (value.empty())
        return Reject(3, rtl::Format("Material '%s/%s' is not available.", Work.TubeMatl.str(),
                                     Work.FinMatl.str()));
    Range.MaterialPriceIndex = rtl::StrToInt(Item(value));
    rtl::StrToInt(Item(value));  // an integer that nothing uses
    Range.MinFinSpacing = rtl::StrToInt(Item(value));
    Range.MaxFinSpacing = rtl::StrToInt(Item(value));
    if (!slotOk(Range.MaterialPriceIndex, true, rtl::Format("Material '%s'", key))) return false;

    value = ini.ReadString("Orientation", rtl::IntToStr(Required.Orientation), "");
    if (value.empty())
        return Reject(3, rtl::Format("Orientation option '%d' is not available.", Required.Orientation));
    Range.OrientationPriceIndex = rtl::StrToInt(Item(value));
    rtl::StrToInt(Item(value));  // an integer that nothing uses
    return slotOk(Range.OrientationPriceIndex, true,
                  rtl::Format("Orientation option '%d'", Required.Orientation));
}

// The range's own rating of axial fans, and the factors of the rating asked for.
bool TGlyCSelect::CheckAxialFans() {
    THashIniFile& ini = *RangeINI;
    Range.AirType =
        rtl::StrToIntDef(ini.ReadString("Axial Fans", "Free Air Factor", "1"), 0) == 1 ? "Free"
                                                                                       : "External";
    Range.AirFactor = 1;
    Range.FanDutyFactor = 1;
    if (Required.FanType >= 2) {
        const std::string rating = Required.FanType == 2 ? "Free" : "External";
        Range.AirFactor = rtl::CheckedDouble(ini.ReadFloat("Axial Fans", rating + " Air Factor", 1));
        Range.FanDutyFactor = rtl::CheckedDouble(ini.ReadFloat("Axial Fans", rating + " Duty Factor", 1));
        if (Range.AirFactor == 0 || Range.FanDutyFactor == 0)
            return Reject(3, rtl::Format("This range is not rated for %s air.", rating));
    }
    return true;
}

// Column "2" of the fin material's row in "FinMatl.dat"; 1 when the table
// has none.
void TGlyCSelect::ReadFinMaterialFactor() {
    Range.FinMaterialFactor = 1;
    try {
        FinMatlTable->SetDataFile(GetProductDataPath() + "FinMatl.dat");
        FinMatlTable->SetRowMethod(lmMatch);
        FinMatlTable->SetColumnMethod(lmMatch);
        FinMatlTable->SetRowKey(Work.FinMatl.str());
        FinMatlTable->SetColumnKey("2");
        Range.FinMaterialFactor = FinMatlTable->Value();
    } catch (const std::exception&) {
        Range.FinMaterialFactor = 1;
    }
    Logfile->LogFmtLevel(7, "Fin material factor %.4g", Range.FinMaterialFactor);
}

// The work fields that depend on the range.
void TGlyCSelect::SetRangeWorkFields() {
    WorkModule(Work).Fluid().SetOperatingTemperature(rtl::CheckedSingle(Work.FluidOpTemp));
    Work.HIFactor = GetHIFactor(Work);
    Logfile->LogFmtLevel(7, "HI Factor: %.4f", Work.HIFactor);
    // Half the empirical factor's distance from 1 (the dry cooler uses it whole).
    Work.EmpDFactor = (GetEmpDFactor(Work) + 1) / 2;
    Logfile->LogFmtLevel(7, "EmpD Factor: %.4f", Work.EmpDFactor);
    Work.AirOption = Range.AirOption;
    Work.DutyPerCoil = rtl::Div(Work.Duty, Range.CoilsPerUnit);
    Work.FlowPerCoil = rtl::Div(Work.Flow, Range.CoilsPerUnit);
    Logfile->LogFmtLevel(7, "Flow rate per coil: %.4f", Work.FlowPerCoil);
    Work.MaxFluidVelocity = Converter->AsNumber(static_cast<double>(Range.MaxFluidVelocity), "m/s", "ft/s");
}

}  // namespace zrv
