// Files and folders on a temporary folder: the case-insensitive resolver,
// sorted listings, safe names and whole-file reading and writing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Process.h"

using namespace zrv::rtl;

namespace {

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = TempDirectory() + "zrv_rtl_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + root_ + "'").c_str()); }
    std::string Path(const std::string& rel) const { return root_ + "/" + rel; }
    // Creates the file under exactly this name (the resolver would write to
    // an existing name that differs only in case, as the original platform).
    void Touch(const std::string& rel, const std::string& content = "x") {
        int fd = ::open(Path(rel).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0) << rel;
        ASSERT_EQ(::write(fd, content.data(), content.size()), (ssize_t)content.size());
        ::close(fd);
    }
    std::string root_;  // the folder of this test
};

}  // namespace

TEST_F(TempFolder, ResolverMatchesEachComponentIgnoringCase) {
    ASSERT_TRUE(ForceDirectories(Path("Data/OTHER")));
    Touch("Data/fintype.dat");
    Touch("Data/OTHER/Range.ini");
    EXPECT_EQ(ResolvePath(Path("data/FinType.dat")), Path("Data/fintype.dat"));
    EXPECT_EQ(ResolvePath(Path("DATA/other/range.INI")), Path("Data/OTHER/Range.ini"));
    EXPECT_EQ(ResolvePath(Path("data/other/")), Path("Data/OTHER/"));
    // The existing prefix resolved, the rest as given.
    EXPECT_EQ(ResolvePath(Path("data/Missing/File.txt")), Path("Data/Missing/File.txt"));
    EXPECT_TRUE(FileExists(Path("DATA/FINTYPE.DAT")));
    EXPECT_FALSE(FileExists(Path("data/other")));  // a folder is no file
    EXPECT_TRUE(DirectoryExists(Path("data/other")));
    EXPECT_EQ(ReadWholeFile(Path("data/Other/RANGE.ini")), "x");
}

TEST_F(TempFolder, ResolverPrefersTheExactNameThenSortedOrder) {
    Touch("abc.txt", "lower");
    Touch("ABC.txt", "upper");
    Touch("Abc.TXT", "mixed");
    EXPECT_EQ(ResolvePath(Path("abc.txt")), Path("abc.txt"));
    EXPECT_EQ(ResolvePath(Path("Abc.TXT")), Path("Abc.TXT"));
    // No exact match: ignoring case all three are equal; exact byte order
    // then puts "ABC.txt" ('B' 0x42) before "Abc.TXT" ('b' 0x62) and "abc.txt".
    EXPECT_EQ(ResolvePath(Path("aBC.txt")), Path("ABC.txt"));
    // Writing through the resolver replaces the file of that name ignoring case.
    WriteWholeFile(Path("ABC.TXT"), "new");
    EXPECT_EQ(ReadWholeFile(Path("ABC.txt")), "new");
}

TEST_F(TempFolder, ListingsAreSortedAndSkipDotFiles) {
    for (const char* f : {"b.dat", "A.dat", "a.dat", ".hidden.dat", "c.txt", "C.dat"}) Touch(f);
    ASSERT_TRUE(ForceDirectories(Path("d.dat")));
    ASSERT_TRUE(ForceDirectories(Path("Sub")));
    ASSERT_TRUE(ForceDirectories(Path(".git")));
    EXPECT_EQ(ListFiles(root_, "*.DAT"),
              (std::vector<std::string>{"A.dat", "a.dat", "b.dat", "C.dat"}));
    EXPECT_EQ(ListFiles(root_ + "/", "[ab]*"),
              (std::vector<std::string>{"A.dat", "a.dat", "b.dat"}));
    EXPECT_EQ(ListFolders(root_, "*"), (std::vector<std::string>{"d.dat", "Sub"}));
    EXPECT_TRUE(ListFiles(Path("none"), "*").empty());
}

TEST(SafeNames, NamesFromOutsideStayInTheirFolder) {
    const std::pair<const char*, bool> cases[] = {
        {"Other", true},  {"R-22", true},  {"a.b", true},   {"", false},
        {".", false},     {"..", false},   {"a/b", false},  {"a\\b", false},
        {"C:", false},    {"x..y", false}, {"../etc", false},
    };
    for (const auto& [name, safe] : cases) EXPECT_EQ(IsSafeName(name), safe) << name;
}

// A name of 255 bytes is the longest a file system takes; the temporary
// file of the replacing write must not need a longer one, and is gone after.
TEST_F(TempFolder, AtomicWriteOfTheLongestNameLeavesNoTemporaryFile) {
    for (size_t length : {1u, 200u, 255u}) {
        SCOPED_TRACE(length);
        const std::string name(length, 'n');
        WriteFileAtomically(Path(name), "first");
        WriteFileAtomically(Path(name), "second");  // replaces it
        EXPECT_EQ(ReadWholeFile(Path(name)), "second");
        size_t entries = 0;
        for (const auto& entry : std::filesystem::directory_iterator(root_)) {
            (void)entry;
            ++entries;
        }
        EXPECT_EQ(entries, 1u);  // no temporary file is left beside it
        ASSERT_TRUE(DeleteFile(Path(name)));
    }
}

TEST_F(TempFolder, WholeFilesDatesAndErrors) {
    WriteFileAtomically(Path("f.bin"), std::string("a\0b", 3));
    EXPECT_EQ(ReadWholeFile(Path("F.BIN")), std::string("a\0b", 3));
    EXPECT_EQ(FileSize(Path("f.bin")), 3);
    EXPECT_EQ(FileSize(Path("none")), -1);
    EXPECT_LT(std::fabs(FileDateTime(Path("f.bin")) - Now()) * 86400.0, 60.0);
    EXPECT_THROW(FileDateTime(Path("none")), EInOutError);
    try {
        ReadWholeFile(Path("none"));
        FAIL();
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message().rfind("Cannot open file \"" + Path("none") + "\". ", 0), 0u)
            << e.Message();
    }
    EXPECT_THROW(WriteWholeFile(Path("no/such/folder/x"), "x"), EFCreateError);
    TFileStream s(Path("f.bin"), TFileStream::Mode::Read);
    char buf[4];
    s.Seek(1);
    EXPECT_EQ(s.Read(buf, 4), 2u);
    EXPECT_THROW(s.ReadBuffer(buf, 1), EReadError);
    EXPECT_TRUE(RenameFile(Path("F.bin"), Path("g.bin")));
    EXPECT_TRUE(DeleteFile(Path("G.BIN")));
    EXPECT_FALSE(FileExists(Path("g.bin")));
}

TEST(PathText, SplittingAndExpanding) {
    EXPECT_EQ(ExtractFilePath("/a/b/c.txt"), "/a/b/");
    EXPECT_EQ(ExtractFileDir("/a/b/c.txt"), "/a/b");
    EXPECT_EQ(ExtractFileName("/a/b/c.txt"), "c.txt");
    EXPECT_EQ(ExtractFileExt("/a/b.d/c.txt"), ".txt");
    EXPECT_EQ(ExtractFileExt("/a/b.d/c"), "");
    EXPECT_EQ(ChangeFileExt("/a/lib.so", ""), "/a/lib");
    EXPECT_EQ(ChangeFileExt("c", ".log"), "c.log");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a/"), "/a/");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/a/"), "/a");
    EXPECT_EQ(ExpandFileName("/a/./b/../c"), "/a/c");
    EXPECT_EQ(ExpandFileName("/a/b/"), "/a/b/");
}
