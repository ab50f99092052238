// FilterResults with a stylesheet text and a rowid from outside: input
// "rowid\nstylesheet". The request answers True or False with an error;
// the results that follow hold no NaN or infinity the input did not spell,
// and are a well-formed document (output that is none fails the filter).
#include "FuzzSelector.h"
#include "FuzzSupport.h"
#include "platform/rtl/Files.h"

using namespace zrv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = fuzz::Pieces(std::string_view(reinterpret_cast<const char*>(data), size), '\n', 2);
    const std::string stylesheet = fuzz::ScratchFolder() + "filter.xsl";
    rtl::WriteWholeFile(stylesheet, parts[1]);
    TProductSelector& p = fuzz::Selector();
    ZRV_FUZZ_CHECK(p.RequestReload(fuzz::SampleResults()), "the sample reloads");
    const bool ok = p.RequestFilterResults(stylesheet, parts[0]);
    fuzz::CheckAfterRequest(ok, std::string_view(reinterpret_cast<const char*>(data), size),
                            /*document=*/true);
    return 0;
}
