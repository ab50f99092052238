// TConverter: converts numbers between units of measure named by short
// texts ("mm", "in", "kW", "°C", "Ktd", "l/s" ...).
//
// A conversion tries, in this order: the same unit text (the value as it
// is), the built-in table, the aliases of "Converter.ini" (two units with the
// same alias need no conversion), the built-in table on the aliases, and a
// formula of "Converter.ini" ([Conversions], "X" standing for the value,
// evaluated left to right by TEvaluator). A value may itself be an
// expression ("2*3"). A unit text beginning with a double quote is inches;
// such a value is read as an inch text ("1-1/2") and such a target is
// written as one.
//
// "Converter.ini" (in DataPath) is read lazily on first use and kept until
// DataPath changes. Its sections: [Compatibility] IgnoreDegreeSign=1 strips
// degree signs from unit texts before the table and formula look-ups;
// [Formats] <unit> = the Format pattern AsString uses for that target unit
// (default "%.6g"); [Conversions] <from>|<to> (lower case, degree signs
// stripped when the switch is on) = formula; [Aliases] <unit> = canonical
// name; [System:SI] <unit or value name> = SI unit for UItoSI/SItoUI. A
// missing file is traced and reads as empty.
//
// Unit texts inside the system are ANSI bytes: the degree sign is byte 176
// in Windows-1252. Wide texts (u16string) are converted at the interface
// with the process's ANSI code page.
//
// Not thread-safe: a converter belongs to one selector and one thread at a
// time. It reads the process-wide decimal separator and never changes it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/rtl/Component.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/ProfileFile.h"
#include "platform/rtl/StringList.h"
#include "support/TEvaluator.h"

namespace zrv {

class TConverter : public rtl::TComponent {
public:
    explicit TConverter(rtl::TComponent* owner = nullptr);
    ~TConverter() override;
    const char* ClassName() const override { return "TConverter"; }

    // Folder of "Converter.ini", ending in '/': the value set, else the
    // folder "Data" beside the library. Setting a different value drops the
    // open settings file; it is read again from the new folder on next use.
    std::string DataPath() const;
    void SetDataPath(const std::string& path);
    // Code page deciding which double-byte degree sign StripDegree removes
    // (932, 936, 949, 950); 0 (the default) reads as the process's code page.
    int AnsiCodePage() const;
    void SetAnsiCodePage(int codePage) { codePage_ = codePage; }

    // Receives trace lines, each prefixed with Name() and ": ". Lines of the
    // converter's evaluator reach it unprefixed, with the evaluator as sender.
    TTraceEvent OnTrace;

    // The value (a number, or a text that is a number or an expression)
    // converted from one unit to the other. Raises rtl::Exception "Unable to
    // convert %g %s to %s using INI file %s" for units that nothing converts,
    // the evaluator's or the number conversion's error for a bad value, and
    // the checked-arithmetic errors (rtl::EZeroDivide for 0 fins per inch,
    // rtl::EOverflow for a result outside the double range; a NaN or
    // infinite value raises rtl::EInvalidOp or rtl::EOverflow).
    double AsNumber(double value, std::string_view fromUoM, std::string_view toUoM);
    double AsNumber(std::string_view value, std::string_view fromUoM, std::string_view toUoM);
    double AsNumber(double value, std::u16string_view fromUoM, std::u16string_view toUoM);
    double AsNumber(std::u16string_view value, std::u16string_view fromUoM,
                    std::u16string_view toUoM);
    // As AsNumber, written with the [Formats] pattern of toUoM (an inch text
    // for a target beginning with a double quote). An empty value text gives
    // "" without any conversion.
    std::string AsString(double value, std::string_view fromUoM, std::string_view toUoM);
    std::string AsString(std::string_view value, std::string_view fromUoM,
                         std::string_view toUoM);
    std::u16string AsString(double value, std::u16string_view fromUoM,
                            std::u16string_view toUoM);
    std::u16string AsString(std::u16string_view value, std::u16string_view fromUoM,
                            std::u16string_view toUoM);

    // A list "[prefix|]Name=value;NameUoM=unit;..." in user units converted
    // to the [System:SI] units; the unit entries are left out of the result
    // and remembered until the next UItoSI. Raises rtl::Exception when a
    // unit has no SI unit; nothing is returned then.
    std::u16string UItoSI(std::u16string_view text);
    // A list "[prefix:]Name=value;..." in SI units converted back to the
    // units remembered by the last UItoSI, each followed by its unit entry.
    // Items without a remembered unit are copied unchanged.
    std::u16string SItoUI(std::u16string_view text);

    // The conversion itself, on ANSI unit texts (no inch handling).
    double Convert(const std::string& valueText, const std::string& fromUoM,
                   const std::string& toUoM);
    // The unit text without degree signs when [Compatibility]
    // IgnoreDegreeSign is on (byte 176, and the double-byte sign of
    // AnsiCodePage); unchanged otherwise. Opens the settings file.
    std::string StripDegree(std::string_view uom);
    // The [Formats] pattern for a unit text ("%.6g" when none or empty unit).
    std::string GetFormat(const std::string& uom);

    // "W-N/D" (whole, dash, numerator, slash, denominator) or a plain number
    // with the current decimal separator; "" is 0. Raises
    // rtl::EConvertError for a piece that is no number, rtl::EZeroDivide for
    // a zero denominator.
    static rtl::Extended ParseInches(std::string_view text);
    // Whole inches and a fraction in 32nds reduced ("1-3/8", "3/4", "2";
    // "" for 0); a value that is no such fraction as a general float text.
    static std::string InchesToText(double x);

private:
    const rtl::TIniFile& Ini();
    std::string IniPath() const;
    std::string Key(std::string_view fromUoM, std::string_view toUoM);
    // The built-in table: false when it has no entry for the pair or the
    // entry raises for x (its result is then not set).
    bool InternalConvert(std::string_view fromUoM, std::string_view toUoM, double x,
                         double& result);
    double ExternalConvert(const std::string& fromUoM, const std::string& toUoM, double x);
    std::string Alias(const std::string& uom);
    std::string SIUnit(const std::string& uom, const std::string& name, const char* operation);
    void Trace(const std::string& msg);

    std::string dataPath_;                  // DataPath as set; "" = beside the library
    int codePage_ = 0;                      // AnsiCodePage as set; 0 = the process's
    std::unique_ptr<rtl::TIniFile> ini_;    // "Converter.ini", once opened
    bool ignoreDegreeSign_ = false;         // [Compatibility] IgnoreDegreeSign = "1"
    std::unique_ptr<TEvaluator> evaluator_; // evaluates formulas and expression values
    rtl::TStringList uiItems_;              // items of the last UItoSI input
    rtl::TStringList siItems_;              // items of the last SItoUI input
    rtl::TStringList unitEntries_;          // "NameUoM=unit" items of the last UItoSI
};

}  // namespace zrv
