// IUnknown and ComPtr. Interfaces are abstract classes whose virtual
// functions are the slots of the interface in its declared order; every
// interface derives from IUnknown and names its identifier as the static
// member `Iid`, which ComPtr uses for QueryInterface.
//
// Reference counting: AddRef and Release are thread-safe; the object frees
// itself when the last reference is released. An out argument that hands
// out an interface carries one reference, which the receiver releases.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/com/Guid.h"
#include "platform/com/HResult.h"

namespace zrv::com {

class IUnknown {
public:
    static constexpr IID Iid = MakeGuid("{00000000-0000-0000-C000-000000000046}");

    // On success stores an interface pointer (with one reference added) in
    // *out; otherwise stores null and returns E_NOINTERFACE (E_POINTER when
    // out is null).
    virtual HRESULT QueryInterface(const IID& iid, void** out) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    ~IUnknown() = default;  // objects are freed by Release, never by delete
};

// Smart pointer holding one reference to an interface.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Shares the pointer: adds a reference.
    explicit ComPtr(T* p) : p_(p) { if (p_) p_->AddRef(); }
    ComPtr(const ComPtr& o) : p_(o.p_) { if (p_) p_->AddRef(); }
    ComPtr(ComPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U>
    ComPtr(const ComPtr<U>& o) : p_(o.Get()) { if (p_) p_->AddRef(); }
    ComPtr& operator=(ComPtr o) noexcept { std::swap(p_, o.p_); return *this; }
    ~ComPtr() { if (p_) p_->Release(); }

    // Takes over a reference the caller already holds (no AddRef).
    static ComPtr Adopt(T* p) { ComPtr r; r.p_ = p; return r; }

    T* Get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }

    // Gives up the reference without releasing it.
    T* Detach() noexcept { T* p = p_; p_ = nullptr; return p; }
    void Reset() { if (p_) { p_->Release(); p_ = nullptr; } }
    // For an out argument: releases the current pointer and returns the
    // slot the callee stores a new reference in.
    T** Out() { Reset(); return &p_; }
    void** OutVoid() { return reinterpret_cast<void**>(Out()); }

    // QueryInterface for U (null when the object does not support it).
    template <class U>
    ComPtr<U> As() const {
        ComPtr<U> r;
        if (p_) p_->QueryInterface(U::Iid, r.OutVoid());
        return r;
    }

    friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.p_ == b.p_; }

private:
    T* p_ = nullptr;  // the held interface, one reference owned
};

// Hands `p` out through an out argument with a reference added (null is
// allowed); returns E_POINTER when out is null, else S_OK.
template <class T>
HRESULT CopyOut(T* p, T** out) {
    if (!out) return E_POINTER;
    if (p) p->AddRef();
    *out = p;
    return S_OK;
}

}  // namespace zrv::com
