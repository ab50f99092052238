// Sort-key texts given to SortResults over a small results document. The
// request answers True or False with an error; a sort that succeeded keeps
// every row; a sort that failed leaves the rows as they were.
#include <algorithm>

#include "FuzzSelector.h"
#include "FuzzSupport.h"
#include "platform/xml/XmlDocument.h"

using namespace zrv;

namespace {

std::vector<std::string> RowIds(const std::string& text) {
    auto document = xml::XmlDocument::Create();
    std::vector<std::string> ids;
    if (!document->LoadXml(text)) return ids;
    for (auto& row : document->SelectNodes("//results/row")) ids.push_back(row.GetAttribute("id"));
    return ids;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string keys(reinterpret_cast<const char*>(data), size);
    TProductSelector& p = fuzz::Selector();
    ZRV_FUZZ_CHECK(p.RequestReload(fuzz::SampleResults()), "the sample reloads");
    const std::vector<std::string> before = RowIds(fuzz::ResultsText());
    const bool ok = p.RequestSortResults(keys);
    fuzz::CheckAfterRequest(ok, keys);
    std::vector<std::string> after = RowIds(fuzz::ResultsText());
    if (ok) {
        std::sort(after.begin(), after.end());
        std::vector<std::string> sorted = before;
        std::sort(sorted.begin(), sorted.end());
        ZRV_FUZZ_CHECK(after == sorted, "a sort keeps every row");
    } else {
        ZRV_FUZZ_CHECK(after == before, "a failed sort leaves the rows as they were");
    }
    return 0;
}
