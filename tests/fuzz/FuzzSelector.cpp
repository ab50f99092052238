#include "FuzzSelector.h"

#include <cstdlib>
#include <filesystem>

#include "FuzzSupport.h"
#include "platform/com/Creation.h"
#include "platform/com/DispatchClient.h"
#include "platform/com/Registry.h"
#include "platform/rtl/Text.h"
#include "platform/xml/XmlDocument.h"
#include "server/SelectorFactory.h"

namespace zrv::fuzz {

namespace fs = std::filesystem;

TProductSelector& Selector() {
    static com::ComPtr<TProductSelector> selector = [] {
        const std::string root = ScratchFolder();
        fs::create_directories(root + "registry");
        fs::create_directories(root + "dll");
        fs::create_directories(root + "cache");
        fs::create_directories(root + "tmp");
        setenv("ZRV_REGISTRY_DIR", (root + "registry").c_str(), 1);
        setenv("TMPDIR", (root + "tmp").c_str(), 1);
        if (com::RegisterServerLibrary(ZRV_BINARY_DIR "/lib/libZRVWebUtil.so") != com::S_OK)
            Fail("the web utility library does not register");
        com::RegWriteString(com::Hive::CurrentUser, std::string(kRegistryRoot) + "\\Options",
                            "DllDataPath", root + "dll/");
        fs::copy_file(ZRV_SOURCE_DIR "/data/DllData/SortResults.xsl", root + "dll/SortResults.xsl",
                      fs::copy_options::overwrite_existing);
        auto p = com::MakeObject<TProductSelector>(&CreateSelector);
        p->SetProductType("dummy");
        TProdSelect& s = p->CheckSelector();
        s.SetParameter("DataPath", root + "Data");
        s.SetParameter("CachePath", root + "cache/");
        // A session with a cache folder, so that a sort is saved as a host's is.
        s.SetParameter("SessionID", "fuzz");
        s.SetParameter("CacheMode", "f");
        return p;
    }();
    return *selector;
}

const std::string& SampleResults() {
    static const std::string text =
        "<?xml version=\"1.0\"?><selection><parameters/><requirements/>"
        "<schema><field name=\"model\" data-type=\"text\"/>"
        "<field name=\"price\" data-type=\"number\"/><field name=\"grp\"/></schema>"
        "<defaults><default name=\"initial-sort\" value=\"price\"/></defaults><results>"
        "<row id=\"row1\" model=\"B-2\" price=\"12.5\" grp=\"x\"/>"
        "<row id=\"row2\" model=\"A-10\" price=\"3\" grp=\"y\"/>"
        "<row id=\"row3\" model=\"C-1\" price=\"-4.25\" grp=\"x\"/>"
        "<row id=\"row4\" model=\"\xc3\xa9t\xc3\xa9\" price=\"\" grp=\"z\"/>"
        "</results></selection>";
    return text;
}

std::string ResultsText() {
    TProdSelect& s = Selector().CheckSelector();
    s.SetParameter("ResultsFormat", "text/xml");
    return s.GetResults().ToText();
}

// The text as the host receives it, in UTF-8. Through the process's code
// page a character it cannot hold becomes '?', which inside a name (a filter
// can make elements of any name) would leave no document to check.
namespace {
std::string ResultsUtf8() {
    TProdSelect& s = Selector().CheckSelector();
    s.SetParameter("ResultsFormat", "text/xml");
    return rtl::WideToUtf8(s.GetResults().ToWide());
}
}  // namespace

void CheckAfterRequest(bool ok, std::string_view input, bool document) {
    TProdSelect& s = Selector().CheckSelector();
    if (!ok) {
        com::ComPtr<com::IDispatch> error = s.GetError().ToDispatch();
        const int number = com::DispGet(error.Get(), u"Number").ToInt();
        const std::string description = com::DispGet(error.Get(), u"Description").ToText();
        // A request that simply finds nothing to do answers False without
        // an error; one that failed says what failed.
        if (number != 0) ZRV_FUZZ_CHECK(!description.empty(), "an error without a description");
    }
    std::string text;
    if (!Guarded([&] { text = ResultsUtf8(); }, "Results")) return;
    CheckNoNonFiniteText(text, input);
    if (document && text.find('<') != std::string::npos) {
        auto document = xml::XmlDocument::Create();
        ZRV_FUZZ_CHECK(document->LoadXmlUtf8(text), text.substr(0, 200));
    }
}

}  // namespace zrv::fuzz
