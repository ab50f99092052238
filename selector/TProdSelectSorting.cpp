// Sorting and filtering results.
//
// Only the paths a selection takes without sort keys are here so far:
// GetSortKeys chooses the keys (default, reverse, specified), and
// SortResults returns False when there are none. Applying keys through the
// sort stylesheet, and FilterResults, raise until they are built.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Text.h"
#include "selector/TProdSelect.h"

namespace zrv {

std::string TProdSelect::GetSortKeys(const std::string& SortKeys) {
    const std::string current = ResultsNode ? ResultsNode.GetAttribute("sort-key") : std::string();
    if (SortKeys.empty() && current.empty()) {
        const std::string keys = GetNodeText(ResultsDOM->AsNode(),
                                             "//defaults/default[@name=\"initial-sort\"]/@value", "");
        Logfile->Log("Applying default sort: " + keys, 1);
        return keys;
    }
    if (SortKeys.empty() || rtl::SameText(SortKeys, current)) {
        const std::string order = ResultsNode.GetAttribute("sort-order");
        const std::string keys = current + "," + (!order.empty() && order[0] == 'a' ? "d" : "a");
        Logfile->Log("Applying reverse sort: " + keys, 1);
        return keys;
    }
    Logfile->Log("Applying specified sort: " + SortKeys, 1);
    return SortKeys;
}

bool TProdSelect::SortResults(const std::string& SortKeys) {
    if (!LoadResults()) return false;
    const std::string keys = GetSortKeys(SortKeys);
    if (keys.empty()) return false;
    throw rtl::Exception("Sorting results is not available in this build");
}

bool TProdSelect::FilterResults(const std::string&, const std::string&) {
    throw rtl::Exception("Filtering results is not available in this build");
}

}  // namespace zrv
