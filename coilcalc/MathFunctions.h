// The two maths helpers of the engineering formulas, with the original's
// failures: they raise rtl::EInvalidOp, rtl::EZeroDivide or rtl::EOverflow
// rather than give NaN or infinity.
#pragma once

namespace zrv {

// 0 when the base is exactly 0 (whatever the exponent, 0 included); else
// e raised to (exponent x ln base). A negative base raises rtl::EInvalidOp.
long double Power(long double base, long double exponent);

// ln x / ln 10. 0 raises rtl::EZeroDivide, a negative x rtl::EInvalidOp.
long double Log10(long double x);

}  // namespace zrv
