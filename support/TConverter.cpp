/*
 * Converts values between units by trying cheap steps first and the settings file's formulas last.
 * The public AsNumber and AsString overloads reduce wide texts, doubles and inch texts to one ANSI
 * text form, which Convert parses and takes through table, aliases and formula. UItoSI and SItoUI
 * apply the same path to whole item lists and share unitEntries_: UItoSI fills it and SItoUI reads
 * it, so UItoSI has to run first for units to come back. The settings file is opened by whichever
 * step first needs it, and the degree switch is loaded with it.
 */
#include "support/TConverter.h"

#include <cmath>
#include <unordered_map>

#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Text.h"
#include "support/Utilities.h"

namespace zrv {

using rtl::Extended;

namespace {

// Kept as a literal of its own, because a hex escape takes in every hex digit that follows:
// "\xB0c" would be read as one escape, while "\xB0" "c" joins to two characters.
#define DEG "\xB0"  // the degree sign in Windows-1252

using TableFunction = Extended (*)(Extended);

// The built-in conversions, keyed "from|to" in lower case.
const std::unordered_map<std::string_view, TableFunction>& Table() {
    // Built once, on the first call; the string_view keys stay valid because they point at string
    // literals. Keys have to be lower case to match what Key() builds. Entries whose units end in
    // "td" scale without the offset of 32: 10 gives 18 for "ctd|ftd" but 50 for "c|f". "mm|fpi" is
    // a reciprocal and so its own inverse: 2 gives 12.7, and 12.7 gives 2.
    static const std::unordered_map<std::string_view, TableFunction> table = {
        {"mm|m", [](Extended x) { return rtl::Div(x, 1000); }},
        {"m|mm", [](Extended x) { return x * 1000; }},
        {"mm|in", [](Extended x) { return rtl::Div(x, 25.4L); }},
        {"in|mm", [](Extended x) { return x * 25.4L; }},
        {"m|ft", [](Extended x) { return x * 3.281L; }},
        {"ft|m", [](Extended x) { return rtl::Div(x, 3.281L); }},
        {"m/s|ft/s", [](Extended x) { return x * 3.281L; }},
        {"ft/s|m/s", [](Extended x) { return rtl::Div(x, 3.281L); }},
        {"m2|ft2", [](Extended x) { return x * 10.764L; }},
        {"ft2|m2", [](Extended x) { return rtl::Div(x, 10.764L); }},
        {"mm|fpi", [](Extended x) { return rtl::Div(25.4L, x); }},
        {"fpi|mm", [](Extended x) { return rtl::Div(25.4L, x); }},
        {DEG "c|" DEG "c", [](Extended x) { return x; }},
        {DEG "f|" DEG "f", [](Extended x) { return x; }},
        {DEG "c|" DEG "f", [](Extended x) { return x * 1.8L + 32; }},
        {DEG "f|" DEG "c", [](Extended x) { return rtl::Div(x - 32, 1.8L); }},
        {DEG "ctd|" DEG "ftd", [](Extended x) { return x * 1.8L; }},
        {DEG "ftd|" DEG "ctd", [](Extended x) { return rtl::Div(x, 1.8L); }},
        {"ktd|" DEG "ftd", [](Extended x) { return x * 1.8L; }},
        {DEG "ftd|ktd", [](Extended x) { return rtl::Div(x, 1.8L); }},
        {"ktd|" DEG "ctd", [](Extended x) { return x; }},
        {DEG "ctd|ktd", [](Extended x) { return x; }},
        {"c|c", [](Extended x) { return x; }},
        {"f|f", [](Extended x) { return x; }},
        {"c|f", [](Extended x) { return x * 1.8L + 32; }},
        {"f|c", [](Extended x) { return rtl::Div(x - 32, 1.8L); }},
        {"ctd|ftd", [](Extended x) { return x * 1.8L; }},
        {"ftd|ctd", [](Extended x) { return rtl::Div(x, 1.8L); }},
        {"ktd|ftd", [](Extended x) { return x * 1.8L; }},
        {"ftd|ktd", [](Extended x) { return rtl::Div(x, 1.8L); }},
        {"ktd|ctd", [](Extended x) { return x; }},
        {"ctd|ktd", [](Extended x) { return x; }},
        {"kw|kcal/hr", [](Extended x) { return x * 859.43435L; }},
        {"kcal/hr|kw", [](Extended x) { return rtl::Div(x, 859.43435L); }},
        {"kw|btu/hr", [](Extended x) { return x * 3410.5119L; }},
        {"btu/hr|kw", [](Extended x) { return rtl::Div(x, 3410.5119L); }},
        {"kcal/hr|btu/hr", [](Extended x) { return x * 3.9683216L; }},
        {"btu/hr|kcal/hr", [](Extended x) { return rtl::Div(x, 3.9683216L); }},
        {"m3/s|cfm", [](Extended x) { return x * 2118.96L; }},
        {"cfm|m3/s", [](Extended x) { return rtl::Div(x, 2118.96L); }},
        {"m3/s|m3/hr", [](Extended x) { return x * 3600; }},
        {"m3/hr|m3/s", [](Extended x) { return rtl::Div(x, 3600); }},
        {"m3/hr|cfm", [](Extended x) { return rtl::Div(x * 2118.96L, 3600); }},
        {"cfm|m3/hr", [](Extended x) { return rtl::Div(x, 2118.96L) * 3600; }},
        {"l/s|gpm", [](Extended x) { return x * 13.19816L; }},
        {"gpm|l/s", [](Extended x) { return rtl::Div(x, 13.19816L); }},
        {"bar|psi", [](Extended x) { return x * 14.5L; }},
        {"psi|bar", [](Extended x) { return rtl::Div(x, 14.5L); }},
        {"l|dm3", [](Extended x) { return x; }},
        {"dm3|l", [](Extended x) { return x; }},
        {"l|m3", [](Extended x) { return rtl::Div(x, 1000); }},
        {"m3|l", [](Extended x) { return x * 1000; }},
        {"dm3|m3", [](Extended x) { return rtl::Div(x, 1000); }},
        {"m3|dm3", [](Extended x) { return x * 1000; }},
    };
    return table;
}

#undef DEG

// "." and "," turned into the current decimal separator.
std::string WithCurrentSeparator(std::string text) {
    // A comma counts as a decimal mark too, so "1,5" and "1.5" read alike under either setting;
    // grouping of thousands is not recognised.
    const char sep = rtl::DecimalSeparator();
    for (char& c : text) {
        if (c == '.' || c == ',') c = sep;
    }
    return text;
}

// x as a decimal text without exponent, so that it reads as one number
// operand inside a formula ("0.00005", not "5E-5"). Same digits as
// FloatToStr.
std::string PlainNumberText(double x) {
    const std::string general = rtl::FloatToStr(x);
    const size_t e = general.find('E');
    if (e == std::string::npos) return general;
    const char sep = rtl::DecimalSeparator();
    std::string mantissa = general.substr(0, e);
    // The exponent moves the decimal point. For "5E-5" the mantissa has one digit before the
    // point, so before becomes 1 - 5 = -4 and the first branch below writes "0", the separator,
    // four zeros and "5". For "1.5E20" before is 21 with two digits, so 19 zeros follow "15".
    const int exponent = rtl::StrToInt(std::string_view(general).substr(e + 1));
    const bool negative = !mantissa.empty() && mantissa[0] == '-';
    if (negative) mantissa.erase(0, 1);
    const size_t point = mantissa.find(sep);
    std::string digits = mantissa;
    long before = static_cast<long>(mantissa.size());  // digits before the point
    if (point != std::string::npos) {
        digits.erase(point, 1);
        before = static_cast<long>(point);
    }
    before += exponent;
    std::string out;
    const long count = static_cast<long>(digits.size());
    if (before <= 0) {
        out = "0" + std::string(1, sep) + std::string(-before, '0') + digits;
    } else if (before >= count) {
        out = digits + std::string(before - count, '0');
    } else {
        out = digits.substr(0, before) + sep + digits.substr(before);
    }
    return negative ? "-" + out : out;
}

bool IsInchUnit(std::string_view uom) { return !uom.empty() && uom[0] == '"'; }

// Any text that starts with a double quote becomes plain "in", the only inch name the table holds;
// other units pass through unchanged.
std::string PrepareUnit(std::string_view uom) {
    return IsInchUnit(uom) ? std::string("in") : std::string(uom);
}

// One "name=value" item of a list text.
struct ListItem {
    bool named = false;  // the item holds "="
    std::string name;    // text before the first "=", left-trimmed
    std::string value;   // text after it
};

// Only the first "=" splits, so "A=b=c" has the value "b=c". Without "=" both texts stay empty and
// named is false, which is how callers tell such an item from one with an empty name. The value
// keeps its spaces.
ListItem SplitItem(const std::string& item) {
    ListItem result;
    const size_t eq = item.find('=');
    if (eq == std::string::npos) return result;
    result.named = true;
    result.name = rtl::TrimLeft(std::string_view(item).substr(0, eq));
    result.value = item.substr(eq + 1);
    return result;
}

bool IsUnitEntry(const ListItem& item) {
    return item.named && item.name.size() >= 3 && rtl::EndsText("UoM", item.name);
}

// "-999" values are never converted.
bool IsNoValue(const std::string& value) { return value.compare(0, 4, "-999") == 0; }

// The remembered unit entry for the value `name`, or nullptr.
const std::string* FindUnitEntry(const rtl::TStringList& entries, const std::string& name) {
    const std::string unitName = name + "UoM";
    for (int i = 0; i < entries.Count(); ++i) {
        if (rtl::SameText(SplitItem(entries[i]).name, unitName)) return &entries[i];
    }
    return nullptr;
}

// Cuts the prefix (before the first `separator`) off `text`; the output
// begins with it, left-trimmed, and the separator.
std::string TakePrefix(std::string& text, char separator) {
    const size_t at = text.find(separator);
    if (at == std::string::npos) return std::string();
    std::string prefix = rtl::TrimLeft(std::string_view(text).substr(0, at)) + separator;
    text.erase(0, at + 1);
    return prefix;
}

void RemoveFinalSemicolon(std::string& out) {
    if (!out.empty() && out.back() == ';') out.pop_back();
}

}  // namespace

TConverter::TConverter(rtl::TComponent* owner)
    : rtl::TComponent(owner), evaluator_(std::make_unique<TEvaluator>()) {}

// Clears the evaluator's copy of the trace handler first, so that nothing can reach the listener
// through it while the members are being destroyed.
TConverter::~TConverter() { evaluator_->OnTrace = nullptr; }

std::string TConverter::DataPath() const {
    const std::string path = dataPath_.empty() ? ModuleDirectory() + "Data" : dataPath_;
    return path.empty() ? path : rtl::IncludeTrailingPathDelimiter(path);
}

// Compares with the path as it was set, not with the effective folder. Dropping ini_ also ends any
// reference Ini() handed out, and the degree switch keeps its old value until Ini() loads the file
// again.
void TConverter::SetDataPath(const std::string& path) {
    if (path == dataPath_) return;
    dataPath_ = path;
    ini_.reset();
}

int TConverter::AnsiCodePage() const { return codePage_ != 0 ? codePage_ : rtl::AnsiCodePage(); }

void TConverter::Trace(const std::string& msg) {
    if (OnTrace) OnTrace(this, Name() + ": " + msg);
}

std::string TConverter::IniPath() const { return DataPath() + "Converter.ini"; }

const rtl::TIniFile& TConverter::Ini() {
    if (!ini_) {
        const std::string path = IniPath();
        Trace("Open INI file: " + path);
        if (!rtl::FileExists(path)) Trace("INI file does not exist.");
        auto ini = std::make_unique<rtl::TIniFile>(path);
        ignoreDegreeSign_ = ini->ReadString("Compatibility", "IgnoreDegreeSign", "0") == "1";
        // Stored only after the switch has been read, so an exception before this point leaves
        // ini_ null and the next call starts over.
        ini_ = std::move(ini);
        if (ignoreDegreeSign_) Trace("Converter.IgnoreDegreeSign option enabled.");
    }
    return *ini_;
}

std::string TConverter::StripDegree(std::string_view uom) {
    // Called for its side effect: ignoreDegreeSign_ means nothing until the settings file has been
    // loaded.
    Ini();
    std::string result(uom);
    if (!ignoreDegreeSign_) return result;
    std::erase(result, '\xB0');
    const char* sign = nullptr;
    switch (AnsiCodePage()) {
        case 932: sign = "\x81\x8B"; break;
        case 936: sign = "\xA1\xE3"; break;
        case 949: sign = "\xA1\xC6"; break;
        case 950: sign = "\xA2\x58"; break;
        default: break;
    }
    if (sign != nullptr) {
        for (size_t at = result.find(sign); at != std::string::npos; at = result.find(sign, at)) {
            result.erase(at, 2);
        }
    }
    return result;
}

std::string TConverter::Key(std::string_view fromUoM, std::string_view toUoM) {
    // Degree signs go before lower-casing, because the sign for code page 950 ends in byte 0x58,
    // the letter X, which bytewise lower-casing would change so that the search no longer finds
    // it.
    return rtl::LowerCase(StripDegree(fromUoM)) + "|" + rtl::LowerCase(StripDegree(toUoM));
}

bool TConverter::InternalConvert(std::string_view fromUoM, std::string_view toUoM, double x,
                                 double& result) {
    const std::string key = Key(fromUoM, toUoM);
    const auto found = Table().find(key);
    if (found == Table().end()) return false;  // "Internal conversion not known"
    // An entry that raises (0 mm as fins per inch divides by zero) fails
    // this step like an unknown key, so the aliases and formulas still run.
    try {
        // The entry computes in extended precision; narrowing to double can raise as well, so an
        // overflow takes the same way out as a division by zero. If no alias or formula helps
        // afterwards, the caller sees ExternalConvert's error and the one caught here appears only
        // in the trace.
        result = rtl::CheckedDouble(found->second(x));
    } catch (const rtl::Exception& e) {
        Trace("Internal conversion (" + key + ") failed: " + e.Message());
        return false;
    }
    return true;
}

double TConverter::ExternalConvert(const std::string& fromUoM, const std::string& toUoM,
                                   double x) {
    const std::string key = Key(fromUoM, toUoM);
    const std::string formula = Ini().ReadString("Conversions", key, "");
    if (formula.empty()) {
        throw rtl::Exception(rtl::Format("Unable to convert %g %s to %s using INI file %s", x,
                                         fromUoM, toUoM, IniPath()));
    }
    // An exponent would put a letter and perhaps a minus sign into the middle of the formula,
    // hence the plain form. Only the value gets the current decimal separator; the formula's own
    // text is used as the file has it.
    const std::string value = WithCurrentSeparator(PlainNumberText(x));
    std::string expression;
    expression.reserve(formula.size() + value.size());
    // Each x is replaced, wherever it stands, so a formula cannot contain a name with that letter
    // in it. With x = 3, "X*2+x" becomes "3*2+3".
    for (char c : formula) {
        if (c == 'X' || c == 'x') {
            expression += value;
        } else {
            expression += c;
        }
    }
    const double y = rtl::CheckedDouble(rtl::StrToFloat(evaluator_->Evaluate(expression)));
    if (OnTrace) Trace("External conversion (" + key + "): " + expression + " = " + rtl::FloatToStr(y));
    return y;
}

std::string TConverter::Alias(const std::string& uom) {
    // An empty unit gets a name of its own, so a unit whose alias in the file is "NULL" equals "no
    // unit" in Convert and its value passes unchanged.
    if (uom.empty()) return "NULL";
    return Ini().ReadString("Aliases", uom, uom);
}

double TConverter::Convert(const std::string& valueText, const std::string& fromUoM,
                           const std::string& toUoM) {
    if (OnTrace && !rtl::SameText(fromUoM, toUoM)) {
        Trace(rtl::Format("Convert %s from %s to %s", valueText, fromUoM, toUoM));
    }
    // Copied on each call because OnTrace is a public field that may change between conversions.
    // ExternalConvert uses the same evaluator and relies on this having been done.
    evaluator_->OnTrace = OnTrace;
    double x = 0;
    try {
        x = rtl::CheckedDouble(rtl::StrToFloat(WithCurrentSeparator(valueText)));
    } catch (const rtl::Exception& e) {
        Trace(rtl::Format("Convert: %s: casting %s to Double", e.Message(), valueText));
        // The evaluator gets the text as it was passed in, without the separator change: "2*3"
        // fails as a number above and gives 6 here. If this fails too, the exception goes to the
        // caller.
        x = rtl::CheckedDouble(rtl::StrToFloat(evaluator_->Evaluate(valueText)));
        Trace(rtl::Format("After Evaluate: %s = %g", valueText, x));
    }
    // An exact comparison, made after parsing, so a bad value raises even when the units are
    // equal. Equal units return without opening the settings file.
    if (fromUoM == toUoM) return x;
    double y = 0;
    if (InternalConvert(fromUoM, toUoM, x, y)) return y;
    const std::string fromAlias = Alias(fromUoM);
    const std::string toAlias = Alias(toUoM);
    if (fromAlias == toAlias) return x;
    if (InternalConvert(fromAlias, toAlias, x, y)) return y;
    return ExternalConvert(fromAlias, toAlias, x);
}

std::string TConverter::GetFormat(const std::string& uom) {
    if (uom.empty()) return "%.6g";
    return Ini().ReadString("Formats", uom, "%.6g");
}

double TConverter::AsNumber(std::string_view value, std::string_view fromUoM,
                            std::string_view toUoM) {
    std::string text(value);
    // Convert knows nothing of inch texts, so the value is turned into a decimal text first:
    // "1-1/2" becomes 1.5. An empty inch text counts as 0 here, whereas AsString returns early for
    // it.
    if (IsInchUnit(fromUoM)) text = rtl::FloatToStr(ParseInches(value));
    return Convert(text, PrepareUnit(fromUoM), PrepareUnit(toUoM));
}

double TConverter::AsNumber(double value, std::string_view fromUoM, std::string_view toUoM) {
    rtl::CheckedDouble(value);  // NaN or infinity: no value to convert
    // The number travels as text from here on, so it keeps only the digits FloatToStr writes.
    return AsNumber(std::string_view(rtl::FloatToStr(value)), fromUoM, toUoM);
}

double TConverter::AsNumber(double value, std::u16string_view fromUoM,
                            std::u16string_view toUoM) {
    // The converted unit texts are temporaries that live until the end of this full expression, so
    // the views into them are good for the call but must not be stored.
    return AsNumber(value, std::string_view(rtl::WideToAnsi(fromUoM)),
                    std::string_view(rtl::WideToAnsi(toUoM)));
}

double TConverter::AsNumber(std::u16string_view value, std::u16string_view fromUoM,
                            std::u16string_view toUoM) {
    return AsNumber(std::string_view(rtl::WideToAnsi(value)),
                    std::string_view(rtl::WideToAnsi(fromUoM)),
                    std::string_view(rtl::WideToAnsi(toUoM)));
}

std::string TConverter::AsString(std::string_view value, std::string_view fromUoM,
                                 std::string_view toUoM) {
    if (value.empty()) return std::string();
    const double x = AsNumber(value, fromUoM, toUoM);
    if (IsInchUnit(toUoM)) return InchesToText(x);
    // The pattern is looked up under the target unit as given, not under its alias.
    return rtl::Format(GetFormat(std::string(toUoM)), x);
}

std::string TConverter::AsString(double value, std::string_view fromUoM,
                                 std::string_view toUoM) {
    rtl::CheckedDouble(value);
    return AsString(std::string_view(rtl::FloatToStr(value)), fromUoM, toUoM);
}

std::u16string TConverter::AsString(double value, std::u16string_view fromUoM,
                                    std::u16string_view toUoM) {
    return rtl::AnsiToWide(AsString(value, std::string_view(rtl::WideToAnsi(fromUoM)),
                                    std::string_view(rtl::WideToAnsi(toUoM))));
}

std::u16string TConverter::AsString(std::u16string_view value, std::u16string_view fromUoM,
                                    std::u16string_view toUoM) {
    return rtl::AnsiToWide(AsString(std::string_view(rtl::WideToAnsi(value)),
                                    std::string_view(rtl::WideToAnsi(fromUoM)),
                                    std::string_view(rtl::WideToAnsi(toUoM))));
}

Extended TConverter::ParseInches(std::string_view text) {
    const size_t slash = text.find('/');
    // Without a slash a dash has no special meaning, so "-2.5" is read as an ordinary number.
    if (slash == std::string_view::npos) return text.empty() ? 0 : rtl::StrToFloat(text);
    const size_t dash = text.find('-');
    Extended whole = 0;
    size_t numeratorStart = 0;
    if (dash != std::string_view::npos) {
        whole = rtl::StrToFloat(text.substr(0, dash));
        // For "1-1/2" the dash is at 1 and the slash at 3: whole is 1, the numerator is the one
        // character from position 2, and the sum is 1 + 1/2 = 1.5.
        numeratorStart = dash + 1;
    }
    // A dash after the slash leaves the slash inside the whole part, which
    // has already failed above; numeratorStart <= slash here.
    const Extended numerator =
        rtl::StrToFloat(text.substr(numeratorStart, slash - numeratorStart));
    const Extended denominator = rtl::StrToFloat(text.substr(slash + 1));
    return rtl::Add(whole, rtl::Div(numerator, denominator));
}

std::string TConverter::InchesToText(double x) {
    const int64_t whole = rtl::Trunc(x);
    const Extended fraction = static_cast<Extended>(x) - whole;
    std::string text = whole == 0 ? std::string() : rtl::IntToStr(whole);
    // Values within 0.001 of the truncated number drop the fraction, which makes the text empty
    // when that number is 0.
    if (std::fabs(fraction) <= 0.001L) return text;
    if (!text.empty()) text += "-";
    for (int n = 1; n <= 31; ++n) {
        if (std::fabs(fraction - n / 32.0L) <= 0.0001L) {
            // Finds the largest power of two that divides n. For 1.375 the match is n = 12: 16 and
            // 8 fail, 4 divides, and 12/32 is written as 3/8, giving "1-3/8". It ends at 1 at the
            // latest, and 16 is high enough because n stays below 32.
            int d = 16;
            while (n % d != 0) d /= 2;
            return text + rtl::Format("%d/%d", n / d, 32 / d);
        }
    }
    // The text begun above is dropped and the whole value is written: 1.4 gives "1.4". Negative
    // values with a fraction end here too, since n/32 is positive, and ParseInches can read the
    // result back because it has no slash.
    return rtl::FloatToStr(x);
}

std::string TConverter::SIUnit(const std::string& uom, const std::string& name,
                               const char* operation) {
    // A value whose unit entry is empty is looked up under its own name instead.
    std::string si = Ini().ReadString("System:SI", uom.empty() ? name : uom, "");
    if (si.empty()) {
        throw rtl::Exception(
            rtl::Format("%s: Unable to find SI UoM for '%s'.", operation, uom));
    }
    return si;
}

std::u16string TConverter::UItoSI(std::u16string_view text) {
    std::string rest = rtl::WideToAnsi(text);
    std::string out = TakePrefix(rest, '|');
    uiItems_.Clear();
    SplitToList(";" + rest, uiItems_);
    unitEntries_.Clear();
    Trace("UItoSI: processing " + rtl::IntToStr(uiItems_.Count()) + " items.");
    // Units are collected in a pass of their own because a unit entry may stand before or after
    // its value. The list is replaced before any conversion, so a later exception still leaves the
    // new units remembered.
    for (int i = 0; i < uiItems_.Count(); ++i) {
        if (IsUnitEntry(SplitItem(uiItems_[i]))) unitEntries_.Add(uiItems_[i]);
    }
    for (int i = 0; i < uiItems_.Count(); ++i) {
        ListItem item = SplitItem(uiItems_[i]);
        if (IsUnitEntry(item)) continue;
        const std::string* entry = item.named ? FindUnitEntry(unitEntries_, item.name) : nullptr;
        if (entry == nullptr) {
            out += uiItems_[i] + ";";
            continue;
        }
        const std::string unit = SplitItem(*entry).value;
        const std::string si = SIUnit(unit, item.name, "UItoSI");
        // Ignores case, unlike Convert, which would look for a conversion between "kw" and "kW".
        // Equal units keep the value text exactly as entered. With "in" mapped to "mm" and the
        // default format, "L=2;LUoM=in" becomes "L=50.8".
        if (!IsNoValue(item.value) && !rtl::SameText(unit, si)) {
            item.value = AsString(std::string_view(item.value), unit, si);
        }
        out += item.name + "=" + item.value + ";";
    }
    RemoveFinalSemicolon(out);
    return rtl::AnsiToWide(out);
}

std::u16string TConverter::SItoUI(std::u16string_view text) {
    std::string rest = rtl::WideToAnsi(text);
    std::string out = TakePrefix(rest, ':');
    siItems_.Clear();
    SplitToList(";" + rest, siItems_);
    Trace("SItoUI: processing " + rtl::IntToStr(siItems_.Count()) + " items.");
    for (int i = 0; i < siItems_.Count(); ++i) {
        ListItem item = SplitItem(siItems_[i]);
        // unitEntries_ is only read here, so several lists can be converted back after one UItoSI.
        const std::string* entry = item.named ? FindUnitEntry(unitEntries_, item.name) : nullptr;
        if (entry == nullptr) {
            out += siItems_[i] + ";";
            continue;
        }
        const std::string unit = SplitItem(*entry).value;
        const std::string si = SIUnit(unit, item.name, "SItoUI");
        if (!IsNoValue(item.value)) {
            if (rtl::SameText(unit, si)) {
                // Even without a conversion the value is rewritten in the unit's format, so the
                // default pattern turns 50.800001 into "50.8". It has to be a plain number here,
                // as the evaluator is not tried.
                item.value = rtl::Format(GetFormat(unit), rtl::StrToFloat(item.value));
            } else {
                Trace("Convert " + item.name + " from " + si + " to " + unit);
                item.value = AsString(std::string_view(item.value), si, unit);
            }
        }
        // The remembered entry is added as it was entered, also after a "-999" value. With "in"
        // mapped to "mm", "L=50.8" becomes "L=2;LUoM=in" again.
        out += item.name + "=" + item.value + ";" + *entry + ";";
    }
    RemoveFinalSemicolon(out);
    return rtl::AnsiToWide(out);
}

}  // namespace zrv
