/*
 * Builds both functions on the checked rtl::Ln; Power returns early for base 0, which has no
 * logarithm.
 */
#include "coilcalc/MathFunctions.h"

#include "platform/rtl/CheckedMath.h"

namespace zrv {

long double Power(long double base, long double exponent) {
    if (base == 0) return 0;
    return rtl::Exp(rtl::Mul(exponent, rtl::Ln(base)));
}

long double Log10(long double x) { return rtl::Div(rtl::Ln(x), rtl::Ln(10.0L)); }

}  // namespace zrv
