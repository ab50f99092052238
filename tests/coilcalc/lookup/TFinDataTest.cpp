// Fin type geometry from the fin type table.
#include "coilcalc/TFinData.h"

#include <gtest/gtest.h>

#include "tests/coilcalc/lookup/TestFiles.h"

namespace zrv {
namespace {

// Columns 1..13: tube pitch, row pitch, row multiple, outer dia, expansion,
// wall, groove factor, heaters optional, heater hole dia, heaters per row,
// bend allowance, HO factor, tube allowance.
const char* kFins =
    "Fin\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\r\n"
    "F\t1.0\t0.866\t2.5\t0.375\t0.01\t0.015\t1.2\t1\t0.4\t0.5\t0.15\t0\t2\r\n"
    "Z\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0.9\t0\r\n";

class FinDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Write("fintype.dat", kFins);
        path.SetPath(folder.Dir());
        fin.SetName("Fin");
        fin.SetDataPath(&path);
    }
    test::TempFolder folder;
    TDataPath path;
    TFinData fin;
};

TEST_F(FinDataTest, ReadsAndDerivesTheGeometry) {
    fin.SetFinType("f");
    EXPECT_EQ(fin.FinType(), "F");
    EXPECT_NEAR(fin.TubePitch(), 1.0, 1e-6);
    EXPECT_NEAR(fin.TubesPerFoot(), 12.0, 1e-6);      // 12 / 1.0
    EXPECT_EQ(fin.RowMultiple(), 2);                  // 2.5 rounds to even
    EXPECT_NEAR(fin.TubeInnerDia(), 0.355, 1e-6);     // 0.375 - 2 x 0.015 + 0.01
    EXPECT_NEAR(fin.TubeExpandedDia(), 0.385, 1e-6);  // 0.375 + 0.01
    EXPECT_TRUE(fin.HeatersOptional());
    EXPECT_NEAR(fin.HeatersPerRow(), 0.5, 1e-6);
    EXPECT_NEAR(fin.DrycHOFactor(), 0.001, 1e-9);     // a 0 in the table
    EXPECT_NEAR(fin.TubeAllowance(), 2.0, 1e-6);

    fin.SetFinType("Z");
    EXPECT_EQ(fin.TubesPerFoot(), 0);  // no pitch, no tubes
    EXPECT_FALSE(fin.HeatersOptional());
    EXPECT_NEAR(fin.DrycHOFactor(), 0.9, 1e-6);
}

TEST_F(FinDataTest, UnknownFinTypeRaisesAndGettersGiveZero) {
    try {
        fin.SetFinType("q");
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(),
                  "Fin type \"Q\" not found in table \"" + folder.Dir() + "/fintype.dat\"");
    }
    EXPECT_EQ(fin.TubePitch(), 0);
    EXPECT_EQ(fin.RowMultiple(), 0);
    EXPECT_NEAR(fin.DrycHOFactor(), 0.001, 1e-9);
}

TEST_F(FinDataTest, MissingTableIsReportedByTheFinTypeWriter) {
    TDataPath nowhere;
    nowhere.SetPath(folder.Dir() + "/nowhere");
    TFinData other;
    other.SetName("Other");
    other.SetDataPath(&nowhere);
    try {
        other.SetFinType("F");
        FAIL();
    } catch (const ELookupError& e) {
        EXPECT_EQ(e.Message(),
                  "TFinData Other: file " + folder.Dir() + "/nowhere/fintype.dat does not exist");
    }
    EXPECT_EQ(other.TubePitch(), 0);
}

TEST_F(FinDataTest, TableFromTheOldFolderIsKeptUntilThePathIsRead) {
    fin.SetFinType("F");
    path.SetPath(folder.Dir() + "/nowhere");
    EXPECT_NO_THROW(fin.SetFinType("F"));  // the loaded table stays in use
    EXPECT_NEAR(fin.TubePitch(), 1.0, 1e-6);
    fin.Path();  // now the new folder is seen and its (missing) table opened
    EXPECT_EQ(fin.TubePitch(), 0);
    EXPECT_THROW(fin.SetFinType("F"), ELookupError);
}

}  // namespace
}  // namespace zrv
