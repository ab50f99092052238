// The type library ZRVProductSelector 1.0: its identifiers, the dispids of
// its members and its three dual interfaces. The virtual functions of each
// interface are its slots in type-library order after IDispatch's; every
// member returns an HRESULT with the value, where there is one, in the last
// argument.
//
// Arguments and results follow the COM rules of platform/com: an in BSTR
// stays the caller's (null reads as empty text), an out BSTR or VARIANT is
// the caller's to free, an out interface carries one reference.
#pragma once

#include <cstdint>

#include "platform/com/Dispatch.h"
#include "platform/com/Guid.h"

namespace zrv {

inline constexpr com::GUID LIBID_ZRVProductSelector =
    com::MakeGuid("{139590F5-7EB6-4962-9961-D2C1123EA88D}");
inline constexpr const char* kTypeLibraryName = "ZRVProductSelector";
inline constexpr const char* kTypeLibraryHelp = "ZRVProductSelector Library";

inline constexpr com::CLSID CLSID_ProductSelector =
    com::MakeGuid("{A2F99790-B71D-4B9B-B766-5587F4D13A88}");
inline constexpr com::CLSID CLSID_PseudoRecordset =
    com::MakeGuid("{0E4FA945-6E6A-494C-9A54-F01D054A3440}");
inline constexpr com::CLSID CLSID_PseudoError =
    com::MakeGuid("{DB861C38-87BC-4E57-8CB1-B08E3B0B5579}");
// Program identifier of the creatable class: library name, point, coclass.
inline constexpr const char* kProductSelectorProgId = "ZRVProductSelector.ProductSelector";
inline constexpr const char* kProductSelectorHelp = "ProductSelector Object";

// Dispids of IProductSelector.
namespace dispid_selector {
inline constexpr com::DISPID Parameters = 1;
inline constexpr com::DISPID Requirements = 2;
inline constexpr com::DISPID Results = 3;
inline constexpr com::DISPID Error = 4;
inline constexpr com::DISPID GetInfo = 5;
inline constexpr com::DISPID Select = 6;
inline constexpr com::DISPID SortResults = 7;
inline constexpr com::DISPID ProductType = 8;
inline constexpr com::DISPID ADOConnection = 9;
inline constexpr com::DISPID DeleteResults = 10;
inline constexpr com::DISPID FilterResults = 11;
inline constexpr com::DISPID Recalculate = 12;
inline constexpr com::DISPID Reload = 13;
}  // namespace dispid_selector

// Dispids of IPseudoRecordset (Fields is the default member).
namespace dispid_recordset {
inline constexpr com::DISPID Fields = 0;
inline constexpr com::DISPID AbsolutePosition = 1;
inline constexpr com::DISPID RecordCount = 2;
inline constexpr com::DISPID EOF_ = 3;
inline constexpr com::DISPID AbsolutePage = 4;
inline constexpr com::DISPID MoveFirst = 5;
inline constexpr com::DISPID MoveNext = 6;
inline constexpr com::DISPID PageSize = 7;
}  // namespace dispid_recordset

// Dispids of IPseudoError.
namespace dispid_error {
inline constexpr com::DISPID Number = 1;
inline constexpr com::DISPID Description = 2;
inline constexpr com::DISPID Source = 3;
}  // namespace dispid_error

// "Dispatch interface for ProductSelector Object".
class IProductSelector : public com::IDispatch {
public:
    static constexpr com::IID Iid = com::MakeGuid("{65B0C1D9-C0A5-4E8E-9E56-73B8D50A2C60}");

    virtual com::HRESULT get_ProductType(com::BSTR* value) = 0;
    virtual com::HRESULT put_ProductType(com::BSTR value) = 0;
    virtual com::HRESULT get_Parameters(com::VARIANT index, com::VARIANT* value) = 0;
    virtual com::HRESULT put_Parameters(com::VARIANT index, com::VARIANT value) = 0;
    virtual com::HRESULT get_Requirements(com::VARIANT index, com::VARIANT* value) = 0;
    virtual com::HRESULT put_Requirements(com::VARIANT index, com::VARIANT value) = 0;
    virtual com::HRESULT put_ADOConnection(com::IDispatch* value) = 0;
    virtual com::HRESULT get_Results(com::VARIANT* value) = 0;
    virtual com::HRESULT get_Error(com::VARIANT* value) = 0;
    virtual com::HRESULT GetInfo(com::BSTR whatInfo, com::VARIANT* success) = 0;
    virtual com::HRESULT Select(com::VARIANT* success) = 0;
    virtual com::HRESULT SortResults(com::BSTR sortKeys, com::VARIANT* success) = 0;
    // rowId may be null (omitted): the empty text.
    virtual com::HRESULT FilterResults(com::BSTR stylesheet, com::BSTR rowId,
                                       com::VARIANT* success) = 0;
    // sessionId may be null (omitted).
    virtual com::HRESULT DeleteResults(com::BSTR sessionId, com::VARIANT* success) = 0;
    virtual com::HRESULT Recalculate(com::BSTR what, com::BSTR rowIds,
                                     com::VARIANT* success) = 0;
    virtual com::HRESULT Reload(com::BSTR resultsXml, com::VARIANT* success) = 0;

protected:
    ~IProductSelector() = default;
};

class IPseudoRecordset : public com::IDispatch {
public:
    static constexpr com::IID Iid = com::MakeGuid("{527B34C9-C0BE-4462-BCCB-02D23A2C4562}");

    virtual com::HRESULT get_RecordCount(int32_t* value) = 0;
    virtual com::HRESULT get_EOF(com::VARIANT_BOOL* value) = 0;
    virtual com::HRESULT get_Fields(com::BSTR name, com::VARIANT* value) = 0;
    virtual com::HRESULT MoveFirst() = 0;
    virtual com::HRESULT MoveNext() = 0;
    virtual com::HRESULT get_AbsolutePosition(int32_t* value) = 0;
    virtual com::HRESULT put_AbsolutePosition(int32_t value) = 0;
    virtual com::HRESULT get_AbsolutePage(int32_t* value) = 0;
    virtual com::HRESULT put_AbsolutePage(int32_t value) = 0;
    virtual com::HRESULT get_PageSize(int32_t* value) = 0;
    virtual com::HRESULT put_PageSize(int32_t value) = 0;

protected:
    ~IPseudoRecordset() = default;
};

// "Dispatch interface for PseudoError Object".
class IPseudoError : public com::IDispatch {
public:
    static constexpr com::IID Iid = com::MakeGuid("{3954D384-A3F0-44CB-91CF-4DC9D1CAB3AC}");

    virtual com::HRESULT get_Number(int32_t* value) = 0;
    virtual com::HRESULT get_Description(com::BSTR* value) = 0;
    virtual com::HRESULT get_Source(com::BSTR* value) = 0;

protected:
    ~IPseudoError() = default;
};

}  // namespace zrv
