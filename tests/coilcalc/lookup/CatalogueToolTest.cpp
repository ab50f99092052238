// The catalogue builder's table copy and binary record writer.
#include <gtest/gtest.h>

#include "coilcalc/TLookup.h"
#include "tests/coilcalc/lookup/TestFiles.h"
#include "tools/catalogue/RecordLayout.h"
#include "tools/catalogue/TableCopy.h"

namespace zrv {
namespace {

using catalogue::CopyTable;
using catalogue::LayoutError;
using catalogue::RecordLayout;
using catalogue::ScrambleMode;

// Takes int so that values above 127, such as 0xC0, can be listed without a narrowing error.
// Appending one byte at a time also keeps the zero bytes, which would end a string literal passed
// as a C string.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

TEST(TableCopyTest, WritesCrLfLinesPlainOrScrambled) {
    // The lines end in a bare LF and the last one has no end at all; the copy must end all three
    // in CR LF.
    const std::string source = "k\t10\t20\nr\t1\t2\ns\t3\t4";
    EXPECT_EQ(CopyTable(source, ScrambleMode::None), "k\t10\t20\r\nr\t1\t2\r\ns\t3\t4\r\n");

    const std::string mixed = CopyTable(source, ScrambleMode::Alternate);
    // Searching for the first CR LF finds the true line end, because a scrambled line holds no CR
    // of its own. "k\t10\t20" has 7 bytes, so the second line starts at 9.
    const size_t second = mixed.find("\r\n") + 2;
    EXPECT_GE(static_cast<unsigned char>(mixed[0]), 128);  // first line scrambled
    EXPECT_EQ(mixed.substr(second, 7), "r\t1\t2\r\n");            // second plain
    // The second line takes 5 characters plus CR LF, so the third starts 7 bytes after it.
    EXPECT_GE(static_cast<unsigned char>(mixed[second + 7]), 128);  // third scrambled

    test::TempFolder folder;
    // Both forms must load as an ordinary table, whether all lines are scrambled or only some.
    for (ScrambleMode mode : {ScrambleMode::All, ScrambleMode::Alternate}) {
        TLookup lookup;
        lookup.SetDataFile(folder.Write(mode == ScrambleMode::All ? "all.dat" : "alt.dat",
                                        CopyTable(source, mode)));
        lookup.SetColumnKey("20");
        lookup.SetRowKey("s");
        EXPECT_FLOAT_EQ(lookup.Value(), 4.0f);
    }
}

TEST(RecordLayoutTest, WritesPackedLittleEndianRecords) {
    // A string 3 takes 4 bytes, as its length byte comes first. The x2 field is filled from two
    // columns, v1 and v2, and the pad has no column. The declared 26 must equal the sum of the
    // fields.
    const RecordLayout layout = RecordLayout::Parse(
        "# a test record\n"
        "record 26\n"
        "name   string 3\n"
        "n      int16 = 7     # default when the table has no column\n"
        "v      single x2\n"
        "flag   boolean\n"
        "       \n"
        "gap    pad 1\n"
        "x      extended\n");
    ASSERT_EQ(layout.RecordSize(), 26);  // 4 + 2 + 2 x 4 + 1 + 1 + 10
    // The header has no n, so its default 7 is written. The comment and the blank line give no
    // record, and LF and CR LF ends may be mixed.
    const std::string out = layout.WriteTable("name\tv1\tv2\tflag\tx\n# a comment\nAB\t1.5\t-2\tyes\t1\n"
                                              "\r\nC\t0\t0\tfalse\t-2.5\r\n");
    ASSERT_EQ(out.size(), 52u);
    // "AB": length 2, then the characters, the unused byte 0; n = 7; 1.5f is
    // 0x3FC00000 and -2.0f 0xC0000000; true; the pad; 1.0 in 80 bits is the
    // mantissa 0x8000000000000000 with the exponent 0x3FFF.
    EXPECT_EQ(out.substr(0, 26), Bytes({2, 'A', 'B', 0, 7, 0, 0, 0, 0xC0, 0x3F, 0, 0, 0, 0xC0, 1, 0,
                                        0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}));
    // -2.5 = -1.25 x 2^1: mantissa 0xA000000000000000, exponent 0x4000, sign.
    EXPECT_EQ(out.substr(26 + 16), Bytes({0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0}));
    // The flag follows 4 + 2 + 8 bytes, so it is at offset 14 of the second record, which starts
    // at 26.
    EXPECT_EQ(out[26 + 14], 0);  // false
}

TEST(RecordLayoutTest, RejectsFaultsWithTheirPlace) {
    // The record line is optional. Only b has a default, so a table may leave out b but not n.
    const RecordLayout layout = RecordLayout::Parse("name string 2\nn int16\nb uint8 = 1\n");
    auto error = [&](const std::string& table) {
        try {
            layout.WriteTable(table);
        } catch (const LayoutError& e) {
            return std::string(e.what());
        }
        return std::string("(nothing raised)");
    };
    EXPECT_EQ(error("name\tn\nabc\t1\n"), "table line 2: 'abc' is longer than 2 characters for name");
    EXPECT_EQ(error("name\tn\nab\t40000\n"), "table line 2: '40000' is out of range for n");
    EXPECT_EQ(error("name\tn\nab\t1.5\n"), "table line 2: '1.5' is not an integer for n");
    EXPECT_EQ(error("name\tm\n"), "table line 1: column 'm' is not in the layout");
    // A missing column is reported at the first row that needs its value, whereas an unknown
    // column is reported at the header.
    EXPECT_EQ(error("name\nab\n"), "table line 2: no value for n");
    EXPECT_EQ(error("name\tn\nab\n"), "table line 2: 1 cells for 2 columns");
    // Columns are matched ignoring case and in any order, but the bytes follow the layout: name,
    // then n, where -3 is 0xFFFD stored low byte first, then the default of b.
    EXPECT_EQ(layout.WriteTable("N\tNAME\n-3\txy\n"), Bytes({2, 'x', 'y', 0xFD, 0xFF, 1}));

    EXPECT_THROW(RecordLayout::Parse("record 5\na int32\n"), LayoutError);  // 4 bytes, not 5
    EXPECT_THROW(RecordLayout::Parse("a float\n"), LayoutError);
    EXPECT_THROW(RecordLayout::Parse("a string\n"), LayoutError);
    // A default is checked against its type while the layout is parsed, before there is any table:
    // 300 does not fit in 8 bits.
    EXPECT_THROW(RecordLayout::Parse("a uint8 = 300\n"), LayoutError);
}

}  // namespace
}  // namespace zrv
