// The list filter: input "names\nfilter\nallow\ndeny" (list texts, each
// beginning with its separator). The result is the original names in their
// order, less some; allowing exactly the names that passed keeps them all;
// failures are the system's exceptions.
#include "FuzzSupport.h"
#include "support/TListFilter.h"

using namespace zrv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = fuzz::Pieces(std::string_view(reinterpret_cast<const char*>(data), size), '\n', 4);
    for (bool wildcards : {true, false}) {
        TListFilter filter;
        filter.SetEnableWildcards(wildcards);
        filter.SetOriginalString(parts[0]);
        const rtl::TStringList original = filter.OriginalList();
        fuzz::Guarded([&] {
            filter.SetFilterString(parts[1]);
            filter.SetAllowString(parts[2]);
            filter.SetDenyString(parts[3]);
        }, "filter");
        // The result is a subsequence of the original names.
        const rtl::TStringList& result = filter.ResultList();
        int at = 0;
        for (int i = 0; i < result.Count(); ++i) {
            while (at < original.Count() && original[at] != result[i]) ++at;
            ZRV_FUZZ_CHECK(at < original.Count(), result[i]);
            ++at;
        }
        const std::string joined = filter.ResultString();
        ZRV_FUZZ_CHECK(result.Count() == 0 || !joined.empty(), "ResultString of a non-empty result");
        // Allowing exactly the names that passed keeps every one of them.
        if (!wildcards) {
            TListFilter again;
            again.SetEnableWildcards(false);
            again.SetOriginalList(result);
            again.SetAllowList(result);
            ZRV_FUZZ_CHECK(again.ResultList().Count() == result.Count(), joined);
        }
    }
    return 0;
}
