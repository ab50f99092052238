// Loading, locating and reading lookup tables.
#include "coilcalc/TLookup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/coilcalc/lookup/TestFiles.h"

namespace zrv {
namespace {

// Column keys 10, 20, 30; row keys 1, 2, 4.
const char* kGrid =
    "Corner\t10\t20\t30\r\n"
    "1\t1\t2\t3\r\n"
    "2\t11\t12\t13\r\n"
    "4\t31\t32\t33\r\n";

class LookupTest : public ::testing::Test {
protected:
    std::string Load(const std::string& content, const std::string& name = "grid.dat") {
        const std::string file = folder.Write(name, content);
        lookup.SetDataFile(file);
        return file;
    }
    // The message of the ELookupError that `f` raises.
    template <class F>
    std::string ErrorOf(F&& f) {
        try {
            f();
        } catch (const ELookupError& e) {
            return e.Message();
        }
        return "(nothing raised)";
    }

    test::TempFolder folder;
    TLookup lookup;
};

TEST_F(LookupTest, LocatesColumnKeysByMethod) {
    const std::string file = Load(kGrid);
    struct Case {
        TLookupMethod method;
        const char* key;
        int low, high;
        float fraction;
        const char* error;  // message before the line feed, or null
    } cases[] = {
        // 25 lies half way between 20 (column 2) and 30 (column 3).
        {lmInterpolate, "25", 2, 3, 0.5f, nullptr},
        {lmInterpolate, "30", 3, 3, 1.0f, nullptr},
        {lmInterpolate, "35", 0, 0, 0, "Column key is too high: 35"},
        {lmInterpolate, "5", 0, 0, 0, "Column key is too low: 5"},
        {lmHigher, "5", 1, 1, 1.0f, nullptr},
        {lmHigher, "25", 3, 3, 1.0f, nullptr},
        {lmHigher, "35", 0, 0, 0, "Column key is too high: 35"},
        {lmLower, "25", 2, 2, 1.0f, nullptr},
        {lmLower, "35", 0, 0, 0, "Column key is too high: 35"},
        {lmLower, "5", 0, 0, 0, "Column key is too low: 5"},
        {lmMatch, "25", 0, 0, 0, "Column key cannot be matched: 25"},
        {lmMatch, "20", 2, 2, 1.0f, nullptr},
        {lmMatch, "5", 0, 0, 0, "Column key is too low: 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " method " + std::to_string(c.method));
        lookup.SetColumnMethod(c.method);
        lookup.SetColumnKey(c.key);
        if (c.error != nullptr) {
            EXPECT_EQ(ErrorOf([&] { lookup.LocateColumn(); }), std::string(c.error) + "\n" + file);
            continue;
        }
        const TLookupPosition p = lookup.LocateColumn();
        EXPECT_EQ(p.Low, c.low);
        EXPECT_EQ(p.High, c.high);
        EXPECT_FLOAT_EQ(p.Fraction, c.fraction);
    }
}

TEST_F(LookupTest, RowErrorsNameTheRowAndComeAfterColumnErrors) {
    const std::string file = Load(kGrid);
    lookup.SetColumnKey("20");
    lookup.SetRowKey("9");
    EXPECT_EQ(ErrorOf([&] { lookup.Value(); }), "Row key is too high: 9\n" + file);
    lookup.SetRowKey("0.5");
    EXPECT_EQ(ErrorOf([&] { lookup.Value(); }), "Row key is too low: 0.5\n" + file);
    lookup.SetRowKey("3");
    EXPECT_EQ(ErrorOf([&] { lookup.Text(); }), "Row key cannot be matched: 3\n" + file);
    lookup.SetColumnKey("25");
    EXPECT_EQ(ErrorOf([&] { lookup.Value(); }), "Column key cannot be matched: 25\n" + file);
}

// On a text axis interpolation takes the next key up, as lmHigher does,
// but a key below the first is too low.
TEST_F(LookupTest, InterpolationOnATextAxisTakesTheNextKeyUp) {
    Load("Type\tB\tF\tS\r\n1\t1\t2\t3\r\n2\t11\t12\t13\r\n");
    lookup.SetColumnMethod(lmInterpolate);
    lookup.SetRowMethod(lmMatch);
    lookup.SetRowKey("2");
    lookup.SetColumnKey("C");  // between B and F
    EXPECT_EQ(lookup.Value(), 12.0f);
    lookup.SetColumnKey("G");  // between F and S
    EXPECT_EQ(lookup.Value(), 13.0f);
    lookup.SetColumnKey("F");
    EXPECT_EQ(lookup.Value(), 12.0f);
    lookup.SetColumnKey("A");
    EXPECT_EQ(ErrorOf([&] { (void)lookup.Value(); }).substr(0, 24), "Column key is too low: A");
}

TEST_F(LookupTest, InterpolatesBothAxes) {
    Load(kGrid);
    lookup.SetColumnMethod(lmInterpolate);
    lookup.SetRowMethod(lmInterpolate);
    lookup.SetColumnKey("25");  // half way from 20 to 30
    lookup.SetRowKey("3");      // half way from 2 to 4
    // Row 2: 12 + (13 - 12) x 0.5 = 12.5; row 4: 32 + (33 - 32) x 0.5 = 32.5;
    // 12.5 + (32.5 - 12.5) x 0.5 = 22.5.
    EXPECT_FLOAT_EQ(lookup.Value(), 22.5f);
    lookup.SetRowKey("4");
    EXPECT_FLOAT_EQ(lookup.Value(), 32.5f);
    EXPECT_EQ(lookup.Text(), "33");  // the High cell of both axes
}

TEST_F(LookupTest, InterpolatesInSinglePrecision) {
    // Columns 0 and 2^26, key 11184811: f = 11184811 / 2^26 exactly. Cells
    // a = 1 and b = 1 + 3 x 2^-23 (the third Single above 1).
    // In Singles: b - a = 3 x 2^-23 exactly; (b - a) x f = 33554433 x 2^-49
    // needs 26 bits and rounds to 2^-24; 1 + 2^-24 lies half way between 1
    // and 1 + 2^-23 and rounds to the even 1. Carried in a wider type the
    // sum 1 + 2^-24 + 2^-49 would round up to 1 + 2^-23 instead.
    Load("k\t0\t67108864\r\n1\t1\t1.00000035762786865234375\r\n");
    lookup.SetColumnMethod(lmInterpolate);
    lookup.SetColumnKey("11184811");
    lookup.SetRowKey("1");
    EXPECT_EQ(lookup.LocateColumn().Fraction, 11184811.0f / 67108864.0f);
    EXPECT_EQ(lookup.Value(), 1.0f);
}

TEST_F(LookupTest, EmptyKeysGiveZeroAndEmptyText) {
    Load(kGrid);
    lookup.SetColumnKey("20");
    EXPECT_EQ(lookup.Value(), 0.0f);
    EXPECT_EQ(lookup.Text(), "");
}

TEST_F(LookupTest, NonNumericKeyOnNumericAxisRaisesAndStaysStored) {
    Load(kGrid);
    EXPECT_EQ(ErrorOf([&] { lookup.SetRowKey("abc"); }), "Row key should be numeric");
    EXPECT_EQ(lookup.RowKey(), "abc");
    EXPECT_EQ(ErrorOf([&] { lookup.SetColumnKey("x"); }), "Column key should be numeric");
    // The same text again is no change and raises nothing.
    EXPECT_NO_THROW(lookup.SetColumnKey("x"));
}

TEST_F(LookupTest, SplitsCellsAtTabs) {
    Load("k\tA\tB\tC\r\na\tb\t\r\nc\t\td\r\n");
    EXPECT_EQ(lookup.ColCount(), 4);  // the header is the widest line
    EXPECT_EQ(lookup.Cells(1, 1), "b");
    EXPECT_EQ(lookup.Cells(2, 1), "");  // trailing tab adds no cell
    EXPECT_EQ(lookup.Cells(1, 2), "");
    EXPECT_EQ(lookup.Cells(2, 2), "d");
    Load("a\tb\t\r\n", "two.dat");
    EXPECT_EQ(lookup.ColCount(), 2);
    Load("a\t\tb\r\n", "three.dat");
    EXPECT_EQ(lookup.ColCount(), 3);
}

TEST_F(LookupTest, TextAndNumericAxesOrderDifferently) {
    // Text keys B, F, S; a text value is read through Text.
    Load("Type\tB\tF\tS\r\nx\t1\tflange\t3\r\n");
    EXPECT_TRUE(lookup.Valid());
    lookup.SetColumnKey("f");  // text keys compare ignoring case
    lookup.SetRowKey("X");
    EXPECT_EQ(lookup.Text(), "flange");
    // Numeric keys 1..13: "10" follows "9" as a number.
    std::string header = "n";
    for (int i = 1; i <= 13; ++i) header += "\t" + std::to_string(i);
    Load(header + "\r\nr" + std::string(13, '\t') + "\r\n", "numeric.dat");
    EXPECT_TRUE(lookup.Valid());
    EXPECT_NE(lookup.Info().find("13 columns with numeric keys (1..13)"), std::string::npos);
}

TEST_F(LookupTest, EmptyOrBlankStartedFileIsAnEmptyValidTable) {
    for (const char* content : {"", " starts with a blank\r\n1\t2\r\n"}) {
        const std::string file = Load(content, content[0] ? "blank.dat" : "empty.dat");
        EXPECT_TRUE(lookup.Valid());
        lookup.SetColumnKey("1");
        lookup.SetRowKey("1");
        EXPECT_EQ(ErrorOf([&] { lookup.Value(); }), "Column key is too high: 1\n" + file);
    }
}

TEST_F(LookupTest, TableEndsAtEmptyOrBlankLine) {
    Load("k\t1\r\na\t1\r\n\r\nb\t2\r\n");
    EXPECT_EQ(lookup.RowCount(), 2);
    Load("k\t1\na\t1\n b\t2\n", "lf.dat");  // LF line ends read the same
    EXPECT_EQ(lookup.RowCount(), 2);
}

TEST_F(LookupTest, LoadFailures) {
    const std::string missing = folder.Dir() + "/missing.dat";
    EXPECT_EQ(ErrorOf([&] { lookup.SetDataFile(missing); }),
              "Error opening data file '" + missing + "'");
    EXPECT_THROW(lookup.SetDataFile(missing + "2"), ELookupNoData);
    EXPECT_FALSE(lookup.Valid());

    // Columns 10, 30, 20: column 3 is out of order; rows a, C, b: row 3.
    EXPECT_EQ(ErrorOf([&] { Load("k\t10\t30\t20\r\n", "cols.dat"); }),
              "Column keys are not in ascending sequence at column 3");
    EXPECT_EQ(ErrorOf([&] { Load("k\t1\r\na\t1\r\nC\t1\r\nb\t1\r\n", "rows.dat"); }),
              "Row keys are not in ascending sequence at row 3");
    EXPECT_THROW(Load("k\t1\t1\r\n", "dup.dat"), ELookupBadData);  // equal keys
    EXPECT_FALSE(lookup.Valid());
}

TEST_F(LookupTest, NonNumericCellRaisesWithItsGridIndexes) {
    Load("k\t10\t20\r\n1\t1\tn/a\r\n");
    lookup.SetColumnKey("20");
    lookup.SetRowKey("1");
    EXPECT_EQ(ErrorOf([&] { lookup.Value(); }), "Error reading value from table at column 2 row 1");
    EXPECT_EQ(lookup.Text(), "n/a");
}

TEST_F(LookupTest, InfoNamesTheComponentAndDescribesTheTable) {
    EXPECT_EQ(lookup.Info(), "Unnamed TLookup owned by nil has not been initialized.");
    rtl::TComponent owner;
    owner.SetName("Module");
    TLookup* owned = new TLookup(&owner);  // freed by its owner
    EXPECT_EQ(owned->Info(), "Unnamed TLookup owned by Module has not been initialized.");
    lookup.SetName("Fins");
    const std::string file = Load("k\tA\tB\r\n1\t1\tx\r\n3\t2\t3\r\n");
    EXPECT_EQ(lookup.Info(),
              "TLookup Fins is valid.\nDatafile: " + file +
                  "\n2 columns with string keys (A..B)\n2 rows with numeric keys (1..3)\nstring values");
}

TEST_F(LookupTest, ReadsScrambledAndPlainLinesMixed) {
    // Header plain; each value line scrambled by hand below.
    std::string line = "1\t5\t6";  // 5 bytes: k = 6
    std::string stored = line;
    stored[0] = static_cast<char>('1' + 128);
    for (size_t i = 1; i < stored.size(); ++i) stored[i] = static_cast<char>(line[i] + 6);
    Load("k\t10\t20\r\n" + stored + "\r\n2\t7\t8\r\n");
    lookup.SetColumnKey("20");
    lookup.SetRowKey("1");
    EXPECT_FLOAT_EQ(lookup.Value(), 6.0f);
    lookup.SetRowKey("2");
    EXPECT_FLOAT_EQ(lookup.Value(), 8.0f);
}

// A line ends at CR (with an optional LF after it). A plain line also ends
// at a lone LF; inside a scrambled line a lone LF is data.
TEST_F(LookupTest, LineEndsAndLineFeedsInsideScrambledLines) {
    // The plain line "r" + 63 x (tab, "1") is 1 + 63 x 2 = 127 bytes; with a
    // trailing "2" it is 128 bytes: k = 128 mod 128 + 1 = 1, so every tab
    // (9) is stored as 9 + 1 = 10, a line feed, and every "1" as "2".
    std::string header = "k";
    std::string plain = "r";
    for (int c = 1; c <= 63; ++c) {
        header += "\t" + std::to_string(c);
        plain += "\t1";
    }
    plain += "2";  // the last cell reads "12"
    ASSERT_EQ(plain.size(), 128u);
    std::string stored = plain;
    stored[0] = static_cast<char>('r' + 128);
    for (size_t i = 1; i < stored.size(); ++i) stored[i] = static_cast<char>(plain[i] + 1);
    ASSERT_EQ(stored[1], '\n');

    struct Case {
        const char* what;
        std::string content;
    } cases[] = {
        {"CR LF", header + "\r\n" + stored + "\r\ns\t5\r\n"},
        {"lone CR", header + "\r" + stored + "\rs\t5\r"},
        {"LF-only plain lines around it", header + "\n" + stored + "\r\ns\t5\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(c.content, std::string(c.what) + ".dat");
        ASSERT_TRUE(lookup.Valid());
        EXPECT_EQ(lookup.RowCount(), 3);  // header, r, s
        EXPECT_EQ(lookup.ColCount(), 64);
        EXPECT_EQ(lookup.Cells(0, 1), "r");
        EXPECT_EQ(lookup.Cells(1, 1), "1");
        EXPECT_EQ(lookup.Cells(63, 1), "12");
        EXPECT_EQ(lookup.Cells(0, 2), "s");
        EXPECT_EQ(lookup.Cells(1, 2), "5");
    }
}

}  // namespace
}  // namespace zrv
