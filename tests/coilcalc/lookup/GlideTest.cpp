// Refrigerant glide and the two maths helpers.
#include "coilcalc/Glide.h"

#include <gtest/gtest.h>

#include <cmath>

#include "coilcalc/MathFunctions.h"
#include "platform/rtl/Exceptions.h"
#include "tests/coilcalc/lookup/TestFiles.h"

namespace zrv {
namespace {

TEST(GlideTest, EvaluatesTheCubicOfTheRefrigerantRow) {
    test::TempFolder folder;
    TLookup refrig;
    refrig.SetDataFile(folder.Write("Refrig.dat",
                                    "Refrigerant\t1\t2\t3\t4\r\n"
                                    "R407C\t0.1\t0.02\t0\t0\r\n"
                                    "R449A\t1\t0.5\t0.25\t0.125\r\n"
                                    "R507A\t0\t0\tx\t0\r\n"));
    // 0.1 + 0.02 x 10 = 0.3, to the precision of the Single coefficients.
    EXPECT_NEAR(static_cast<double>(CalcGlide("R407C", refrig, 10)), 0.3, 1e-6);
    // 1 + 0.5 x 2 + 0.25 x 4 + 0.125 x 8 = 4, exact in binary.
    EXPECT_EQ(CalcGlide("R449A", refrig, 2), 4.0L);
    EXPECT_EQ(refrig.RowKey(), "R449A");
    EXPECT_EQ(refrig.ColumnKey(), "4");
    EXPECT_EQ(CalcGlide("R22", refrig, 10), 0);    // no such row
    EXPECT_EQ(CalcGlide("R507A", refrig, 10), 0);  // a cell that is no number

    TLookup missing;
    EXPECT_THROW(missing.SetDataFile(folder.Dir() + "/none.dat"), ELookupNoData);
    EXPECT_EQ(CalcGlide("R407C", missing, 10), 0);
}

TEST(MathFunctionsTest, PowerAndLog10) {
    EXPECT_EQ(Power(0, 0), 0);
    EXPECT_EQ(Power(0, -2), 0);
    EXPECT_NEAR(static_cast<double>(Power(10, 2)), 100.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(Power(2, 0.5L)), std::sqrt(2.0), 1e-15);
    EXPECT_THROW(Power(-2, 2), rtl::EInvalidOp);  // no logarithm of a negative base
    EXPECT_NEAR(static_cast<double>(Log10(1000)), 3.0, 1e-15);
    EXPECT_THROW(Log10(0), rtl::EZeroDivide);
    EXPECT_THROW(Log10(-1), rtl::EInvalidOp);
}

}  // namespace
}  // namespace zrv
