// ComObject: the base of every object this system hands across an
// interface. It implements IUnknown for one interface (and IDispatch and
// IUnknown when the interface derives from them) with an atomic reference
// count, and keeps the server's count of live objects for DllCanUnloadNow.
//
// Objects are made with MakeObject, which returns the first reference; the
// object deletes itself when the last reference is released, in whatever
// thread releases it.
#pragma once

#include <atomic>
#include <type_traits>
#include <utility>

#include "platform/com/Dispatch.h"
#include "platform/com/ServerModule.h"
#include "platform/com/Unknown.h"

namespace zrv::com {

// Interface: the interface the object implements (derived from IUnknown).
// CountInServer: false for class factories, which do not keep a server
// loaded (a host that keeps one uses LockServer).
template <class Interface, bool CountInServer = true>
class ComObject : public Interface {
public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT QueryInterface(const IID& iid, void** out) override {
        if (!out) return E_POINTER;
        void* found = nullptr;
        if (iid == IUnknown::Iid || iid == Interface::Iid) {
            found = static_cast<Interface*>(this);
        } else if constexpr (std::is_base_of_v<IDispatch, Interface>) {
            if (iid == IDispatch::Iid) found = static_cast<Interface*>(this);
        }
        if (!found) found = QueryExtra(iid);
        *out = found;
        if (!found) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    uint32_t AddRef() override { return refs_.fetch_add(1, std::memory_order_relaxed) + 1; }
    uint32_t Release() override {
        uint32_t left = refs_.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0) delete this;
        return left;
    }

protected:
    ComObject() {
        if constexpr (CountInServer) ServerModule::ObjectCreated();
    }
    virtual ~ComObject() {
        if constexpr (CountInServer) ServerModule::ObjectDestroyed();
    }
    // Further interfaces of the object: return the pointer for iid (without
    // adding a reference; QueryInterface adds it) or null.
    virtual void* QueryExtra(const IID& iid) { return nullptr; }

private:
    std::atomic<uint32_t> refs_{0};  // references held by clients
};

// A new T (a ComObject) with one reference, held by the result.
template <class T, class... Args>
ComPtr<T> MakeObject(Args&&... args) {
    return ComPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace zrv::com
