// The range check: whether the range file in hand can serve the
// requirements, and the range's values for the model evaluation.
#include "coilcalc/TLookup.h"
#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Text.h"
#include "refrigerant/TCoolSelect.h"
#include "support/TListFilter.h"
#include "support/Utilities.h"

namespace zrv {

namespace {

constexpr const char* kDegreesC = "\xB0" "C";
constexpr int kDutySlots = 6;   // catalogue duties of a record
constexpr int kPriceSlots = 14; // prices of a record

}  // namespace

bool TCoolSelect::IsValidRange(const std::string& RangeName) {
    bool valid = false;
    try {
        const std::string fileName = GetProductDataPath() + RangeName + ".rng";
        Logfile->Log(fileName, 9);
        OpenRangeFile(fileName);
        if (const std::string why = UnwantedRangeStatus(); !why.empty()) return Reject(3, why);
        if (RangeINI->ReadBool("Range", "Glycol", false))
            return Reject(3, "Range is available only with glycol, not refrigerants.");
        if (!CheckRefrigerant() || !CheckOptions() || !CheckAxialFans()) return false;
        CatalogueValues();
        if (!ReadCorrectionFactor() || !ReadDutyFactor()) return false;
        valid = true;
        ReadRangeFactors();
    } catch (const std::exception& e) {
        Logfile->LogFmtLevel(3, "Error %s", e.what());
    }
    return valid;
}

// The [Refrigerants] entry of the refrigerant and TD method: duty index,
// duty factor, correction table and suffix flag; the correction table.
bool TCoolSelect::CheckRefrigerant() {
    std::string value =
        RangeINI->ReadString("Refrigerants", Required.Refrigerant + " " + Required.TDMethod, "");
    if (value.empty())
        return Reject(3, rtl::Format("Refrigerant %s, %s is not available.", Required.Refrigerant,
                                     Required.TDMethod));
    Range.DutyIndex = rtl::StrToInt(NextCommaItem(value));
    Range.DutyFactorText = NextCommaItem(value);
    Range.CorrectionTableName = NextCommaItem(value);
    Range.RefrigerantSuffix = rtl::StrToIntDef(NextCommaItem(value), 0) != 0;
    // A record holds six catalogue duties; any other index has none to offer.
    if (Range.DutyIndex < 1 || Range.DutyIndex > kDutySlots)
        return Reject(3, rtl::Format("Refrigerant %s, %s: duty index %d is outside 1 to %d.",
                                     Required.Refrigerant, Required.TDMethod, Range.DutyIndex,
                                     kDutySlots));
    try {
        CorrectionTable->SetDataFile(GetProductDataPath() + Range.CorrectionTableName);
    } catch (const std::exception&) {
        return Reject(3, rtl::Format("Correction Factor Table '%s' could not be found in %s.",
                                     Range.CorrectionTableName, GetProductDataPath()));
    }
    return true;
}

// Defrost option, materials and orientation with their price indexes.
bool TCoolSelect::CheckOptions() {
    // A record holds fourteen prices. The defrost option always has its
    // price; the material and orientation prices count only above 0.
    auto priceIndexOk = [&](int index, bool zeroAllowed, const char* what) {
        if ((index >= 1 || (zeroAllowed && index <= 0)) && index <= kPriceSlots) return true;
        Logfile->LogFmtLevel(3, "%s: price index %d is outside 1 to %d.", what, index, kPriceSlots);
        return false;
    };

    const std::string defrostKey = rtl::IntToStr(Required.DefrostOption);
    if (!RangeINI->ValueExists("Defrost", defrostKey))
        return Reject(3, rtl::Format("Defrost option '%d' is not available.", Required.DefrostOption));
    std::string value = RangeINI->ReadString("Defrost", defrostKey, "");
    Range.DefrostPriceIndex = rtl::StrToInt(NextCommaItem(value));
    Range.DefrostCode = NextCommaItem(value);
    if (!priceIndexOk(Range.DefrostPriceIndex, false,
                      rtl::Format("Defrost option '%d'", Required.DefrostOption).c_str()))
        return false;

    Work.FinMaterial = Required.FinMatl;
    Work.TubeMaterial = Required.Refrigerant == "NH3" ? "ST" : "CU";
    if (Work.FinMaterial == "GA") Work.TubeMaterial = "GA";
    std::string key = Work.TubeMaterial + "/" + Work.FinMaterial;
    if (!RangeINI->ValueExists("Materials", key) && Work.TubeMaterial == "ST") {
        Work.TubeMaterial = Work.FinMaterial = "GA";
        key = "GA/GA";
    }
    if (!RangeINI->ValueExists("Materials", key))
        return Reject(3, rtl::Format("Material '%s/%s' is not available.", Work.TubeMaterial,
                                     Work.FinMaterial));
    value = RangeINI->ReadString("Materials", key, "");
    Range.MaterialPriceIndex = rtl::StrToInt(NextCommaItem(value));
    rtl::StrToInt(NextCommaItem(value));  // an integer that nothing uses
    Range.MinFinSpacing = rtl::StrToInt(NextCommaItem(value));
    Range.MaxFinSpacing = rtl::StrToInt(NextCommaItem(value));
    if (!priceIndexOk(Range.MaterialPriceIndex, true,
                      rtl::Format("Material '%s'", key).c_str()))
        return false;

    const std::string orientationKey = rtl::IntToStr(Required.Orientation);
    if (!RangeINI->ValueExists("Orientation", orientationKey))
        return Reject(3, rtl::Format("Orientation option '%d' is not available.", Required.Orientation));
    value = RangeINI->ReadString("Orientation", orientationKey, "");
    Range.OrientationPriceIndex = rtl::StrToInt(NextCommaItem(value));
    rtl::StrToInt(NextCommaItem(value));  // an integer that nothing uses
    return priceIndexOk(Range.OrientationPriceIndex, true,
                        rtl::Format("Orientation option '%d'", Required.Orientation).c_str());
}

// The range's own rating of axial fans, and the factors of the rating asked for.
bool TCoolSelect::CheckAxialFans() {
    Range.AirType =
        rtl::StrToIntDef(RangeINI->ReadString("Axial Fans", "Free Air Factor", "1"), 0) == 1
            ? "Free"
            : "External";
    Range.AirFactor = 1;
    Range.FanDutyFactor = 1;
    if (Required.FanType >= 2) {
        const std::string rating = Required.FanType == 2 ? "Free" : "External";
        Range.AirFactor = rtl::CheckedDouble(RangeINI->ReadFloat("Axial Fans", rating + " Air Factor", 1));
        Range.FanDutyFactor =
            rtl::CheckedDouble(RangeINI->ReadFloat("Axial Fans", rating + " Duty Factor", 1));
        if (Range.AirFactor == 0 || Range.FanDutyFactor == 0)
            return Reject(3, rtl::Format("This range is not rated for %s air.", rating));
    }
    return true;
}

// Catalogue units of the duty index, the required mid point in them, and
// the TD window around the catalogue mid-point TD.
void TCoolSelect::CatalogueValues() {
    std::string value = RangeINI->ReadString("Duties", "Duty" + rtl::IntToStr(Range.DutyIndex), "");
    NextCommaItem(value);  // the first item is not used
    Range.CatalogueDutyUnit = NextCommaItem(value);
    Range.CatalogueTDUnit = NextCommaItem(value) + "td";
    Range.CatalogueEvapUnit = NextCommaItem(value);

    Work.CatEvapMid = Converter->AsNumber(Work.Evapmp, kDegreesC, Range.CatalogueEvapUnit);
    Work.CatTDMid = Converter->AsNumber(Work.DT1mp, "Ktd", Range.CatalogueTDUnit);
    Work.TDDewOffset = Work.ReqDT1dp - Work.ReqDT1mp;

    if (Required.TDTolUnit == "%") {
        Work.TDWindowLow = Work.CatTDMid - Required.TD * Required.TDTolMin / 100;
        Work.TDWindowHigh = Work.CatTDMid + Required.TD * Required.TDTolMax / 100;
    } else {
        Work.TDWindowLow = Work.CatTDMid - Converter->AsNumber(Required.TDTolMin, Required.TDTolUnit,
                                                               Range.CatalogueTDUnit);
        Work.TDWindowHigh = Work.CatTDMid + Converter->AsNumber(Required.TDTolMax, Required.TDTolUnit,
                                                                Range.CatalogueTDUnit);
    }
    Logfile->LogFmtLevel(3, "Looking for a TD between %.4g and %.4g %s", Work.TDWindowLow,
                         Work.TDWindowHigh, Range.CatalogueTDUnit);
}

// The temperature correction factor at the catalogue mid point.
bool TCoolSelect::ReadCorrectionFactor() {
    try {
        CorrectionTable->SetColumnMethod(lmInterpolate);
        CorrectionTable->SetRowMethod(lmInterpolate);
        CorrectionTable->SetColumnKey(rtl::Format("%.2f", Work.CatEvapMid));
        CorrectionTable->SetRowKey(rtl::Format("%.2f", Work.CatTDMid));
        const float factor = CorrectionTable->Value();
        Range.RangeCorrectionFactor = factor;
        Work.CorrectionFactor = factor;
        Logfile->LogFmt("Corr.Factor: %s; Evap: %.4g; TD: %.4g; Factor: %.4g",
                        Range.CorrectionTableName, Work.CatEvapMid, Work.CatTDMid, factor);
        return true;
    } catch (const std::exception& e) {
        Logfile->LogFmt("Corr.Factor: %s; Evap Temp: %.4g; TD: %.4g; \"%s\"",
                        Range.CorrectionTableName, Work.CatEvapMid, Work.CatTDMid, e.what());
        return false;
    }
}

// The refrigerant's duty factor: a number, or the name of a table by
// evaporating temperature and refrigerant.
bool TCoolSelect::ReadDutyFactor() {
    rtl::Extended number;
    if (rtl::TryStrToFloat(Range.DutyFactorText, number)) {
        Range.DutyFactor = rtl::CheckedDouble(number);
        Logfile->LogFmtLevel(3, "Duty Factor: %.4g", Range.DutyFactor);
        return true;
    }
    try {
        DutyFactorTable->SetDataFile(GetProductDataPath() + Range.DutyFactorText);
        DutyFactorTable->SetColumnMethod(lmInterpolate);
        DutyFactorTable->SetRowMethod(lmMatch);
        const std::string column = rtl::Format("%.1f", Work.CatEvapMid);
        DutyFactorTable->SetColumnKey(column);
        DutyFactorTable->SetRowKey(Required.Refrigerant);
        DutyFactorTable->LoadIfInvalid();
        Range.DutyFactor = DutyFactorTable->Value();
        Logfile->LogFmtLevel(3, "Duty Factor: %s; %s; Evap: %s; Factor: %.4g", Range.DutyFactorText,
                             Required.Refrigerant, column, Range.DutyFactor);
        return true;
    } catch (const std::exception& e) {
        return Reject(3, rtl::Format("Error reading duty factor: %s", e.what()));
    }
}

// The factors read once the range is accepted. A failure here is logged and
// leaves the range accepted, with the defaults in place of what could not
// be read (never the values of the range before).
void TCoolSelect::ReadRangeFactors() {
    Range.CirculationFactor = 1;
    Range.MinFinSpacingLowTemp = 4;
    Range.PartNumberRules.clear();
    try {
        // An empty Circulation requirement reads as a missing key.
        if (!Required.Circulation.empty())
            Range.CirculationFactor =
                rtl::CheckedDouble(RangeINI->ReadFloat("Circulation", Required.Circulation, 1));
        Logfile->LogFmtLevel(3, "Circulation Factor: %.4g", Range.CirculationFactor);
        Range.MinFinSpacingLowTemp =
            rtl::CheckedDouble(RangeINI->ReadFloat("Low Temp", "Min Fin Spacing", 4));
        Logfile->LogFmtLevel(3, "Low Temp Min Fin Spacing: %.4g", Range.MinFinSpacingLowTemp);
        Range.PartNumberRules = RangeINI->ReadString("Range", "Part Number Rules", "");
        Logfile->LogFmtLevel(3, "Part Number Rules: %s", Range.PartNumberRules);
    } catch (const std::exception& e) {
        Logfile->LogFmtLevel(3, "Error %s", e.what());
    }
}

}  // namespace zrv
