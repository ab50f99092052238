// The profile-file reader with the private-profile rules.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include "platform/rtl/Files.h"
#include "platform/rtl/Process.h"
#include "platform/rtl/ProfileFile.h"

using namespace zrv::rtl;

namespace {

// Writes a small settings text to a temporary file and reads it back through TIniFile. The text
// packs in the awkward cases: mixed line ends, repeated keys and sections, quotes, blanks around
// names and a line without '='. The IniFile fixture creates the file before each test and removes
// it afterwards. A missing file, section or key gives the caller's default.
const char* const kConverterIni =
    "; settings of the unit converter\r\n"
    "[Compatibility]\r\n"
    "IgnoreDegreeSign = 1\r\n"
    "\r\n"
    "[Formats]\r\n"
    "mm = \"%.1f\"  \r\n"
    "in='%.3f'\n"
    "MM = second\n"            // a key again: the first one wins
    "\xB0" "C=%.2f\n"
    "quote=\"a\n"              // unmatched quote kept
    "[formats]\n"              // a section again: ignored
    "kw=ignored\n"
    "[ Aliases ]\n"
    "no equals sign\n"
    "  key with spaces  =  value with spaces  \n"
    "Count=12\n"
    "Bad=12x\n";

class IniFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time from overwriting each other's
        // file.
        path_ = TempDirectory() + "zrv_rtl_ini_" + std::to_string(ProcessId()) + ".ini";
        WriteWholeFile(path_, kConverterIni);
    }
    void TearDown() override { ::unlink(path_.c_str()); }
    std::string path_;  // the settings file of the test
};

}  // namespace

TEST_F(IniFile, NamesIgnoreCaseFirstOccurrenceWinsValuesUnquoted) {
    TIniFile ini(path_);
    EXPECT_EQ(ini.ReadString("compatibility", "IGNOREDEGREESIGN", "0"), "1");
    EXPECT_EQ(ini.ReadString("Formats", "mm", "%.6g"), "%.1f");
    EXPECT_EQ(ini.ReadString("FORMATS", "in", "%.6g"), "%.3f");
    EXPECT_EQ(ini.ReadString("Formats", "\xB0" "c", ""), "%.2f");  // code-page case
    EXPECT_EQ(ini.ReadString("Formats", "quote", ""), "\"a");
    // The second [formats] is dropped whole, not merged into the first, so its key is not found.
    EXPECT_EQ(ini.ReadString("Formats", "kw", "def"), "def");
    EXPECT_EQ(ini.ReadString("Formats", "missing", "%.6g"), "%.6g");
    EXPECT_EQ(ini.ReadString("aliases", "KEY WITH SPACES", ""), "value with spaces");
    EXPECT_EQ(ini.ReadInteger("Aliases", "Count", 0), 12);
    // "12x" is not taken as 12: trailing characters make the value unreadable and the default is
    // returned.
    EXPECT_EQ(ini.ReadInteger("Aliases", "Bad", 7), 7);
    EXPECT_TRUE(ini.SectionExists("ALIASES"));
    EXPECT_FALSE(ini.SectionExists("Conversions"));
    EXPECT_TRUE(ini.ValueExists("formats", "IN"));
    EXPECT_FALSE(ini.ValueExists("aliases", "no equals sign"));
    TStringList keys;
    ini.ReadSection("formats", keys);
    // Keys come in file order with the spelling of their first occurrence, so the later MM is
    // absent.
    EXPECT_EQ(keys.Items(), (std::vector<std::string>{"mm", "in", "\xB0" "C", "quote"}));
    // The list still holds the keys from above; the next check shows that they are replaced, not
    // added to.
    ini.ReadSections(keys);
    EXPECT_EQ(keys.Items(), (std::vector<std::string>{"Compatibility", "Formats", "Aliases"}));
}

TEST_F(IniFile, MissingFileReadsAsEmptyAndReloadSeesChanges) {
    TIniFile missing(path_ + ".none");
    EXPECT_EQ(missing.ReadString("Compatibility", "IgnoreDegreeSign", "0"), "0");
    TIniFile ini(path_);
    WriteWholeFile(path_, "[Compatibility]\nIgnoreDegreeSign=0\n");
    // The file on disk already says 0, but the object answers from what it loaded when it was
    // constructed.
    EXPECT_EQ(ini.ReadString("Compatibility", "IgnoreDegreeSign", ""), "1");
    ini.Reload();
    EXPECT_EQ(ini.ReadString("Compatibility", "IgnoreDegreeSign", ""), "0");
}
