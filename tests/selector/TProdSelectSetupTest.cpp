// The base selector's parameters, options, data folders, setup, range list
// and destruction.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "SelectorTestSupport.h"
#include "platform/com/Registry.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Process.h"
#include "platform/rtl/Text.h"
#include "selector/TProdSelect.h"

namespace zrv::test {
namespace {

// Opens the members the tests look at.
class OpenSelect : public TProdSelect {
public:
    using TProdSelect::Converter;
    using TProdSelect::Logfile;
    using TProdSelect::ProductINI;
    using TProdSelect::RangeList;
};

// The folder of the running program, which holds this code (the library's
// folder for code linked into a test program).
std::string ProgramFolder() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/";
}

using ParametersTest = SelectorTest;

TEST_F(ParametersTest, SingleValuesAndTheWholeSet) {
    OpenSelect s;
    EXPECT_EQ(s.GetParameter("Never"), "");
    EXPECT_EQ(s.GetParameter(""), "");
    s.SetParameter("ab", "");
    s.SetParameter("A", "1");
    EXPECT_EQ(s.GetParameter("a"), "1");
    // HashOf("A") is $23456761 (bucket 97) and HashOf("AB") $34567672
    // (bucket 114), so A comes first although it was added last.
    EXPECT_EQ(s.GetParameter("AsText"), "A=1;AB=");
    EXPECT_EQ(s.GetParameter("asxml"), "<parameters>\n<A>1</A>\n<AB />\n</parameters>");
    // The requirements start with the preset status filter.
    EXPECT_EQ(s.GetRequirement("ASTEXT"), "RANGESTATUSFILTER=+Current");
    EXPECT_EQ(s.GetRequirement("AsXML"),
              "<requirements>\n<RANGESTATUSFILTER>+Current</RANGESTATUSFILTER>\n</requirements>");
    // A parameter named like the two words cannot be read singly.
    s.SetParameter("AsText", "v");
    EXPECT_NE(s.GetParameter("AsText"), "v");
}

TEST_F(ParametersTest, AnsiCodePageFromTheParameterOrTheProcess) {
    OpenSelect s;
    EXPECT_EQ(s.GetAnsiCodePage(), rtl::AnsiCodePage());
    s.SetParameter("AnsiCodePage", "abc");
    EXPECT_EQ(s.GetAnsiCodePage(), rtl::AnsiCodePage());
    s.SetParameter("AnsiCodePage", "932");
    EXPECT_EQ(s.GetAnsiCodePage(), 932);
}

using DataFolderTest = SelectorTest;

TEST_F(DataFolderTest, SearchOrderParameterFileRegistryDefault) {
    // Each source is added in turn; a new selector shows which one wins.
    auto dataPath = [] {
        OpenSelect s;
        return s.GetDataPath();
    };
    EXPECT_EQ(dataPath(), ProgramFolder() + "Data/");
    WriteRegistryOption(false, "DataPath", "/lm/data");
    EXPECT_EQ(dataPath(), "/lm/data/");
    WriteRegistryOption(true, "DataPath", "/cu/data");
    EXPECT_EQ(dataPath(), "/cu/data/");
    WriteFile("cwd/ZRVProductSelector.ini", "[Options]\nDataPath=/file/data\n");
    std::filesystem::current_path(Scratch() + "cwd");
    EXPECT_EQ(dataPath(), "/file/data/");

    OpenSelect s;
    s.SetParameter("DataPath", "/given");
    EXPECT_EQ(s.GetDataPath(), "/given/");
    EXPECT_EQ(s.GetParameter("DataPath"), "/given");
}

TEST_F(DataFolderTest, DefaultIsWrittenBackAndTheKeyCreated) {
    OpenSelect s;
    const std::string path = s.GetDataPath();
    EXPECT_EQ(s.GetParameter("DataPath"), path);
    // The key is opened with creation allowed in both hives.
    EXPECT_TRUE(com::RegKeyExists(com::Hive::CurrentUser, kRegistryRoot));
    EXPECT_TRUE(com::RegKeyExists(com::Hive::LocalMachine, kRegistryRoot));
}

TEST_F(DataFolderTest, DllDataPathFromTheOptionElseTheLibraryFolder) {
    OpenSelect s;
    EXPECT_EQ(s.GetDllDataPath(), ProgramFolder());
    WriteRegistryOption(true, "DllDataPath", Scratch() + "dll");
    EXPECT_EQ(s.GetDllDataPath(), Scratch() + "dll/");  // not cached
}

TEST_F(DataFolderTest, SoftwareReleaseIsTheTrimmedFirstLine) {
    OpenSelect s;
    s.SetParameter("DataPath", Scratch() + "Data");
    EXPECT_EQ(s.GetSoftwareRelease(), "");
    WriteFile("Data/SoftwareRelease.txt", "  3.1 beta \r\nsecond line\r\n");
    EXPECT_EQ(s.GetSoftwareRelease(), "3.1 beta");
    WriteFile("Data/SoftwareRelease.txt", "changed\r\n");
    EXPECT_EQ(s.GetSoftwareRelease(), "3.1 beta");  // cached

    OpenSelect empty;
    empty.SetParameter("DataPath", Scratch() + "Data2");
    WriteFile("Data2/SoftwareRelease.txt", "");
    EXPECT_EQ(empty.GetSoftwareRelease(), "");
}

TEST_F(DataFolderTest, SetupNamesTheLogAndOpensTheProductIniFile) {
    WriteFile("Data/PUMP/pump.ini", "[Pump]\nSpeed=fast\n");
    OpenSelect s;
    s.SetParameter("DataPath", Scratch() + "Data");
    s.SetParameter("ProductType", "pump");
    s.SetupProduct();
    const std::string expected =
        rtl::Format("%sZRVProductSelector_pump_%.4x_%.4x.log", Scratch() + "tmp/",
                    rtl::ProcessId(), rtl::ThreadId());
    EXPECT_EQ(s.GetParameter("LogfileName"), expected);
    EXPECT_EQ(s.Logfile->Filename(), expected);
    EXPECT_EQ(s.ProductINI->ReadString("pump", "speed", ""), "fast");
}

TEST_F(DataFolderTest, RangeListHoldsTheRangeFilesThatPassTheFilter) {
    WriteFile("Data/DUMMY/b.rng", "");
    WriteFile("Data/DUMMY/A.RNG", "");
    WriteFile("Data/DUMMY/c.txt", "");
    WriteFile("Data/DUMMY/.hidden.rng", "");
    std::filesystem::create_directories(Scratch() + "Data/DUMMY/d.rng");
    OpenSelect s;
    s.SetParameter("DataPath", Scratch() + "Data");
    s.SetParameter("ProductType", "dummy");
    s.PopulateRangeList();
    EXPECT_EQ(s.RangeList->Items(), (std::vector<std::string>{"A", "B"}));

    s.SetRequirement("RangeNameFilter", "+b");
    s.PopulateRangeList();
    EXPECT_EQ(s.RangeList->Items(), (std::vector<std::string>{"B"}));

    s.SetRequirement("RangeNameFilter", "+Z*");
    s.SetParameter("LogLevel", "1");
    s.Logfile->SetFilename(Scratch() + "ranges.log");
    s.Logfile->SetLogLevel(1);
    s.PopulateRangeList();
    s.Logfile->Close();
    EXPECT_EQ(s.RangeList->Count(), 0);
    const auto lines = LogMessages(Scratch() + "ranges.log");
    ASSERT_EQ(lines.size(), 3u);  // user line, then the two messages
    EXPECT_EQ(lines[1], "TProdSelect.PopulateRangeList");
    EXPECT_EQ(lines[2], "0 ranges found in " + Scratch() + "Data/dummy/*.rng.");
}

// Members that note when they are freed, so that a test sees the freeing
// go on past a member that fails.
struct NotedLogfile : TLogfileWriter {
    explicit NotedLogfile(bool& freed) : freed_(freed) {}
    ~NotedLogfile() override { freed_ = true; }
    bool& freed_;
};
struct NotedConverter : TConverter {
    explicit NotedConverter(bool& freed) : freed_(freed) {}
    ~NotedConverter() override { freed_ = true; }
    bool& freed_;
};

TEST_F(DataFolderTest, DestructionReportsAFailureAndGoesOn) {
    bool logfileFreed = false, converterFreed = false;
    auto s = std::make_unique<OpenSelect>();
    s->Logfile = std::make_unique<NotedLogfile>(logfileFreed);
    s->Converter = std::make_unique<NotedConverter>(converterFreed);
    // Closing writes out the buffered line into a folder that does not
    // exist: the close raises while the selector is freed.
    s->Logfile->SetLogLevel(1);
    s->Logfile->SetFilename(Scratch() + "no/such/folder/x.log");
    s->Logfile->Log("buffered", 1);
    testing::internal::CaptureStderr();
    s.reset();  // must not throw
    const std::string alert = testing::internal::GetCapturedStderr();
    EXPECT_NE(alert.find("Error freeing Logfile"), std::string::npos) << alert;
    // The writer whose close failed is still freed, and so is the member
    // freed after it.
    EXPECT_TRUE(logfileFreed);
    EXPECT_TRUE(converterFreed);
}

}  // namespace
}  // namespace zrv::test
