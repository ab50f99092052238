// Results between requests: the cache mode and folder, loading and saving
// the results, deleting their cached copy, and reloading them from text.
//
// Without a session id there is no cache: loading, saving and deleting
// return False and touch nothing. The file and table operations, and
// Reload, raise until they are built.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Text.h"
#include "selector/TProdSelect.h"
#include "support/Utilities.h"

namespace zrv {

namespace {

[[noreturn]] void CacheNotBuilt() {
    throw rtl::Exception("The results cache is not available in this build");
}

}  // namespace

std::string TProdSelect::GetCacheMode() {
    if (GetParameter("SessionID").empty()) return {};
    const std::string mode = rtl::LowerCase(GetParameter("CacheMode"));
    if (mode.empty()) return ADOConnection ? "a" : "f";
    if (mode[0] == 'f') return "f";
    if (mode[0] == 'a') return "a";
    return {};
}

std::string TProdSelect::GetCachePath() {
    const std::string given = GetParameter("CachePath");
    const std::string path =
        rtl::IncludeTrailingPathDelimiter(given.empty() ? TempDirectory() : given);
    if (path != given) SetParameter("CachePath", path);
    return path;
}

bool TProdSelect::LoadResults() {
    ApplyLogLevel();
    if (ResultsValid) {
        Logfile->Log("Results were already in memory; not reloaded from cache", 9);
        return true;
    }
    const std::string mode = GetCacheMode();
    if (!mode.empty()) CacheNotBuilt();
    ResultsNode = ResultsDOM->SelectSingleNode("//results");
    ResultsValid = false;
    return false;
}

bool TProdSelect::SaveResults() {
    ApplyLogLevel();
    if (!ResultsChanged) {
        Logfile->Log("Results were not changed; not saved to cache", 9);
        return true;
    }
    const std::string mode = GetCacheMode();
    if (!mode.empty()) CacheNotBuilt();
    ResultsChanged = true;
    return false;
}

bool TProdSelect::ClearResultsCache() {
    ApplyLogLevel();
    const std::string mode = GetCacheMode();
    if (!mode.empty()) CacheNotBuilt();
    ResultsValid = false;
    ResultsChanged = false;
    return false;
}

bool TProdSelect::Reload(const std::string&) {
    throw rtl::Exception("Reloading results is not available in this build");
}

}  // namespace zrv
