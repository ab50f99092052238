// Checked arithmetic. The original runtime raised on division by zero,
// invalid operations and overflow; IEEE arithmetic quietly yields inf or NaN.
// Every division, logarithm, root and power the system computes goes through
// these helpers, so a NaN or infinity never reaches a result or a log line.
//
// All floating helpers work in long double (the original's Extended) and
// raise:
//   EZeroDivide  x/0 with x != 0, Ln(0)
//   EInvalidOp   0/0, Ln(x<0), Sqrt(x<0), any NaN operand or result
//   EOverflow    a finite computation whose result is infinite
#pragma once

#include <cstdint>

namespace zrv::rtl {

using Extended = long double;

// Raises EOverflow for an infinity, EInvalidOp for a NaN; returns x otherwise.
Extended Checked(Extended x);
// Same for a Single result: a value outside float range raises EOverflow.
float CheckedSingle(Extended x);
// Same for a Double result.
double CheckedDouble(Extended x);

Extended Div(Extended a, Extended b);
Extended Ln(Extended x);
Extended Log10(Extended x);
Extended Exp(Extended x);
Extended Sqrt(Extended x);
// Power(base, exponent) as the original Math unit: exponent 0 gives 1;
// base 0 with positive exponent gives 0; base 0 with a negative exponent
// raises EZeroDivide; a negative base with a non-integral exponent raises
// EInvalidOp; an integral exponent of a negative base is computed exactly.
Extended Power(Extended base, Extended exponent);
// IntPower(base, n): repeated multiplication, checked.
Extended IntPower(Extended base, int n);
Extended Mul(Extended a, Extended b);
Extended Add(Extended a, Extended b);
Extended Sub(Extended a, Extended b);

// Integer division and remainder; divisor 0 raises EDivByZero.
int64_t IntDiv(int64_t a, int64_t b);
int64_t IntMod(int64_t a, int64_t b);
// Round (halves to even) and Trunc into 64-bit integers; a value outside the
// range or not finite raises EInvalidOp.
int64_t Round(Extended x);
int64_t Trunc(Extended x);
Extended Frac(Extended x);
Extended Int(Extended x);

}  // namespace zrv::rtl
