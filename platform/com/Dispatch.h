// IDispatch: late binding. A host asks GetIDsOfNames for a member's dispid
// (member names compare without regard to case) and calls Invoke with it,
// the kind of call and the arguments. This system's objects offer no type
// information (GetTypeInfoCount gives 0).
//
// Arguments in DISPPARAMS are in reverse order (rgvarg[0] is the last).
// A property put passes the new value as rgvarg[0] with the named argument
// DISPID_PROPERTYPUT; index arguments (Parameters("name")) come before it.
// An omitted optional argument is VT_ERROR with DISP_E_PARAMNOTFOUND.
// On DISP_E_EXCEPTION the callee has filled EXCEPINFO (when given) with the
// source and description; the caller frees its BSTRs (ClearExcepInfo).
#pragma once

#include <cstdint>

#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"

namespace zrv::com {

using DISPID = int32_t;
using LCID = uint32_t;

inline constexpr DISPID DISPID_VALUE = 0;
inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr DISPID DISPID_PROPERTYPUT = -3;

inline constexpr uint16_t DISPATCH_METHOD = 1;
inline constexpr uint16_t DISPATCH_PROPERTYGET = 2;
inline constexpr uint16_t DISPATCH_PROPERTYPUT = 4;
inline constexpr uint16_t DISPATCH_PROPERTYPUTREF = 8;

struct DISPPARAMS {
    VARIANT* rgvarg;             // arguments, last first
    DISPID* rgdispidNamedArgs;   // dispids of the first cNamedArgs arguments
    uint32_t cArgs;
    uint32_t cNamedArgs;
};

struct EXCEPINFO {
    uint16_t wCode;
    uint16_t wReserved;
    BSTR bstrSource;
    BSTR bstrDescription;
    BSTR bstrHelpFile;
    uint32_t dwHelpContext;
    void* pvReserved;
    HRESULT (*pfnDeferredFillIn)(EXCEPINFO*);
    HRESULT scode;
};

// Zeroes an EXCEPINFO (before a call).
void InitExcepInfo(EXCEPINFO& e);
// Frees the BSTRs of an EXCEPINFO and zeroes it.
void ClearExcepInfo(EXCEPINFO& e);

class IDispatch : public IUnknown {
public:
    static constexpr IID Iid = MakeGuid("{00020400-0000-0000-C000-000000000046}");

    virtual HRESULT GetTypeInfoCount(uint32_t* count) = 0;
    // typeInfo receives an ITypeInfo; this system has none (E_NOTIMPL).
    virtual HRESULT GetTypeInfo(uint32_t index, LCID lcid, void** typeInfo) = 0;
    // names[0] is the member; further names would be argument names, which
    // this system does not support (their ids become DISPID_UNKNOWN and the
    // result DISP_E_UNKNOWNNAME).
    virtual HRESULT GetIDsOfNames(const IID& riid, const char16_t* const* names,
                                  uint32_t count, LCID lcid, DISPID* ids) = 0;
    // result may be null when the caller wants no value; excepInfo and
    // argErr may be null.
    virtual HRESULT Invoke(DISPID id, const IID& riid, LCID lcid, uint16_t flags,
                           DISPPARAMS* params, VARIANT* result, EXCEPINFO* excepInfo,
                           uint32_t* argErr) = 0;

protected:
    ~IDispatch() = default;
};

}  // namespace zrv::com
