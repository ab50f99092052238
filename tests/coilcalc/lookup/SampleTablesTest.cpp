// The sample catalogue's fin type and glycol tables and their scrambled copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coilcalc/TFinData.h"
#include "coilcalc/TLookup.h"
#include "platform/rtl/Files.h"
#include "tests/coilcalc/lookup/TestFiles.h"

namespace zrv {
namespace {

TEST(SampleTablesTest, FinTypeTableGivesEachTypesGeometry) {
    TDataPath path;
    path.SetPath(std::string(ZRV_SOURCE_DIR) + "/data/Data/");
    TFinData fin;
    fin.SetDataPath(&path);
    struct Case {
        const char* type;
        double tubesPerFoot;  // 12 / tube pitch
        double innerDia;      // outer - 2 x wall + expansion
    } cases[] = {
        {"A", 12.0, 0.375 - 2 * 0.0138 + 0.008},
        {"B", 12.0, 0.375 - 2 * 0.0118 + 0.008},
        {"C", 9.6, 0.500 - 2 * 0.0160 + 0.010},
        {"D", 9.6, 0.500 - 2 * 0.0138 + 0.010},
        {"E", 8.0, 0.625 - 2 * 0.0200 + 0.012},
        {"F", 8.0, 0.625 - 2 * 0.0177 + 0.012},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_NO_THROW(fin.SetFinType(c.type));
        EXPECT_NEAR(static_cast<double>(fin.TubesPerFoot()), c.tubesPerFoot, 1e-5);
        EXPECT_NEAR(static_cast<double>(fin.TubeInnerDia()), c.innerDia, 1e-6);
        EXPECT_GE(fin.RowMultiple(), 1);
        EXPECT_GE(fin.InnerGrooveFactor(), 1.0);
    }
    // The file is found ignoring case ("fintype.dat" names "FinType.dat").
    EXPECT_EQ(rtl::ExtractFileName(rtl::ResolvePath(fin.Lookup().DataFile())), "FinType.dat");
}

TEST(SampleTablesTest, ScrambledCopiesReadAsThePlainTable) {
    TLookup plain;
    plain.SetDataFile(test::SourceData("FinType.dat"));
    for (const char* name : {"FinTypeScrambled.dat", "FinTypeMixed.dat"}) {
        SCOPED_TRACE(name);
        const std::string file = test::BuiltData(name);
        const std::string bytes = rtl::ReadWholeFile(file);
        ASSERT_GE(static_cast<unsigned char>(bytes.at(0)), 128);  // the first line is scrambled
        TLookup copy;
        copy.SetDataFile(file);
        ASSERT_EQ(copy.ColCount(), plain.ColCount());
        ASSERT_EQ(copy.RowCount(), plain.RowCount());
        for (int r = 0; r < plain.RowCount(); ++r)
            for (int c = 0; c < plain.ColCount(); ++c) EXPECT_EQ(copy.Cells(c, r), plain.Cells(c, r));
    }
}

// The scrambled form of one plain line by the rule of the table format:
// the first byte plus 128; every further byte p plus k = (length mod 128)
// + 1, except where p + k is 13 or 26, which keeps p. (Every line of the
// sample tables is ASCII, so p + k never passes 255.)
std::string ScrambledByRule(const std::string& plain) {
    std::string stored = plain;
    stored[0] = static_cast<char>(static_cast<unsigned char>(plain[0]) + 128);
    const int k = static_cast<int>(plain.size() % 128) + 1;
    for (size_t i = 1; i < plain.size(); ++i) {
        const int p = static_cast<unsigned char>(plain[i]);
        if (p + k != 13 && p + k != 26) stored[i] = static_cast<char>(p + k);
    }
    return stored;
}

// The CR LF lines of a table file.
std::vector<std::string> CrLfLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = bytes.find("\r\n"); end != std::string::npos; end = bytes.find("\r\n", start)) {
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(start, bytes.size()) << "the file ends with a line end";
    return lines;
}

// The ethylene glycol table has a line of 1,920 bytes (15 x 128): scrambled,
// each of its tabs is stored as a line feed, which is data inside the line.
TEST(SampleTablesTest, ScrambledGlycolTableReadsAsThePlainTable) {
    const std::vector<std::string> plainLines = CrLfLines(rtl::ReadWholeFile(test::SourceData("Ethyl.flu")));
    const std::string file = test::BuiltData("EthylScrambled.flu");
    const std::vector<std::string> storedLines = CrLfLines(rtl::ReadWholeFile(file));
    ASSERT_EQ(storedLines.size(), plainLines.size());
    bool lineFeedStored = false;
    for (size_t i = 0; i < plainLines.size(); ++i) {
        ASSERT_FALSE(plainLines[i].empty());
        EXPECT_EQ(storedLines[i], ScrambledByRule(plainLines[i])) << "line " << i + 1;
        if (plainLines[i].size() % 128 == 0) {
            EXPECT_NE(storedLines[i].find('\n'), std::string::npos) << "line " << i + 1;
            lineFeedStored = true;
        }
    }
    EXPECT_TRUE(lineFeedStored);

    TLookup plain;
    plain.SetDataFile(test::SourceData("Ethyl.flu"));
    TLookup copy;
    ASSERT_NO_THROW(copy.SetDataFile(file));
    ASSERT_TRUE(copy.Valid());
    ASSERT_EQ(copy.ColCount(), plain.ColCount());
    ASSERT_EQ(copy.RowCount(), plain.RowCount());
    for (int r = 0; r < plain.RowCount(); ++r)
        for (int c = 0; c < plain.ColCount(); ++c) ASSERT_EQ(copy.Cells(c, r), plain.Cells(c, r));
}

}  // namespace
}  // namespace zrv
