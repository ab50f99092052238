// The sample catalogue's fin type table and its scrambled copies.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zrv
