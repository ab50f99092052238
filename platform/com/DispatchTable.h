// DispatchTable: IDispatch by a table of members. An object lists its
// members once (name, dispid, kind, argument counts, handler); the table
// answers GetIDsOfNames (names without regard to case) and Invoke (by dispid
// and kind), checks argument counts, fills omitted optional arguments,
// converts arguments on request and turns a handler's exception into
// DISP_E_EXCEPTION with EXCEPINFO and thread error info. DispatchObject
// builds an object's IDispatch from its table.
//
// Kinds and flags: a Method answers DISPATCH_METHOD; a Get answers
// DISPATCH_PROPERTYGET; a Put answers DISPATCH_PROPERTYPUT, and also
// DISPATCH_PROPERTYPUTREF when the member has no PutRef; a PutRef answers
// DISPATCH_PROPERTYPUTREF, and also DISPATCH_PROPERTYPUT when the member has
// no Put. Several kinds may share one dispid (a property's get and put).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/ComObject.h"
#include "platform/com/Dispatch.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/ObjectLock.h"
#include "platform/com/Variant.h"

namespace zrv::com {

enum class MemberKind { Method, PropertyGet, PropertyPut, PropertyPutRef };

// How many arguments a member takes: for a method its arguments, for a
// property its index arguments (the value of a put is not counted).
// Arguments from min to max are optional.
struct Arity {
    unsigned Min = 0;
    unsigned Max = 0;
};

// One argument of a call, as a handler sees it. Valid during the handler.
// Conversions read through a by-reference argument and raise (the table
// then fails the call with DISP_E_TYPEMISMATCH, DISP_E_OVERFLOW or, for an
// omitted argument, DISP_E_PARAMNOTFOUND, and sets argErr to it).
class DispatchArg {
public:
    DispatchArg(const VARIANT* value, uint32_t position) : value_(value), position_(position) {}

    // Omitted: not passed, or passed as VT_ERROR DISP_E_PARAMNOTFOUND.
    bool IsMissing() const;
    VARTYPE Type() const;           // through a reference; VT_ERROR when omitted
    const VARIANT& Raw() const;     // the argument as passed (requires !IsMissing())
    Variant Value() const;          // a copy of the value (through a reference)

    std::u16string Wide() const;
    std::string Text() const;       // ANSI
    int32_t Int() const;
    double Real() const;
    bool Bool() const;
    ComPtr<IDispatch> Dispatch() const;  // VT_DISPATCH / VT_UNKNOWN; null for Empty/Null

    // For optional arguments: the default when omitted.
    std::string TextOr(std::string_view def) const;
    std::u16string WideOr(std::u16string_view def) const;
    int32_t IntOr(int32_t def) const;

private:
    [[noreturn]] void Fail(HRESULT code, const std::string& message) const;
    const VARIANT* value_;  // null when not passed
    uint32_t position_;     // index in DISPPARAMS::rgvarg, reported in argErr
};

// One Invoke call, as a handler sees it.
class DispatchCall {
public:
    DispatchCall(const DISPPARAMS& params, uint16_t flags, bool isPut, Variant& result);

    uint16_t Flags() const { return flags_; }
    // Arguments passed (index arguments for a property; a put's value not
    // counted).
    unsigned Count() const { return count_; }
    // Argument i in the order written by the caller; i at or past Count()
    // gives an omitted argument.
    DispatchArg Arg(unsigned i) const;
    // The value assigned by a put (requires a Put or PutRef member).
    DispatchArg Value() const;
    // The call's return value (VT_EMPTY unless set).
    void Return(Variant v) { result_ = std::move(v); }

private:
    const DISPPARAMS& params_;  // the caller's arguments
    uint16_t flags_;            // DISPATCH_* flags of the call
    unsigned count_;            // positional arguments
    bool isPut_;                // rgvarg[0] is the assigned value
    Variant& result_;           // where the return value goes
};

// The type-independent part of a table.
class DispatchTableBase {
public:
    using RawHandler = std::function<void(void* self, DispatchCall& call)>;

    // source: the source written into error info and EXCEPINFO when a
    // handler fails (for instance the class's program identifier).
    explicit DispatchTableBase(std::u16string source) : source_(std::move(source)) {}

    const std::u16string& Source() const { return source_; }
    // The dispid of a member name (case ignored), or DISPID_UNKNOWN.
    DISPID Find(std::u16string_view name) const;
    HRESULT GetIDsOfNames(const char16_t* const* names, uint32_t count, DISPID* ids) const;
    // Invoke for `self`, with `lock` (may be null) held during the handler.
    HRESULT Invoke(void* self, ObjectLock* lock, DISPID id, uint16_t flags, DISPPARAMS* params,
                   VARIANT* result, EXCEPINFO* excepInfo, uint32_t* argErr) const;

protected:
    // REQUIRES: name is not empty; (id, kind) not added before.
    void AddMember(MemberKind kind, std::u16string_view name, DISPID id, Arity arity,
                   RawHandler handler);

private:
    struct Member {
        MemberKind Kind;
        std::u16string Name;
        DISPID Id;
        Arity Args;
        RawHandler Handler;
    };
    const Member* Select(DISPID id, uint16_t flags) const;
    std::u16string source_;       // error source of failed calls
    std::vector<Member> members_; // in the order added
};

// The table of class T. Build it once (a function-local static) and share
// it between all objects of T; it is immutable after construction, so
// concurrent calls are safe.
template <class T>
class DispatchTable : public DispatchTableBase {
public:
    using Handler = std::function<void(T& self, DispatchCall& call)>;
    using DispatchTableBase::DispatchTableBase;

    DispatchTable& Method(std::u16string_view name, DISPID id, Arity arity, Handler h) {
        return Add(MemberKind::Method, name, id, arity, std::move(h));
    }
    DispatchTable& Method(std::u16string_view name, DISPID id, Handler h) {
        return Method(name, id, Arity{}, std::move(h));
    }
    DispatchTable& Get(std::u16string_view name, DISPID id, Arity arity, Handler h) {
        return Add(MemberKind::PropertyGet, name, id, arity, std::move(h));
    }
    DispatchTable& Get(std::u16string_view name, DISPID id, Handler h) {
        return Get(name, id, Arity{}, std::move(h));
    }
    DispatchTable& Put(std::u16string_view name, DISPID id, Arity arity, Handler h) {
        return Add(MemberKind::PropertyPut, name, id, arity, std::move(h));
    }
    DispatchTable& Put(std::u16string_view name, DISPID id, Handler h) {
        return Put(name, id, Arity{}, std::move(h));
    }
    DispatchTable& PutRef(std::u16string_view name, DISPID id, Arity arity, Handler h) {
        return Add(MemberKind::PropertyPutRef, name, id, arity, std::move(h));
    }
    DispatchTable& PutRef(std::u16string_view name, DISPID id, Handler h) {
        return PutRef(name, id, Arity{}, std::move(h));
    }

    HRESULT Invoke(T& self, ObjectLock* lock, DISPID id, uint16_t flags, DISPPARAMS* params,
                   VARIANT* result, EXCEPINFO* excepInfo, uint32_t* argErr) const {
        return DispatchTableBase::Invoke(&self, lock, id, flags, params, result, excepInfo,
                                         argErr);
    }

private:
    DispatchTable& Add(MemberKind kind, std::u16string_view name, DISPID id, Arity arity,
                       Handler h) {
        AddMember(kind, name, id, arity,
                  [h = std::move(h)](void* self, DispatchCall& call) {
                      h(*static_cast<T*>(self), call);
                  });
        return *this;
    }
};

// Base of an object whose interface is IDispatch-based (dual): implements
// IUnknown (ComObject) and the four IDispatch members from the table that
// Derived returns from its static member function `Members()`:
//
//   class TPseudoError : public DispatchObject<TPseudoError, IPseudoError> {
//   public:
//       static const DispatchTable<TPseudoError>& Members();
//       HRESULT get_Number(int32_t* out) override;  // the vtable slots
//   };
//
// Derived implements its interface's own slots; Guarded() wraps each slot's
// body the way the table wraps a handler (lock, error info, no exceptions).
template <class Derived, class Interface>
class DispatchObject : public ComObject<Interface> {
public:
    HRESULT GetTypeInfoCount(uint32_t* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(uint32_t, LCID, void** typeInfo) override {
        if (typeInfo) *typeInfo = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetIDsOfNames(const IID&, const char16_t* const* names, uint32_t count, LCID,
                          DISPID* ids) override {
        return Derived::Members().GetIDsOfNames(names, count, ids);
    }
    HRESULT Invoke(DISPID id, const IID&, LCID, uint16_t flags, DISPPARAMS* params,
                   VARIANT* result, EXCEPINFO* excepInfo, uint32_t* argErr) override {
        return Derived::Members().Invoke(static_cast<Derived&>(*this), CallLock(), id, flags,
                                         params, result, excepInfo, argErr);
    }

protected:
    // The lock held during every call (none by default). An object that
    // shares its owner's lock returns it here.
    virtual ObjectLock* CallLock() { return nullptr; }
    // Runs a vtable slot's body under CallLock(), with the table's source
    // for error info; never throws.
    template <class Body>
    HRESULT Guarded(Body&& body) noexcept {
        return GuardLockedCall(CallLock(), Derived::Members().Source(), std::forward<Body>(body));
    }
};

}  // namespace zrv::com
