// The availability checker: the text of the first line of
// "<DataPath>/Availability.txt" ("range<TAB>model<TAB>text", "*" matching
// any range or model) that matches; an empty text without one.
#include <mutex>
#include <vector>

#include "TabFile.h"
#include "TableObject.h"
#include "WebUtilObjects.h"
#include "platform/com/DispatchTable.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Process.h"
#include "platform/rtl/Text.h"
#include "platform/webutil/WebUtilInterfaces.h"

namespace zrv::webutil {

namespace {

using com::BstrView;
using com::DispatchCall;
using com::Variant;

// Vtable slots and dispatch members both end in Lookup, which locks, loads the table if it is
// stale and scans it. The slots wrap it in Guarded because Lookup reports a bad table by raising.
class AvailabilityCheckerObject
    : public TableObject<AvailabilityCheckerObject, IAvailabilityChecker> {
public:
    static const com::DispatchTable<AvailabilityCheckerObject>& Members();

    HRESULT IsAvailable(BSTR model, BSTR range, VARIANT_BOOL* available) override {
        if (!available) return com::E_POINTER;
        *available = com::VARIANT_FALSE;
        // Available means that the matching line has a non-empty text. A line "Oak<TAB>M1<TAB>"
        // therefore makes M1 unavailable in Oak, even if a later "*" line has a text.
        return Guarded([&] {
            *available = Lookup(BstrView(model), BstrView(range)).empty() ? com::VARIANT_FALSE
                                                                           : com::VARIANT_TRUE;
        });
    }
    HRESULT CheckAvailability(BSTR model, BSTR range, VARIANT* text) override {
        if (!text) return com::E_POINTER;
        // Initialised before the lookup, so a failed call still leaves the caller a valid empty
        // VARIANT. Detach then hands over the result without freeing it here.
        com::VariantInit(text);
        return Guarded([&] { *text = Variant(Lookup(BstrView(model), BstrView(range))).Detach(); });
    }

    std::u16string Lookup(std::u16string_view model, std::u16string_view range);

private:
    struct Entry {
        std::u16string Range;  // folded, or "*"
        std::u16string Model;  // folded, or "*"
        std::u16string Text;
    };
    void LoadTable(const std::string& folder) override;

    std::vector<Entry> entries_;                // in file order
};

const com::DispatchTable<AvailabilityCheckerObject>& AvailabilityCheckerObject::Members() {
    using T = AvailabilityCheckerObject;
    static const auto table = [] {
        com::DispatchTable<T> t(u"ZRVWebUtil.AvailabilityChecker");
        AddTableMembers(t);
        // Dispids 5 and 6 continue after the four shared members and must keep matching the order
        // of the interface's slots.
        t.Method(u"IsAvailable", 5, {2, 2},
                    [](T& s, DispatchCall& c) {
                        c.Return(Variant(!s.Lookup(c.Arg(0).Wide(), c.Arg(1).Wide()).empty()));
                    })
            .Method(u"CheckAvailability", 6, {2, 2}, [](T& s, DispatchCall& c) {
                c.Return(Variant(s.Lookup(c.Arg(0).Wide(), c.Arg(1).Wide())));
            });
        return t;
    }();
    return table;
}

std::u16string AvailabilityCheckerObject::Lookup(std::u16string_view model,
                                                 std::u16string_view range) {
    // Held over both the load and the scan, since a change of folder or a reload on another thread
    // replaces entries_. The text is returned as a copy because the lock ends with this call.
    std::lock_guard<std::mutex> hold(mutex_);
    EnsureLoaded();
    std::u16string m = FoldWide(model), r = FoldWide(range);
    // The first match in file order wins, so a "*" line placed above a specific one hides it. Both
    // sides are folded, which leaves "*" unchanged.
    for (const Entry& e : entries_)
        if ((e.Range == u"*" || e.Range == r) && (e.Model == u"*" || e.Model == m)) return e.Text;
    return {};
}

void AvailabilityCheckerObject::LoadTable(const std::string& folder) {
    // Emptied first, so that a failed read cannot leave the previous folder's entries behind. A
    // missing file yields no lines and counts as an empty, loaded table.
    entries_.clear();
    TabFile file = ReadTabFile(folder + "Availability.txt");
    std::vector<Entry> entries;
    for (const TabLine& line : file.Lines) {
        if (!line.Section.empty())
            RaiseTableError("Availability table", file.Path, line.Number,
                            "sections are not used here");
        // The text may be empty but its TAB may not be missing: "Oak<TAB>M1" has two fields and is
        // rejected.
        if (line.Fields.size() != 3 || line.Fields[0].empty() || line.Fields[1].empty())
            RaiseTableError("Availability table", file.Path, line.Number,
                            "expected a range name, a model name and a text, separated by TABs");
        entries.push_back(Entry{FoldWide(line.Fields[0]), FoldWide(line.Fields[1]), line.Fields[2]});
    }
    // Reached only when every line was valid; one bad line rejects the whole table.
    entries_ = std::move(entries);
}

}  // namespace

com::ComPtr<com::IUnknown> CreateAvailabilityChecker() {
    return com::ComPtr<com::IUnknown>(com::MakeObject<AvailabilityCheckerObject>().Get());
}

}  // namespace zrv::webutil
