#include <gtest/gtest.h>

#include "coilcalc/TDataPath.h"
#include "coilcalc/TFinData.h"
#include "coilcalc/TRA.h"
#include "tests/coilcalc/calc/CalcTestFiles.h"

namespace zrv {
namespace {

// Fin type T: tube pitch 1 in, row pitch 0.866 in, row multiple 2, tubes
// 0.375 in expanded by 0.008 in, wall 0.0138 in, groove factor 1.6, heater
// holes 0.433 in, 0.5 per row. Z: the same with a row multiple of 0.
const std::vector<std::string> kFinTable = {
    "Fin\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13",
    "T\t1.0\t0.866\t2\t0.375\t0.008\t0.0138\t1.6\t1\t0.433\t0.5\t0.12\t1\t1.5",
    "Z\t1.0\t0.866\t0\t0.375\t0.008\t0.0138\t1.6\t1\t0.433\t0.5\t0.12\t1\t1.5",
};

class CoilSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.Table("fintype.dat", kFinTable);
        path_.SetPath(folder_.Path());
        fin_.SetDataPath(&path_);
        fin_.SetFinType("T");
        ra_.SetName("RA");
        ra_.SetFinData(&fin_);
        ra_.SetFinSpacingMM(2.54L);  // 304.8 / 2.54 = 120 fins per foot
    }
    calctest::Folder folder_;
    TDataPath path_;
    TFinData fin_;
    TRA ra_;
};

// By hand, 3 rows, no heater holes: tubes per foot 12 / 1 = 12; 3 mod 2 =
// 1 extra row, factor (3 + 1) / 3 = 4/3; expanded dia 0.383; tube holes
// (0.1915)^2 pi 12 = 1.382511; fins (0.866 x 12 - 1.382511) x 2 x 4/3 x 120
// = 2883.0364; tubes 0.383 pi 12 x 12 = 173.2651; A = 3056.3015 / 144 =
// 21.224316. Inner dia 0.375 - 0.0276 + 0.008 = 0.3554, internal surface
// 0.3554 pi 12 x 12 = 160.7792; R = 21.224316 / 160.7792 x 144 / 1.6 =
// 11.880820.
TEST_F(CoilSurfaceTest, OddRowsUseTheRowFactorFourThirds) {
    ra_.SetRows(3);
    EXPECT_NEAR(static_cast<double>(ra_.A()), 21.224316, 1e-5);
    EXPECT_NEAR(static_cast<double>(ra_.R()), 11.880820, 1e-5);
    EXPECT_EQ(ra_.Info(),
              "A: 21.22; R: 11.88"
              "\nTubes per foot: 12.00; Fins per foot: 120.00"
              "\nRows: 3 + 1; Factor: 1.33"
              "\nTube holes: 12.00 @ 0.383 dia = 1.38 in\xB2"
              "\nHeater holes: 0.00 @ 0.433 dia = 0.00 in\xB2"
              "\nFin Surface: 2883.0364 ft\xB2"
              "\nTube Surface: 173.2651 ft\xB2"
              "\nInternal Surface: 160.7792 ft\xB2");
}

// 4 rows: factor 1, fins (10.392 - 1.382511) x 2 x 120 = 2162.2773, A =
// (2162.2773 + 173.2651) / 144 = 16.219045. Heater holes on 3 rows:
// (0.2165)^2 pi 12 x 0.5 = 0.883521 in2, fins (10.392 - 1.382511 -
// 0.883521) x 2 x 4/3 x 120 = 2600.3096, A = 2773.5748 / 144 = 19.260936,
// R = 19.260936 / 160.7792 x 90 = 10.781771.
TEST_F(CoilSurfaceTest, EvenRowsAndHeaterHoles) {
    ra_.SetRows(4);
    EXPECT_NEAR(static_cast<double>(ra_.A()), 16.219045, 1e-5);
    ra_.SetRows(3);
    ra_.SetHeaterHoles(true);
    EXPECT_NEAR(static_cast<double>(ra_.A()), 19.260936, 1e-5);
    EXPECT_NEAR(static_cast<double>(ra_.R()), 10.781771, 1e-5);
    EXPECT_NE(ra_.Info().find("\nHeater holes: 6.00 @ 0.433 dia = 0.88 in\xB2"), std::string::npos);
}

TEST_F(CoilSurfaceTest, ArithmeticFailuresGiveZero) {
    ra_.SetRows(3);
    ra_.SetFinSpacingMM(0);  // fins per foot divides by 0
    EXPECT_EQ(ra_.A(), 0);
    EXPECT_EQ(ra_.R(), 0);
    ra_.SetFinSpacingMM(2.54L);
    fin_.SetFinType("Z");  // row multiple 0: the remainder divides by 0
    EXPECT_EQ(ra_.A(), 0);
    EXPECT_EQ(ra_.R(), 0);
}

TEST_F(CoilSurfaceTest, UnlinkedOrUnknownFinDataRaises) {
    TRA unlinked;
    unlinked.SetName("Surface");
    try {
        (void)unlinked.A();
        FAIL() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Surface has not been linked to a TFinData component");
    }
    EXPECT_THROW(fin_.SetFinType("q"), rtl::Exception);  // not in the table
    try {
        (void)ra_.R();
        FAIL() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Q is not a valid fin type");
    }
}

}  // namespace
}  // namespace zrv
