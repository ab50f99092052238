// The price calculator: price = price basis x the range's factor from
// "<DataPath>/Prices.txt" (lines "range<TAB>factor", "*" for every other
// range); without a table or an entry the factor is 1.
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "TabFile.h"
#include "TableObject.h"
#include "WebUtilObjects.h"
#include "platform/com/DispatchTable.h"
#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Process.h"
#include "platform/rtl/Text.h"
#include "platform/webutil/WebUtilInterfaces.h"

namespace zrv::webutil {

namespace {

using com::BstrView;
using com::DispatchCall;
using com::Variant;

// Slots and dispatch members share Factor, Ranges and Price. Factor and Ranges take mutex_
// themselves, and Price reaches the table only through Factor.
class PriceCalculatorObject : public TableObject<PriceCalculatorObject, IPriceCalculator> {
public:
    static const com::DispatchTable<PriceCalculatorObject>& Members();

    HRESULT PriceFactor(BSTR range, VARIANT* factor) override {
        if (!factor) return com::E_POINTER;
        // Set before anything can raise, so the caller gets an empty VARIANT on failure.
        com::VariantInit(factor);
        return Guarded([&] { *factor = Variant(Factor(BstrView(range))).Detach(); });
    }
    HRESULT RangeCount(int32_t* count) override {
        if (!count) return com::E_POINTER;
        *count = 0;
        return Guarded([&] { *count = Ranges(); });
    }
    HRESULT CalculatePrice(VARIANT basis, BSTR range, int32_t, int32_t, VARIANT* price) override {
        if (!price) return com::E_POINTER;
        com::VariantInit(price);
        return Guarded([&] { *price = Price(basis, BstrView(range)).Detach(); });
    }

    double Factor(std::u16string_view range);
    int32_t Ranges();
    Variant Price(const VARIANT& basis, std::u16string_view range);

private:
    void LoadTable(const std::string& folder) override;

    // Holds named ranges only; the "*" factor is kept apart, so looking up a range needs one
    // search and a fallback.
    std::unordered_map<std::u16string, double> factors_;  // by folded range name
    double otherFactor_ = 1;                              // the "*" entry, else 1
};

const com::DispatchTable<PriceCalculatorObject>& PriceCalculatorObject::Members() {
    using T = PriceCalculatorObject;
    static const auto table = [] {
        com::DispatchTable<T> t(u"ZRVWebUtil.PriceCalculator");
        AddTableMembers(t);
        t.Method(u"PriceFactor", 5, {1, 1},
                    [](T& s, DispatchCall& c) { c.Return(Variant(s.Factor(c.Arg(0).Wide()))); })
            .Method(u"RangeCount", 6, [](T& s, DispatchCall& c) { c.Return(Variant(s.Ranges())); })
            .Method(u"CalculatePrice", 7, {2, 4}, [](T& s, DispatchCall& c) {
                // The two options may be left out by a dispatch caller, and they are not read when
                // given.
                Variant basis = c.Arg(0).Value();
                c.Return(s.Price(basis, c.Arg(1).Wide()));
            });
        return t;
    }();
    return table;
}

double PriceCalculatorObject::Factor(std::u16string_view range) {
    std::lock_guard<std::mutex> hold(mutex_);
    EnsureLoaded();
    // With the lines "Oak<TAB>1.25" and "*<TAB>1.1", "oak" gives 1.25 and "Pine" gives 1.1.
    // Without the "*" line, "Pine" gives 1.
    auto it = factors_.find(FoldWide(range));
    return it == factors_.end() ? otherFactor_ : it->second;
}

int32_t PriceCalculatorObject::Ranges() {
    std::lock_guard<std::mutex> hold(mutex_);
    EnsureLoaded();
    // The "*" line is not counted, and names that differ only in ASCII case count once.
    return static_cast<int32_t>(factors_.size());
}

Variant PriceCalculatorObject::Price(const VARIANT& basis, std::u16string_view range) {
    // Converted before the table is touched, so a bad basis raises even when the table is
    // unreadable as well.
    double value = com::VariantToDouble(basis);  // raises for a basis that is no number
    // Factor locks mutex_, which is not recursive, so Price must not hold it here. A basis of 200
    // and a factor of 1.25 give 250.
    double factor = Factor(range);
    return Variant(rtl::CheckedDouble(rtl::Mul(value, factor)));
}

void PriceCalculatorObject::LoadTable(const std::string& folder) {
    // Back to the state without a table, so that a failed load leaves no factors from the previous
    // folder.
    factors_.clear();
    otherFactor_ = 1;
    TabFile file = ReadTabFile(folder + "Prices.txt");
    // Filled aside and moved into the members after the last line, so an error halfway never
    // leaves part of a table in use.
    std::unordered_map<std::u16string, double> factors;
    double other = 1;
    bool otherSeen = false;
    for (const TabLine& line : file.Lines) {
        if (!line.Section.empty())
            RaiseTableError("Price table", file.Path, line.Number, "sections are not used here");
        if (line.Fields.size() != 2 || line.Fields[0].empty())
            RaiseTableError("Price table", file.Path, line.Number,
                            "expected a range name, a TAB and a factor");
        std::string number = rtl::WideToAnsi(line.Fields[1]);
        rtl::Extended factor;
        // A factor beyond the range of a double would reach prices as infinity.
        if (!rtl::TryStrToFloatDot(number, factor) || !std::isfinite(static_cast<double>(factor)))
            RaiseTableError("Price table", file.Path, line.Number,
                            "'" + number + "' is not a valid number");
        // The first "*" line wins. The flag is needed because a factor of 1 is also a legitimate
        // entry and could not show that one was seen.
        if (line.Fields[0] == u"*") {
            if (!otherSeen) other = static_cast<double>(factor);
            otherSeen = true;
        } else {
            // emplace keeps an existing entry, so the first line wins here too: "Oak" with 1.2
            // followed by "OAK" with 1.3 leaves 1.2. The later line must still hold a valid
            // number.
            factors.emplace(FoldWide(line.Fields[0]), static_cast<double>(factor));
        }
    }
    factors_ = std::move(factors);
    otherFactor_ = other;
}

}  // namespace

com::ComPtr<com::IUnknown> CreatePriceCalculator() {
    return com::ComPtr<com::IUnknown>(com::MakeObject<PriceCalculatorObject>().Get());
}

}  // namespace zrv::webutil
