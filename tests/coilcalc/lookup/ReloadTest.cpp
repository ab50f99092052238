// A table is read once per file: the same name never re-reads it, and a
// name that differs only in how it reaches the same unchanged file keeps it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "coilcalc/TLookup.h"
#include "tests/coilcalc/lookup/TestFiles.h"

namespace zrv {
namespace {

namespace fs = std::filesystem;

// Two tables of equal size, so that only the content tells them apart.
const char* kFirst = "k\t1\r\nr\t1\r\n";
const char* kSecond = "k\t1\r\nr\t2\r\n";

class ReloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        file = folder.Write("fomfH.dat", kFirst);
        lookup.SetDataFile(file);
        lookup.SetColumnKey("1");
        lookup.SetRowKey("r");
        ASSERT_FLOAT_EQ(lookup.Value(), 1.0f);
    }
    // Rewrites the file with kSecond, keeping or moving its modification time.
    void Rewrite(bool keepTime) {
        const auto time = fs::last_write_time(file);
        folder.Write("fomfH.dat", kSecond);
        fs::last_write_time(file, keepTime ? time : time + std::chrono::seconds(10));
    }

    test::TempFolder folder;
    std::string file;
    TLookup lookup;
};

TEST_F(ReloadTest, SameNameNeverRereads) {
    Rewrite(false);
    lookup.SetDataFile(file);
    EXPECT_FLOAT_EQ(lookup.Value(), 1.0f);
}

TEST_F(ReloadTest, OtherCaseOfTheSameUnchangedFileKeepsTheTable) {
    Rewrite(true);  // same size and time: only a re-parse would see it
    const std::string other = folder.Dir() + "/FomfH.dat";
    lookup.SetDataFile(other);
    EXPECT_TRUE(lookup.Valid());
    EXPECT_EQ(lookup.DataFile(), other);
    EXPECT_FLOAT_EQ(lookup.Value(), 1.0f);
    EXPECT_NE(lookup.Info().find("Datafile: " + other + "\n"), std::string::npos);
    lookup.SetColumnKey("2");  // error texts carry the new name
    try {
        lookup.Value();
        FAIL();
    } catch (const ELookupError& e) {
        EXPECT_EQ(e.Message(), "Column key is too high: 2\n" + other);
    }
}

TEST_F(ReloadTest, OtherNameOfATouchedFileRereads) {
    Rewrite(false);
    lookup.SetDataFile(folder.Dir() + "/FomfH.dat");
    EXPECT_FLOAT_EQ(lookup.Value(), 2.0f);
}

TEST_F(ReloadTest, OtherFileIsRead) {
    const std::string second = folder.Write("fomfV.dat", kSecond);
    lookup.SetDataFile(second);
    EXPECT_FLOAT_EQ(lookup.Value(), 2.0f);
}

}  // namespace
}  // namespace zrv
