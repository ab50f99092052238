// Coil codes and inch fractions on any text. Every field of a coil code
// reads; the fin spacing is finite; each property written reads back. An
// inch text reads to a finite value or raises one of the system's
// exceptions; a whole number of 32nds comes back from its own text.
#include "FuzzSupport.h"
#include "coilcalc/TCoilCode.h"
#include "coilcalc/TInches.h"
#include "support/TConverter.h"

using namespace zrv;

namespace {

void Code(const std::string& text) {
    TCoilCode code;
    code.SetCoilCode(text);
    ZRV_FUZZ_CHECK(code.CoilCode().size() <= 20, code.CoilCode());
    code.FinType();
    code.TubesHigh();
    code.RowsDeep();
    code.FinnedLength();
    code.TotalTubes();
    fuzz::CheckFinite(code.FinSpacing(), text);
    fuzz::Guarded([&] { code.FinsPerInch(); }, "FinsPerInch");
    // Writers keep what they wrote, whatever the code held before.
    const int tubes = static_cast<int>(text.size() % 100);
    code.SetTubesHigh(tubes);
    ZRV_FUZZ_CHECK(code.TubesHigh() == tubes, code.CoilCode());
    code.SetRowsDeep(tubes % 13);
    ZRV_FUZZ_CHECK(code.RowsDeep() == tubes % 13, code.CoilCode());
    const int length = static_cast<int>(text.size() * 37 % 100000);
    code.SetFinnedLength(length);
    ZRV_FUZZ_CHECK(code.FinnedLength() == length, code.CoilCode());
    code.SetFinSpacing(static_cast<float>(tubes % 20));
    fuzz::CheckFinite(code.FinSpacing(), code.CoilCode());
}

void Inches(const std::string& text) {
    TInches inches;
    if (fuzz::Guarded([&] { inches.SetInches(text); }, "SetInches")) {
        fuzz::CheckFinite(inches.Value(), text);
        std::string back;
        if (fuzz::Guarded([&] { back = TInches::ToText(inches.Value()); }, "ToText"))
            ZRV_FUZZ_CHECK(!fuzz::HoldsNonFiniteWord(back), text);
    }
    rtl::Extended parsed = 0;
    if (fuzz::Guarded([&] { parsed = TConverter::ParseInches(text); }, "ParseInches")) {
        fuzz::CheckFinite(parsed, text);
        std::string back;
        if (fuzz::Guarded([&] { back = TConverter::InchesToText(static_cast<double>(parsed)); }, "InchesToText"))
            ZRV_FUZZ_CHECK(!fuzz::HoldsNonFiniteWord(back), text);
    }
    // A whole number of 32nds made from the input's bytes.
    long long n = 0;
    for (unsigned char c : text) n = (n * 131 + c) % 100000;
    const rtl::Extended v = static_cast<rtl::Extended>(n) / 32;
    ZRV_FUZZ_CHECK(TInches::ToValue(TInches::ToText(v)) == v, TInches::ToText(v));
    ZRV_FUZZ_CHECK(TConverter::ParseInches(TConverter::InchesToText(static_cast<double>(v))) == v,
                   TConverter::InchesToText(static_cast<double>(v)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Code(text);
    Inches(text);
    return 0;
}
