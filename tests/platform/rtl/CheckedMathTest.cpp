// Checked arithmetic raises where IEEE arithmetic would yield inf or NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Exceptions.h"

using namespace zrv::rtl;

TEST(CheckedMath, FloatingFailuresRaiseTheirClass) {
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    EXPECT_THROW(Div(1, 0), EZeroDivide);
    EXPECT_THROW(Div(-1, 0), EZeroDivide);
    EXPECT_THROW(Div(0, 0), EInvalidOp);
    EXPECT_THROW(Div(1e4000L, 1e-4000L), EOverflow);
    EXPECT_THROW(Ln(0), EZeroDivide);
    EXPECT_THROW(Ln(-1), EInvalidOp);
    EXPECT_THROW(Log10(0), EZeroDivide);
    EXPECT_THROW(Sqrt(-1), EInvalidOp);
    EXPECT_THROW(Exp(1e6L), EOverflow);
    EXPECT_THROW(Mul(1e3000L, 1e3000L), EOverflow);  // beyond ~1.19e4932
    EXPECT_THROW(Add(nan, 1), EInvalidOp);
    EXPECT_THROW(Checked(nan), EInvalidOp);
    EXPECT_THROW(Checked(std::numeric_limits<long double>::infinity()), EOverflow);
    EXPECT_THROW(CheckedSingle(1e39L), EOverflow);
    EXPECT_THROW(CheckedDouble(1e309L), EOverflow);
    EXPECT_THROW(Power(0, -1), EZeroDivide);
    EXPECT_THROW(Power(0, -0.5L), EZeroDivide);
    EXPECT_THROW(Power(-8, 1.0L / 3), EInvalidOp);
    EXPECT_THROW(IntPower(10, 5000), EOverflow);
    try {
        Div(1, 0);
    } catch (const EMathError& e) {  // all floating failures share EMathError
        EXPECT_EQ(e.Message(), "Floating point division by zero");
        EXPECT_STREQ(e.ClassName(), "EZeroDivide");
    }
}

TEST(CheckedMath, ResultsOfValidOperations) {
    EXPECT_EQ(Div(7, 2), 3.5L);
    EXPECT_EQ(Power(-2, 3), -8.0L);   // integral exponent of a negative base
    EXPECT_EQ(Power(2, -2), 0.25L);
    EXPECT_EQ(Power(0, 0), 1.0L);
    EXPECT_EQ(Power(0, 2.5L), 0.0L);
    EXPECT_NEAR(static_cast<double>(Power(2, 0.5L)), 1.4142135623730951, 1e-15);
    EXPECT_EQ(IntPower(3, 4), 81.0L);
    EXPECT_EQ(Sqrt(6.25L), 2.5L);
    EXPECT_EQ(Ln(1), 0.0L);
    EXPECT_NEAR(static_cast<double>(Log10(1000)), 3.0, 1e-15);
    EXPECT_EQ(Exp(-1e6L), 0.0L);  // underflow is quietly zero
    EXPECT_EQ(CheckedSingle(1.5L), 1.5f);
    EXPECT_EQ(Frac(-2.75L), -0.75L);
    EXPECT_EQ(Int(-2.75L), -2.0L);
}

TEST(CheckedMath, IntegerDivision) {
    EXPECT_THROW(IntDiv(1, 0), EDivByZero);
    EXPECT_THROW(IntMod(5, 0), EDivByZero);
    EXPECT_THROW(IntDiv(INT64_MIN, -1), EIntOverflow);
    EXPECT_EQ(IntDiv(7, -2), -3);  // truncates towards zero
    EXPECT_EQ(IntMod(-7, 2), -1);
    EXPECT_EQ(IntMod(INT64_MIN, -1), 0);
    try {
        IntDiv(1, 0);
    } catch (const EIntError& e) {
        EXPECT_EQ(e.Message(), "Division by zero");
    }
}
