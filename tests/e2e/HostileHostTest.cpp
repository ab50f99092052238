// A hostile host: every requirement and parameter a selector reads is set,
// one at a time, to each hostile text, for each of the six selector types,
// and then Select, Results in every format, SortResults and GetInfo run in
// the test's process through the library's late-bound interface. Every
// call returns True, or False with an error number and text; every results
// document is well formed; no output holds NaN or infinity the host did not
// write itself; and nothing is written outside the cache and temporary
// folders (and the log file the host names).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "EndToEndSupport.h"
#include "HostSupport.h"
#include "platform/com/DispatchClient.h"
#include "platform/com/ErrorInfo.h"
#include "platform/xml/XmlDocument.h"

namespace zrv::test {
namespace {

namespace fs = std::filesystem;

struct HostileValue {
    const char* name;   // the test's name for the value
    std::string text;   // the value as the host writes it (UTF-8)
};

const std::vector<HostileValue>& HostileValues() {
    static const std::vector<HostileValue> values = {
        {"Empty", ""},
        {"Blanks", "   "},
        {"Letters", "abc"},
        {"Huge", "1e400"},
        {"MinusHuge", "-1e400"},
        {"NaN", "NaN"},
        {"Inf", "INF"},
        {"DecimalComma", "1,5"},
        {"Long", std::string(100000, '7')},
        {"ControlCharacters", std::string("a\x01\x02\x07\x1b\x1f" "b\x7f", 9)},
        {"NonAscii", "\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xe4\xb8\xad"},
        {"PathEscape", "../../x"},
    };
    return values;
}

struct SelectorType {
    const char* name;  // the test's name for the type
    const char* type;  // the product type as the host writes it
    std::vector<std::pair<std::string, std::string>> requirements;  // a working set
};

const std::vector<SelectorType>& SelectorTypes() {
    static const std::vector<SelectorType> types = {
        {"Dummy", "dummy", {}},
        {"Other", "other", {}},
        {"Cool", "cool,COOL", {{"RangeNameFilter", "CUB"}}},
        {"Cond", "cond,COND", {{"Duty", "10"}, {"Noise", "70"}, {"TDTolMin", "12"}, {"TDTolMax", "5"}}},
        {"Dryc", "dryc,DRYC",
         {{"RangeNameFilter", "DLC"}, {"Fluid", "Water"}, {"FlowRate", "2"}, {"FluidIn", "45"}, {"FluidOut", "35"},
          {"Ambient", "25"}, {"TolsLowPDOption", "True"}}},
        {"Glyc", "glyc", {{"Duty", "10"}, {"Ambient", "10"}, {"FluidIn", "-2"}, {"FluidOut", "2"}}},
    };
    return types;
}

// Every parameter a selector reads.
const std::vector<std::string> kParameters = {
    "DataPath", "CachePath", "CacheMode", "SessionID", "LogLevel", "LogfileName", "Language",
    "ResultsFormat", "SortKeys", "AnsiCodePage", "PartitionIndex", "PartitionCount",
    "MaxSelections", "AutoRecalcDuty", "Limit", "ProductType"};

// Files below a folder (relative path -> size and time), leaving out the
// folders that may change.
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> Files(
    const std::string& root, const std::set<std::string>& allowed) {
    std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string relative = fs::relative(it->path(), root).string();
        if (allowed.count(relative)) {
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file()) files[relative] = {it->file_size(), it->last_write_time()};
        else files[relative] = {0, {}};
    }
    return files;
}

// The output without the hostile text itself, in any letter case: a
// requirement written back, a product type in lower case or an error that
// quotes the host's value repeats what the host wrote.
std::string WithoutEcho(std::string text, const std::string& value) {
    if (value.empty()) return text;
    auto lower = [](std::string s) {
        for (char& c : s) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
        return s;
    };
    const std::string needle = lower(value);
    std::string folded = lower(text);
    for (size_t at = folded.find(needle); at != std::string::npos; at = folded.find(needle, at)) {
        text.erase(at, needle.size());
        folded.erase(at, needle.size());
    }
    return text;
}

class HostileHostTest : public EndToEndTest,
                        public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    void SetUp() override {
        EndToEndTest::SetUp();
        RegisterWebUtility();
        fs::create_directories(Scratch() + "cache");
        // The current folder two levels below the scratch folder, so that a
        // relative escape stays inside it and shows.
        fs::create_directories(Scratch() + "cwd/a/b");
        fs::current_path(Scratch() + "cwd/a/b");
    }

    std::unique_ptr<HostSelector> Make(const SelectorType& type) {
        auto s = std::make_unique<HostSelector>(type.type);
        s->Parameter("CachePath", Scratch() + "cache/");
        s->Parameter("SessionID", "sweep");
        s->Parameter("CacheMode", "f");
        for (const auto& [name, value] : type.requirements) s->Requirement(name, value);
        return s;
    }

    // The requirements the selector reads: those it writes back.
    std::vector<std::string> Requirements(const SelectorType& type) {
        auto s = Make(type);
        s->Select();
        std::vector<std::string> names;
        const std::string all = [&] {
            com::Variant v = com::DispGet(s->Get(), u"Requirements", {com::Variant("AsText")});
            return v.ToText();
        }();
        size_t start = 0;
        while (start < all.size()) {
            size_t end = all.find(';', start);
            if (end == std::string::npos) end = all.size();
            const std::string item = all.substr(start, end - start);
            const size_t eq = item.find('=');
            if (eq != std::string::npos && eq > 0) names.push_back(item.substr(0, eq));
            start = end + 1;
        }
        for (const auto& [name, value] : type.requirements) names.push_back(name);
        return names;
    }

    void CheckText(const std::string& what, const std::string& text, const std::string& value) {
        SCOPED_TRACE(what);
        CheckOutput(WithoutEcho(text, value));
        if (text.rfind("<", 0) == 0 || text.rfind("<?xml", 0) == 0) {
            auto doc = xml::XmlDocument::Create();
            EXPECT_TRUE(doc->LoadXmlUtf8(text)) << text.substr(0, 300);
        }
    }

    // A False answer carries an error number and text. A sort that finds
    // no results to sort (no selection made, or no cache for the session)
    // answers False without one, as the results requests are specified.
    void Answered(HostSelector& s, const char* request, bool ok, const std::string& value,
                  bool nothingToDo = false) {
        if (ok || nothingToDo) return;
        EXPECT_NE(s.LastErrorNumber(), 0) << request << " answered False without an error";
        EXPECT_GT(s.LastError().size(), std::to_string(s.LastErrorNumber()).size() + 2)
            << request << " answered False without an error text";
        CheckOutput(WithoutEcho(s.LastError(), value));
    }

    // One name set to one value, and every request after it.
    void Sweep(const SelectorType& type, bool requirement, const std::string& name,
               const std::string& value) {
        SCOPED_TRACE(std::string(requirement ? "requirement " : "parameter ") + name);
        auto s = Make(type);
        if (requirement) {
            s->Requirement(name, value);
        } else {
            // A parameter the selector refuses (an unsafe product type) fails
            // its property call with a message and keeps the value it had.
            try {
                s->Parameter(name, value);
            } catch (const com::EOleException& e) {
                EXPECT_FALSE(e.Message().empty()) << "a refused parameter without a message";
                CheckOutput(WithoutEcho(e.Message(), value));
            }
        }
        const bool selected = s->Select();
        Answered(*s, "Select", selected, value);
        Results(*s, value);
        const bool cache = name == "SessionID" || name == "CacheMode" || name == "CachePath";
        Answered(*s, "SortResults", s->SortResults("model"), value,
                 !selected || (!requirement && cache));
        Results(*s, value);
        Answered(*s, "GetInfo", s->GetInfo("RangeList"), value);
        Results(*s, value);
    }

    // The results in every format. A read that fails raises the error the
    // property call reports, with its text.
    void Results(HostSelector& s, const std::string& value) {
        auto read = [&](const char* what, auto&& get) {
            try {
                CheckText(what, get(), value);
            } catch (const com::EOleException& e) {
                EXPECT_FALSE(e.Message().empty()) << what << " failed without a message";
                CheckOutput(WithoutEcho(e.Message(), value));
            }
        };
        read("text/xml", [&] { return s.ResultsText(); });
        read("DOMDocument", [&] { return s.ResultsDomXml(); });
        read("Recordset", [&] { return s.ResultsRecordsetIds(); });
    }
};

TEST_P(HostileHostTest, EveryRequestAnswersAndNothingLeaks) {
    const SelectorType& type = SelectorTypes()[std::get<0>(GetParam())];
    const HostileValue& value = HostileValues()[std::get<1>(GetParam())];
    // The host's own log file, when the value names one, may be written.
    std::set<std::string> allowed = {"cache", "tmp", "registry"};
    // A file name ends at its first zero byte, as the system's calls take it.
    const std::string fileName = value.text.substr(0, value.text.find('\0'));
    if (!fileName.empty()) {
        std::error_code ec;
        const fs::path named = fs::weakly_canonical(fs::current_path() / fileName, ec);
        const std::string relative = fs::relative(named, Scratch(), ec).string();
        if (!ec && relative.rfind("..", 0) != 0) allowed.insert(relative);
    }
    const auto before = Files(Scratch(), allowed);
    const auto data = Files(ZRV_BINARY_DIR "/lib", {});
    for (const std::string& name : Requirements(type)) Sweep(type, true, name, value.text);
    for (const std::string& name : kParameters) Sweep(type, false, name, value.text);
    EXPECT_EQ(Files(Scratch(), allowed), before) << "a file was written outside the cache and temporary folders";
    EXPECT_EQ(Files(ZRV_BINARY_DIR "/lib", {}), data) << "the library's folder changed";
}

INSTANTIATE_TEST_SUITE_P(
    Sweep, HostileHostTest,
    ::testing::Combine(::testing::Range(0, 6), ::testing::Range(0, 12)),
    [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
        return std::string(SelectorTypes()[std::get<0>(info.param)].name) +
               HostileValues()[std::get<1>(info.param)].name;
    });

}  // namespace
}  // namespace zrv::test
