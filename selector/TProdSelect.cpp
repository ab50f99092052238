// Members, lifecycle, parameters, options, data folders and the range list.
#include "selector/TProdSelect.h"

#include <cstdio>

#include "platform/com/ErrorInfo.h"
#include "platform/com/Registry.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Process.h"
#include "platform/rtl/ProfileFile.h"
#include "platform/rtl/Text.h"
#include "support/Utilities.h"

namespace zrv {

namespace {

// The last component of a registry key path ("...\\ZRVProductSelector").
std::string LastKeyComponent(const std::string& keyPath) {
    size_t cut = keyPath.find_last_of('\\');
    return cut == std::string::npos ? keyPath : keyPath.substr(cut + 1);
}

// The option from the section "Options" of an options file, "" when the
// file does not exist.
std::string OptionFromFile(const std::string& fileName, const std::string& name) {
    if (!rtl::FileExists(fileName)) return {};
    return rtl::TIniFile(fileName).ReadString("Options", name, "");
}

// The option from the subkey "Options" of the key path in one hive. The key
// is opened with creation allowed, as the original did; a hive that cannot
// be written yields no value.
std::string OptionFromRegistry(com::Hive hive, const std::string& keyPath,
                               const std::string& name) {
    if (!com::RegOpenKey(hive, keyPath, true)) {
        com::ClearErrorInfo();  // not a failure of the call in progress
        return {};
    }
    std::string value;
    if (!com::RegReadString(hive, keyPath + "\\Options", name, value)) return {};
    return value;
}

}  // namespace

TProdSelect::TProdSelect() : lock_(com::MakeObjectLock()) {
    Converter = std::make_unique<TConverter>();
    Logfile = std::make_unique<TLogfileWriter>();
    Logfile->SetLogLevel(0);
    Parameters = std::make_unique<TStringHash>();
    Parameters->SetIgnoreCase(true);
    Requirements = std::make_unique<TStringHash>();
    Requirements->SetIgnoreCase(true);
    RangeList = std::make_unique<rtl::TStringList>();
    PseudoError = com::MakeObject<TPseudoError>();
    PseudoError->SetLock(lock_);
    ResultsDOM = xml::XmlDocument::Create();
    DumperDOM = xml::XmlDocument::Create();
    Requirements->SetItem("RangeStatusFilter", "+Current");
    WebTranslator.emplace(webutil::WebTranslator::Create());
    PriceCalculator.emplace(webutil::PriceCalculator::Create());
    AvailabilityChecker.emplace(webutil::AvailabilityChecker::Create());
    ModelNameFilter = std::make_unique<TListFilter>();
}

template <class Free>
void TProdSelect::FreeMember(const char* Name, Free&& FreeIt) noexcept {
    try {
        FreeIt();
    } catch (const std::exception& e) {
        // The operator alert of a failure while freeing: the process's log.
        std::fprintf(stderr, "ZRVProductSelector: Error freeing %s\n%s\n", Name, e.what());
    } catch (...) {
        std::fprintf(stderr, "ZRVProductSelector: Error freeing %s\n", Name);
    }
}

// Every member is freed in the order of the original, each on its own, so
// a failure at one member (reported on stderr) never leaks the ones after
// it nor loses the log writer's buffered lines.
TProdSelect::~TProdSelect() {
    FreeMember("ModelNameFilter", [&] { ModelNameFilter.reset(); });
    FreeMember("AvailabilityChecker", [&] { AvailabilityChecker.reset(); });
    FreeMember("PriceCalculator", [&] { PriceCalculator.reset(); });
    FreeMember("WebTranslator", [&] { WebTranslator.reset(); });
    FreeMember("ResultsNode", [&] { ResultsNode = {}; });
    FreeMember("ResultsDOM", [&] {
        resultsDispatch_.Reset();
        ResultsDOM.reset();
    });
    FreeMember("DumperNode", [&] { DumperNode = {}; });
    FreeMember("DumperDOM", [&] { DumperDOM.reset(); });
    FreeMember("PseudoError", [&] { PseudoError.Reset(); });
    FreeMember("RangeINI", [&] { RangeINI.reset(); });
    FreeMember("RangeList", [&] { RangeList.reset(); });
    FreeMember("ProductINI", [&] { ProductINI.reset(); });
    FreeMember("Requirements", [&] { Requirements.reset(); });
    FreeMember("Parameters", [&] { Parameters.reset(); });
    FreeMember("Logfile", [&] {
        if (Logfile) Logfile->Close();  // writes out the buffered lines; may raise
    });
    FreeMember("Logfile", [&] { Logfile.reset(); });
    FreeMember("Converter", [&] { Converter.reset(); });
}

void TProdSelect::AttachLock(com::ObjectLockPtr lock) {
    lock_ = std::move(lock);
    PseudoError->SetLock(lock_);
}

// --- Parameters and requirements --------------------------------------------

namespace {

std::string HashValue(TStringHash& hash, const std::string& name, const char* element) {
    if (rtl::SameText(name, "AsText")) return HashToParamString(hash);
    if (rtl::SameText(name, "AsXML")) return HashToXml(hash, element);
    // No entry has an empty name (the hash refuses one), so it reads as missing.
    if (name.empty() || !hash.Exists(name)) return {};
    return hash.GetItem(name);
}

}  // namespace

std::string TProdSelect::GetParameter(const std::string& Name) {
    return HashValue(*Parameters, Name, "parameters");
}

void TProdSelect::SetParameter(const std::string& Name, const std::string& Value) {
    if (rtl::SameText(Name, "ProductType")) CheckProductType(Value);
    Parameters->SetItem(Name, Value);
}

// A product type names a folder and files inside the data folders, so it
// may not lead out of them. An empty one names the data folder itself.
void TProdSelect::CheckProductType(const std::string& ProductType) {
    if (ProductType.find_first_of("/\\:") != std::string::npos ||
        ProductType.find("..") != std::string::npos)
        throw rtl::Exception("The product type \"" + ProductType +
                             "\" names no folder inside the data folder");
}

std::string TProdSelect::ProductTypeName() {
    // Checked again where it becomes part of a path, whichever way it came in.
    std::string productType = GetParameter("ProductType");
    CheckProductType(productType);
    return productType;
}

std::string TProdSelect::GetRequirement(const std::string& Name) {
    return HashValue(*Requirements, Name, "requirements");
}

void TProdSelect::SetRequirement(const std::string& Name, const std::string& Value) {
    Requirements->SetItem(Name, Value);
}

void TProdSelect::SetADOConnection(com::ComPtr<com::IDispatch> Connection) {
    ADOConnection = std::move(Connection);
}

// --- Options and data folders ------------------------------------------------

std::string TProdSelect::ReadOption(const std::string& KeyPath, const std::string& Name) {
    const std::string fileName = LastKeyComponent(KeyPath) + ".ini";
    std::string value =
        OptionFromFile(rtl::IncludeTrailingPathDelimiter(rtl::GetCurrentDir()) + fileName, Name);
    if (value.empty()) value = OptionFromFile(ModuleDirectory() + fileName, Name);
    if (value.empty()) value = OptionFromRegistry(com::Hive::CurrentUser, KeyPath, Name);
    if (value.empty()) value = OptionFromRegistry(com::Hive::LocalMachine, KeyPath, Name);
    return value;
}

std::string TProdSelect::GetDataPath() {
    std::string path = GetParameter("DataPath");
    if (path.empty()) path = GetDefaultDataPath();
    SetParameter("DataPath", path);
    return rtl::IncludeTrailingPathDelimiter(path);
}

std::string TProdSelect::GetDefaultDataPath() {
    Logfile->Log(std::string("RegistryRoot=") + kRegistryRoot, 1);
    std::string path = ReadOption(kRegistryRoot, "DataPath");
    if (path.empty()) path = ModuleDirectory() + "Data";
    path = LongPathName(rtl::IncludeTrailingPathDelimiter(path));
    Logfile->Log("Default DataPath=" + path, 1);
    return path;
}

std::string TProdSelect::GetProductDataPath() {
    return GetDataPath() + ProductTypeName() + rtl::PathDelim;
}

std::string TProdSelect::GetDllDataPath() {
    Logfile->Log(std::string("RegistryRoot=") + kRegistryRoot, 1);
    std::string path = ReadOption(kRegistryRoot, "DllDataPath");
    if (path.empty()) path = ModuleDirectory();
    path = LongPathName(rtl::IncludeTrailingPathDelimiter(path));
    Logfile->Log("Dll DataPath=" + path, 1);
    return path;
}

int TProdSelect::GetAnsiCodePage() {
    int32_t codePage = 0;
    if (rtl::TryStrToInt(GetParameter("AnsiCodePage"), codePage)) return codePage;
    return rtl::AnsiCodePage();
}

std::string TProdSelect::GetSoftwareRelease() {
    if (SoftwareRelease.empty()) {
        const std::string fileName = GetDataPath() + "SoftwareRelease.txt";
        if (rtl::FileExists(fileName)) {
            std::string text = ReadFileToString(fileName);
            SoftwareRelease = text.substr(0, text.find_first_of("\r\n"));
        }
    }
    return rtl::Trim(SoftwareRelease);
}

// --- Setup and the range list -------------------------------------------------

void TProdSelect::SetupProduct() {
    Logfile->SetFilename(rtl::Format("%sZRVProductSelector_%s_%.4x_%.4x.log", TempDirectory(),
                                     ProductTypeName(), rtl::ProcessId(), rtl::ThreadId()));
    SetParameter("LogfileName", Logfile->Filename());
    ProductINI =
        std::make_unique<THashIniFile>(GetProductDataPath() + ProductTypeName() + ".ini", true);
}

void TProdSelect::PopulateRangeList() {
    Logfile->Log("TProdSelect.PopulateRangeList", 1);
    ListRangeFiles("*.rng");
}

void TProdSelect::ListRangeFiles(const std::string& Pattern) {
    RangeList->Clear();
    const std::string folder = GetProductDataPath();
    const std::string mask = folder + Pattern;
    for (const std::string& name : rtl::ListFiles(folder, Pattern))
        RangeList->Add(rtl::UpperCase(rtl::ChangeFileExt(name, "")));
    const std::string filter = GetRequirement("RangeNameFilter");
    if (!filter.empty()) {
        TListFilter rangeFilter;
        rangeFilter.SetOriginalList(*RangeList);
        rangeFilter.SetFilterString(filter);
        RangeList->Assign(rangeFilter.ResultList());
    }
    Logfile->LogFmt("%d ranges found in %s.", RangeList->Count(), mask);
}

// --- Operations a selector supplies --------------------------------------------

void TProdSelect::CheckRequirements() { throw EAbstractError("Abstract Error"); }

bool TProdSelect::DoSelection() { throw EAbstractError("Abstract Error"); }

void TProdSelect::PrepareSelection() {
    CheckRequirements();
    PopulateRangeList();
}

void TProdSelect::FinishSelection() { SortResults(GetParameter("SortKeys")); }

void TProdSelect::PrepareRecalculation() { CheckRequirements(); }

bool TProdSelect::DoRecalculate(const std::string&, const std::string&) { return false; }

void TProdSelect::AfterRecalculation() {}

// --- Log level and language ------------------------------------------------------

void TProdSelect::ApplyLogLevel() {
    Logfile->SetLogLevel(rtl::StrToIntDef(GetParameter("LogLevel"), 0));
}

void TProdSelect::ApplyLanguage() {
    WebTranslator->SetLanguage(rtl::AnsiToWide(GetParameter("Language")));
}

std::string TProdSelect::IsoDate(rtl::TDateTime When) {
    return rtl::FormatDateTime("yyyy-mm-dd", When);
}

}  // namespace zrv
