// The temperature glide of a refrigerant: a cubic in X whose coefficients
// stand in the row `key`, columns "1" to "4", of a lookup table.
#pragma once

#include <string>

#include "coilcalc/TLookup.h"

namespace zrv {

// c1 + c2 X + c3 X^2 + c4 X^3 in extended precision, the coefficients read
// as Singles. Leaves the lookup with both methods lmMatch, RowKey = key and
// the last column key it set. Never raises: any failure (table not loaded,
// key or column missing, a cell that is no number) gives 0.
long double CalcGlide(const std::string& key, TLookup& lookup, float x);

}  // namespace zrv
