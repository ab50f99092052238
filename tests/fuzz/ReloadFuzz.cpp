// XML text given to Reload. The request answers True or False (False with
// an error when it raised); the results that follow are well formed; and
// results that reloaded come back unchanged when reloaded from their own
// text.
#include "FuzzSelector.h"
#include "FuzzSupport.h"

using namespace zrv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TProductSelector& p = fuzz::Selector();
    const bool ok = p.RequestReload(text);
    fuzz::CheckAfterRequest(ok, text);
    if (!ok) return 0;
    const std::string first = fuzz::ResultsText();
    ZRV_FUZZ_CHECK(p.RequestReload(first), first.substr(0, 200));
    ZRV_FUZZ_CHECK(fuzz::ResultsText() == first, first.substr(0, 200));
    return 0;
}
