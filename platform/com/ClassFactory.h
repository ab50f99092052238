// IClassFactory and the class factory of this system's servers: each
// CreateInstance makes a new object (multiple instances). Aggregation is not
// supported (CLASS_E_NOAGGREGATION).
#pragma once

#include <string>
#include <string_view>

#include "platform/com/ComObject.h"
#include "platform/com/Unknown.h"

namespace zrv::com {

class IClassFactory : public IUnknown {
public:
    static constexpr IID Iid = MakeGuid("{00000001-0000-0000-C000-000000000046}");

    // *out receives a new object's interface iid. outer must be null.
    virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** out) = 0;
    // Keeps the server loaded while locked (counted, see ServerModule).
    virtual HRESULT LockServer(int32_t lock) = 0;

protected:
    ~IClassFactory() = default;
};

// Makes a new object and returns its first reference; may raise (the
// factory turns the exception into error info and a failed HRESULT).
using ObjectCreator = ComPtr<IUnknown> (*)();

class ClassFactory : public ComObject<IClassFactory, false> {
public:
    // source: the error source of a failed creation (the program id).
    ClassFactory(ObjectCreator create, std::u16string_view source)
        : create_(create), source_(source) {}
    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** out) override;
    HRESULT LockServer(int32_t lock) override;

private:
    ObjectCreator create_;   // makes one object of the class
    std::u16string source_;  // error source of failed creations
};

}  // namespace zrv::com
