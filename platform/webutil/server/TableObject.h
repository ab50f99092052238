// The members that every object answering from one table of the data folder
// shares (the price calculator and the availability checker): Version,
// SetDataPath, DataPath and Reload, the first four members of their
// interfaces, as vtable slots and as dispatch members 1 to 4.
#pragma once

#include "TabFile.h"
#include "platform/com/DispatchTable.h"
#include "platform/rtl/Process.h"
#include "platform/rtl/Text.h"
#include "platform/webutil/WebUtilInterfaces.h"

namespace zrv::webutil {

template <class Derived, class Interface>
class TableObject : public com::DispatchObject<Derived, Interface>, public TableBacked {
public:
    HRESULT Version(BSTR* text) override {
        if (!text) return com::E_POINTER;
        *text = nullptr;
        return this->Guarded([&] { *text = com::Bstr::FromAnsi(rtl::LibraryVersion()).Detach(); });
    }
    HRESULT SetDataPath(BSTR path) override {
        return this->Guarded([&] { ChangeDataPath(com::BstrView(path)); });
    }
    HRESULT DataPath(BSTR* path) override {
        if (!path) return com::E_POINTER;
        *path = nullptr;
        return this->Guarded([&] { *path = com::Bstr(CurrentDataPath()).Detach(); });
    }
    HRESULT Reload() override { return this->Guarded([&] { ReloadTable(); }); }

protected:
    // Adds the four shared members (dispids 1 to 4) to Derived's table.
    static void AddTableMembers(com::DispatchTable<Derived>& t) {
        using com::DispatchCall;
        using com::Variant;
        t.Method(u"Version", 1,
                 [](Derived&, DispatchCall& c) { c.Return(Variant(rtl::LibraryVersion())); })
            .Method(u"SetDataPath", 2, {1, 1},
                    [](Derived& s, DispatchCall& c) { s.ChangeDataPath(c.Arg(0).Wide()); })
            .Method(u"DataPath", 3,
                    [](Derived& s, DispatchCall& c) { c.Return(Variant(s.CurrentDataPath())); })
            .Method(u"Reload", 4, [](Derived& s, DispatchCall&) { s.ReloadTable(); });
    }
};

}  // namespace zrv::webutil
