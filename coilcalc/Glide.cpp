#include "coilcalc/Glide.h"

namespace zrv {

long double CalcGlide(const std::string& key, TLookup& lookup, float x) {
    try {
        lookup.SetRowMethod(lmMatch);
        lookup.SetColumnMethod(lmMatch);
        lookup.SetRowKey(key);
        float c[4];
        const char* columns[4] = {"1", "2", "3", "4"};
        for (int i = 0; i < 4; ++i) {
            lookup.SetColumnKey(columns[i]);
            c[i] = lookup.Value();
        }
        const long double X = x;
        return c[0] + c[1] * X + c[2] * X * X + c[3] * X * X * X;
    } catch (const rtl::Exception&) {
        return 0;
    }
}

}  // namespace zrv
