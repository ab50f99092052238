// The range check: whether the range file in hand can serve the
// requirements, and the range's values for the model evaluation (glide
// split, catalogue mid-point TD, TD window, subcooling constants).
#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Text.h"
#include "refrigerant/TCondSelect.h"
#include "support/TListFilter.h"
#include "support/Utilities.h"

namespace zrv {

namespace {

// The built-in subcooling constants of SC7 (the surface and duty shares
// come from the range's [Performance]).
constexpr double kSC7Multiplier = 7, kSC7Divisor = 15, kSC7Threshold = 10, kSC7LowMultiplier = 10.5,
                 kSC7LowOffset = 2.3;

}  // namespace

bool TCondSelect::IsValidRange(const std::string& RangeName) {
    bool valid = false;
    try {
        const std::string fileName = GetProductDataPath() + RangeName + ".rng";
        Logfile->Log(fileName, 9);
        THashIniFile& ini = OpenRangeFile(fileName);
        if (const std::string why = UnwantedRangeStatus(); !why.empty()) return Reject(3, why);

        Range.VBank = ini.ReadInteger("Range", "V-Bank", 0) != 0;
        Range.CoilsPerUnit = ini.ReadInteger("Range", "Coils Per Unit", 1);
        auto performance = [&](const char* key, const char* def) {
            return rtl::CheckedDouble(StrToFloatDot(ini.ReadString("Performance", key, def)));
        };
        Range.DesuperheatingFactor = performance("Desuperheating Factor", "0.2");
        Range.SubcoolingSurfaceFactor = performance("Subcooling Surface Factor", "0.1");
        Range.SubcoolingDutyFactor = performance("Subcooling Duty Factor", "0.05");
        Range.AltitudeConstant = performance("Altitude Constant", "0.0263");
        Range.FrequencyDependent = ini.ReadInteger("Performance", "Frequency Dependent", 0) != 0;

        std::string value = ini.ReadString("Refrigerants", Required.Refrigerant, "");
        if (value.empty())
            return Reject(3, rtl::Format("Refrigerant %s is not available.", Required.Refrigerant));
        Range.DutyIndex = rtl::StrToInt(NextCommaItem(value));
        Range.RefrigerantFactor = rtl::CheckedDouble(StrToFloatDotDef(NextCommaItem(value), 1));
        Range.RefrigerantPriceIndex = rtl::StrToIntDef(NextCommaItem(value), 0);
        Range.RefrigerantSuffix = rtl::StrToIntDef(NextCommaItem(value), 0) != 0;
        Range.ConnectionsTBC = rtl::StrToIntDef(NextCommaItem(value), 0) != 0;
        // A record holds one catalogue duty; any other index has none to offer.
        if (Range.DutyIndex < 1 || Range.DutyIndex > TCondModel::DutySlots)
            return Reject(3, rtl::Format("Refrigerant %s: duty index %d is outside 1 to %d.",
                                         Required.Refrigerant, Range.DutyIndex, TCondModel::DutySlots));

        value = ini.ReadString("Duties", "Duty" + rtl::IntToStr(Range.DutyIndex), "");
        if (value.empty())
            return Reject(3, rtl::Format("Duty%d parameters are missing.", Range.DutyIndex));
        Logfile->Log(value, 3);
        NextCommaItem(value);  // not used
        Range.CatalogueDutyUnit = NextCommaItem(value);
        NextCommaItem(value);  // the catalogue TD: the evaluation rates at the fixed point
        Range.CatalogueTDUnit = NextCommaItem(value) + "td";

        if (!CheckRangeOptions()) return false;

        valid = true;  // from here on a failure leaves the range valid
        RangeWindow();
        Range.PartNumberRules = ini.ReadString("Range", "Part Number Rules", "");
        Logfile->LogFmtLevel(3, "Part Number Rules: %s", Range.PartNumberRules);
        SubcoolingConstants();
    } catch (const std::exception& e) {
        Logfile->LogFmtLevel(3, "Error %s", e.what());
    }
    return valid;
}

// Fin and tube material, and the options asked for, each with its price
// slot. A price slot outside the record's eight rejects the range (the
// optional ones only when they are used, above 0).
bool TCondSelect::CheckRangeOptions() {
    THashIniFile& ini = *RangeINI;
    auto slotOk = [&](int index, bool required, const std::string& what) {
        if ((index >= 1 || (!required && index <= 0)) && index <= TCondModel::PriceSlots) return true;
        Logfile->LogFmtLevel(3, "%s: price index %d is outside 1 to %d.", what, index,
                             TCondModel::PriceSlots);
        return false;
    };
    if (!slotOk(Range.RefrigerantPriceIndex, false, "Refrigerant " + Required.Refrigerant))
        return false;

    Work.FinMaterial = Required.FinMatl;
    Work.TubeMaterial = Required.Refrigerant == "NH3" ? "ST" : "CU";
    if (Work.FinMaterial == "GA") Work.TubeMaterial = "GA";

    std::string value = ini.ReadString("Materials", Work.FinMaterial, "");
    if (value.empty())
        return Reject(3, rtl::Format("Fin Material %s is not available.", Work.FinMaterial));
    Range.MaterialPriceIndex = rtl::StrToInt(NextCommaItem(value));
    if (!slotOk(Range.MaterialPriceIndex, true, "Fin Material " + Work.FinMaterial)) return false;

    Range.SubcoolingPriceIndex = 0;
    if (Required.SubcoolingSection) {
        value = ini.ReadString("Extras", "Subcooling Section", "");
        if (value.empty()) return Reject(3, "Subcooling section is not available.");
        Range.SubcoolingPriceIndex = rtl::StrToInt(NextCommaItem(value));
        if (!slotOk(Range.SubcoolingPriceIndex, false, "Subcooling section")) return false;
    }
    Range.VerticalPriceIndex = 0;
    if (Required.Vertical) {
        value = ini.ReadString("Extras", "Vertical Orientation", "");
        if (value.empty()) return Reject(3, "Vertical orientation is not available.");
        Range.VerticalPriceIndex = rtl::StrToInt(NextCommaItem(value));
        if (!slotOk(Range.VerticalPriceIndex, false, "Vertical orientation")) return false;
    }
    if (Required.ExternalPressure > 0) {
        if (ini.ReadString("Centrifugal", "DataFile", "").empty())
            return Reject(3, "Centrifugal fan options are not available.");
        ini.ReadString("Centrifugal", "Options", "");  // read only
        Range.CentrifugalPriceIndex = rtl::StrToIntDef(ini.ReadString("Centrifugal", "PriceIndex", "0"), 0);
        if (!slotOk(Range.CentrifugalPriceIndex, false, "Centrifugal fans")) return false;
    }
    return true;
}

// The glide split at the catalogue point and at the required conditions,
// the catalogue mid-point TD, the target TD and the window around it.
void TCondSelect::RangeWindow() {
    GlideCalculations(true);
    Work.CatTDmp = 15 - (Work.DT1dp - Work.DT1mp);
    Logfile->LogFmtLevel(5, "CatTDmp = %.1f", Work.CatTDmp);
    GlideCalculations(false);

    Work.TargetTD = Required.TDType == "Mid" ? Work.ReqDT1mp : Work.ReqDT1dp;
    const double td = static_cast<double>(Required.TD);
    if (Required.TDTolUnit == "%") {
        Work.TDWindowLow = Work.TargetTD - td * Required.TDTolMin / 100;
        Work.TDWindowHigh = Work.TargetTD + td * Required.TDTolMax / 100;
    } else {
        const std::string text =
            ProductINI ? ProductINI->ReadString("TD Tolerance", "Minimum", "0") : std::string("0");
        const double minimum = rtl::CheckedDouble(StrToFloatDot(text));
        if (minimum > 0)
            Work.TDWindowLow = minimum;
        else if (minimum == 0)
            Work.TDWindowLow = Work.TargetTD - Converter->AsNumber(Required.TDTolMin, Required.TDTolUnit,
                                                                   Range.CatalogueTDUnit);
        else
            Work.TDWindowLow = Work.TargetTD + Converter->AsNumber(minimum, "Ktd", Range.CatalogueTDUnit);
        Work.TDWindowHigh = Work.TargetTD + Converter->AsNumber(Required.TDTolMax, Required.TDTolUnit,
                                                                Range.CatalogueTDUnit);
    }
    Logfile->LogFmtLevel(3, "Looking for a %sPoint TD between %.4g and %.4g %s", Required.TDType,
                         Work.TDWindowLow, Work.TDWindowHigh, Range.CatalogueTDUnit);
}

// The subcooling option's constants: the built-in SC7 values, replaced by
// the range's [Subcooling] entry of the option when it has one.
void TCondSelect::SubcoolingConstants() {
    if (!Required.SubcoolingSection) return;
    Work.SubcoolingName = "SC7";
    Work.SubcoolingData = {kSC7Multiplier,        kSC7Divisor,   Range.SubcoolingSurfaceFactor,
                           Range.SubcoolingDutyFactor, kSC7Threshold, kSC7LowMultiplier,
                           kSC7LowOffset};
    std::string value = RangeINI->ReadString("Subcooling", Required.SubcoolingOption, "");
    if (value.empty()) return;
    Work.SubcoolingName = Required.SubcoolingOption;
    for (size_t i = 0; i < Work.SubcoolingData.size(); ++i)
        Work.SubcoolingData[i] = rtl::CheckedDouble(StrToFloatDotDef(NextCommaItem(value), i == 1 ? 15 : 0));
}

}  // namespace zrv
