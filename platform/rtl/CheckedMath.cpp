#include "platform/rtl/CheckedMath.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/rtl/Exceptions.h"

namespace zrv::rtl {

Extended Checked(Extended x) {
    if (std::isnan(x)) RaiseInvalidOp();
    if (std::isinf(x)) RaiseOverflow();
    return x;
}

float CheckedSingle(Extended x) {
    Checked(x);
    if (std::fabs(x) > static_cast<Extended>(FLT_MAX)) RaiseOverflow();
    return static_cast<float>(x);
}

double CheckedDouble(Extended x) {
    Checked(x);
    if (std::fabs(x) > static_cast<Extended>(DBL_MAX)) RaiseOverflow();
    return static_cast<double>(x);
}

Extended Div(Extended a, Extended b) {
    Checked(a);
    Checked(b);
    if (b == 0) {
        if (a == 0) RaiseInvalidOp();
        RaiseZeroDivide();
    }
    return Checked(a / b);
}

Extended Ln(Extended x) {
    Checked(x);
    if (x == 0) RaiseZeroDivide();
    if (x < 0) RaiseInvalidOp();
    return Checked(std::log(x));
}

Extended Log10(Extended x) {
    Checked(x);
    if (x == 0) RaiseZeroDivide();
    if (x < 0) RaiseInvalidOp();
    return Checked(std::log10(x));
}

Extended Exp(Extended x) {
    Checked(x);
    return Checked(std::exp(x));  // underflow quietly gives 0, as the FPU did
}

Extended Sqrt(Extended x) {
    Checked(x);
    if (x < 0) RaiseInvalidOp();
    return std::sqrt(x);
}

Extended IntPower(Extended base, int n) {
    Checked(base);
    // Binary exponentiation on |n|; a negative exponent takes the reciprocal.
    unsigned long long e = n < 0 ? 0ULL - static_cast<unsigned long long>(static_cast<long long>(n))
                                 : static_cast<unsigned long long>(n);
    Extended result = 1;
    Extended square = base;
    while (e != 0) {
        if (e & 1) result = Checked(result * square);
        e >>= 1;
        if (e != 0) square = Checked(square * square);
    }
    if (n < 0) return Div(1, result);
    return result;
}

Extended Power(Extended base, Extended exponent) {
    Checked(base);
    Checked(exponent);
    if (exponent == 0) return 1;
    if (base == 0 && exponent > 0) return 0;
    if (std::trunc(exponent) == exponent &&
        std::fabs(exponent) <= static_cast<Extended>(std::numeric_limits<int>::max()))
        return IntPower(base, static_cast<int>(exponent));
    if (base == 0) RaiseZeroDivide();  // 0 to a negative fraction: Ln(0)
    if (base < 0) RaiseInvalidOp();    // negative base, fractional exponent
    return Checked(std::pow(base, exponent));
}

Extended Mul(Extended a, Extended b) { return Checked(Checked(a) * Checked(b)); }
Extended Add(Extended a, Extended b) { return Checked(Checked(a) + Checked(b)); }
Extended Sub(Extended a, Extended b) { return Checked(Checked(a) - Checked(b)); }

int64_t IntDiv(int64_t a, int64_t b) {
    if (b == 0) RaiseDivByZero();
    if (b == -1 && a == std::numeric_limits<int64_t>::min()) RaiseIntOverflow();
    return a / b;
}

int64_t IntMod(int64_t a, int64_t b) {
    if (b == 0) RaiseDivByZero();
    if (b == -1) return 0;
    return a % b;
}

namespace {
// 2^63 exactly; every long double below it in magnitude fits int64.
constexpr Extended kTwo63 = 9223372036854775808.0L;

int64_t ToInt64(Extended r) {
    if (!(r >= -kTwo63 && r < kTwo63)) RaiseInvalidOp();
    return static_cast<int64_t>(r);
}
}  // namespace

int64_t Round(Extended x) {
    if (!std::isfinite(x)) RaiseInvalidOp();
    Extended f = std::floor(x);
    Extended d = x - f;  // exact for long double
    if (d > 0.5L || (d == 0.5L && std::fmod(f, 2.0L) != 0)) f += 1;
    return ToInt64(f);
}

int64_t Trunc(Extended x) {
    if (!std::isfinite(x)) RaiseInvalidOp();
    return ToInt64(std::trunc(x));
}

Extended Frac(Extended x) {
    Checked(x);
    return x - std::trunc(x);
}

Extended Int(Extended x) {
    Checked(x);
    return std::trunc(x);
}

}  // namespace zrv::rtl
