// The range check: whether the range file in hand can serve the
// requirements, and the range's values for the model and circuit checks.
#include "fluidcoolers/DryCWork.h"
#include "fluidcoolers/TDryCSelect.h"
#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Text.h"
#include "support/TListFilter.h"
#include "support/Utilities.h"

namespace zrv {

bool TDryCSelect::IsValidRange(const std::string& RangeName) {
    Logfile->Log("TDryCSelect.IsValidRange", 3);
    const std::string fileName = GetProductDataPath() + RangeName + ".rng";
    Logfile->Log(fileName, 7);
    bool valid = false;
    // Cleared once every step has run: a recalculation needs the whole range.
    rangeShortfall_ = "the range check did not end";
    try {
        THashIniFile& ini = OpenRangeFile(fileName);
        if (const std::string why = UnwantedRangeStatus(); !why.empty()) return RejectRange(why);

        ReadRangeKeys();
        if (!ReadRangeLists()) return false;

        Logfile->LogFmtLevel(3, "Range is valid; coils per unit = %d", static_cast<int>(Range.CoilsPerUnit));
        valid = true;  // from here on a failure leaves the range valid
        Range.PartNumberRules = ini.ReadString("Range", "Part Number Rules", "");
        Logfile->LogFmtLevel(3, "Part Number Rules: %s", Range.PartNumberRules);

        DataModule->Fluid().SetOperatingTemperature(rtl::CheckedSingle(Work.FluidOpTemp));
        Work.HIFactor = GetHIFactor(Work);
        LogDebug("HI Factor: %.4f", Work.HIFactor);
        Work.EmpDFactor = GetEmpDFactor(Work);
        LogDebug("EmpD Factor: %.4f", Work.EmpDFactor);

        Work.AirOption = Range.AirOption;
        Work.DutyPerCoil = rtl::Div(Work.Duty, Range.CoilsPerUnit);
        Work.FlowPerCoil = rtl::Div(Work.Flow, Range.CoilsPerUnit);
        LogDebug("Flow rate per coil: %.4f", Work.FlowPerCoil);
        rangeShortfall_.clear();
    } catch (const std::exception& e) {
        rangeShortfall_ = rtl::Format("Error %s", e.what());
        Logfile->Log(rangeShortfall_, 3);
    }
    return valid;
}

bool TDryCSelect::RejectRange(const std::string& Reason) {
    rangeShortfall_ = Reason;
    return Reject(3, Reason);
}

// Step 4 and 5 of the range check: the [Range] and [Performance] keys.
void TDryCSelect::ReadRangeKeys() {
    THashIniFile& ini = *RangeINI;
    ini.ReadInteger("Range", "Discount Index", 0);  // read; not used here
    Range.VBank = ini.ReadBool("Range", "V-Bank", false);
    const int coils = ini.ReadInteger("Range", "Coils Per Unit", 1);
    // Every per-coil quantity divides by it: a range without coils has none.
    if (coils < 1 || coils > INT16_MAX)
        throw rtl::ERangeError(rtl::Format("Coils Per Unit %d is not 1 or more", coils));
    Range.CoilsPerUnit = static_cast<int16_t>(coils);
    Range.FrequencyDependent = ini.ReadBool("Performance", "Frequency Dependent", false);
    Range.FomfFile = ini.ReadString("Performance", "Fomf File", "Fomf");
    auto factor = [&](const char* key) {
        return StrToFloatDotDef(ini.ReadString("Performance", key, "0"), 0);
    };
    Range.HIFactor = factor("HIFactor");
    Range.TDDFactor = factor("TDDFactor");
    Range.EmpDFactor = factor("EmpDFactor");
    Range.Use07Factors = ini.ReadBool("Range", "Use 07 Factors", false);
    Range.TpcOption = ini.ReadString("Range", "TpcOption", "T");
    Range.MaxFluidVelocity =
        StrToFloatDotDef(ini.ReadString("Range", "MaxFluidVelocity", "3.048"), 3.048L);
    Work.FluidGroup = ini.ReadString("Range", "FluidGroup", "2").substr(0, 1);
    Work.PSMax = ini.ReadInteger("Range", "PSMax", 10);

    Work.FomfFile = Range.FomfFile.str();
    Work.TDDFactorOverride = Range.TDDFactor;
    Work.HIFactorOverride = Range.HIFactor;
    Work.EmpDFactorOverride = Range.EmpDFactor;
    Work.Use07Factors = Range.Use07Factors;
    Work.MaxFluidVelocity =
        Converter->AsNumber(static_cast<double>(Range.MaxFluidVelocity), "m/s", "ft/s");
    Logfile->LogFmtLevel(3, "TDDFact: %.2f, HIFact: %.2f, EmpDFact: %.2f", Work.TDDFactorOverride,
                         Work.HIFactorOverride, Work.EmpDFactorOverride);

    const std::string airOption = rtl::UpperCase(ini.ReadString("Range", "Air Option", "D"));
    Range.AirOption = airOption == "B" ? aoBlowThrough : aoDrawThrough;
}

// Steps 6 to 9 of the range check: fluid, duty data, material and the
// vertical extra. False for a rejection (logged); conversion failures
// raise. A duty or price column the model records do not hold rejects the
// range: the record has one catalogue duty and eight prices.
bool TDryCSelect::ReadRangeLists() {
    THashIniFile& ini = *RangeINI;
    std::string value = ini.ReadString("Fluids", Required.Fluid, "");
    if (value.empty()) return RejectRange(rtl::Format("Fluid %s is not available.", Required.Fluid));
    const int dutyIndex = rtl::StrToInt(NextCommaItem(value));
    StrToFloatDotDef(NextCommaItem(value), 1);  // not used by the dry cooler selection
    Range.FluidPriceIndex = rtl::StrToIntDef(NextCommaItem(value), 0);
    const int rangeGroup = rtl::StrToInt(Work.FluidGroup.str());
    Work.FluidGroup = rtl::IntToStr(rtl::StrToIntDef(NextCommaItem(value), rangeGroup)).substr(0, 1);
    // Beyond Double range: EOverflow, which rejects the range.
    Work.PSMax = rtl::CheckedDouble(StrToFloatDotDef(NextCommaItem(value), Work.PSMax));
    if (dutyIndex < 1 || dutyIndex > TDryCModel::DutyColumns)
        return RejectRange(rtl::Format("Fluid %s: duty index %d is outside 1 to %d.", Required.Fluid,
                                     dutyIndex, TDryCModel::DutyColumns));
    if (Range.FluidPriceIndex > TDryCModel::PriceColumns)
        return RejectRange(rtl::Format("Fluid %s: price index %d is outside 1 to %d.", Required.Fluid,
                                     Range.FluidPriceIndex, TDryCModel::PriceColumns));
    Range.DutyIndex = static_cast<uint8_t>(dutyIndex);

    value = ini.ReadString("Duties", "Duty" + rtl::IntToStr(dutyIndex), "");
    if (value.empty()) return RejectRange(rtl::Format("Duty%d parameters are missing.", dutyIndex));
    Logfile->Log(value, 3);
    NextCommaItem(value);  // not used
    Range.CatalogueDutyUnit = NextCommaItem(value);
    Range.CatalogueTD = static_cast<uint8_t>(rtl::StrToIntDef(NextCommaItem(value), 15) & 0xFF);
    Range.CatalogueTDUnit = NextCommaItem(value) + "td";

    value = ini.ReadString("Materials", Required.FinMatl, "");
    if (value.empty()) return RejectRange(rtl::Format("Material %s is not available.", Required.FinMatl));
    const int materialIndex = rtl::StrToInt(NextCommaItem(value));
    rtl::StrToIntDef(NextCommaItem(value), 1);  // not used by the dry cooler selection
    Range.MaterialFactor = StrToFloatDot(NextCommaItem(value));
    if (materialIndex < 1 || materialIndex > TDryCModel::PriceColumns)
        return RejectRange(rtl::Format("Material %s: price index %d is outside 1 to %d.",
                                     Required.FinMatl, materialIndex, TDryCModel::PriceColumns));
    Range.MaterialPriceIndex = static_cast<uint8_t>(materialIndex);
    Range.VerticalPriceIndex = 0;

    if (Required.Vertical) {
        value = ini.ReadString("Extras", "Vertical Orientation", "");
        if (value.empty()) return RejectRange("Vertical orientation is not available.");
        const int verticalIndex = rtl::StrToInt(NextCommaItem(value));
        if (verticalIndex < 0 || verticalIndex > TDryCModel::PriceColumns)
            return RejectRange(rtl::Format("Vertical orientation: price index %d is outside 1 to %d.",
                                         verticalIndex, TDryCModel::PriceColumns));
        Range.VerticalPriceIndex = static_cast<uint8_t>(verticalIndex);
    }
    return true;
}

std::string TDryCSelect::ModelFilePath(const std::string& RangeName) {
    return GetProductDataPath() + RangeINI->ReadString("Range", "Model File", RangeName + ".mod");
}

}  // namespace zrv
