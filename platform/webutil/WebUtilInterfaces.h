// The interfaces and class identifiers of the web utility library
// (libZRVWebUtil.so): translator, price calculator and availability
// checker. All three are dual: the vtable slots below follow IDispatch's
// seven in this order, and IDispatch reaches the same members by name or
// by dispid (1 for the first slot after IDispatch's, 2 for the next, ...).
//
// Texts pass as BSTR; an in BSTR stays the caller's, an out BSTR or
// VARIANT becomes the caller's, who frees it. A VARIANT passed by value
// stays the caller's. A failed call returns a failed HRESULT with thread
// error info carrying the message.
#pragma once

#include <cstdint>

#include "platform/com/Bstr.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Guid.h"
#include "platform/com/Variant.h"

namespace zrv::webutil {

using com::BSTR;
using com::HRESULT;
using com::VARIANT;
using com::VARIANT_BOOL;

inline constexpr com::CLSID CLSID_WebTranslator =
    com::MakeGuid("{E7A531FF-7FAE-457C-9327-D1A8F90EB937}");
inline constexpr com::CLSID CLSID_PriceCalculator =
    com::MakeGuid("{28BBE872-1D95-4AF7-887D-78EAE629FE60}");
inline constexpr com::CLSID CLSID_AvailabilityChecker =
    com::MakeGuid("{CB588BCB-87E8-494D-ADB4-F61A7C7C0432}");

// Translation of phrases, field names and values through the table of the
// current language (see platform/webutil/README.md).
class IWebTranslator : public com::IDispatch {
public:
    static constexpr com::IID Iid = com::MakeGuid("{3BCD0E99-8AD9-4010-BC14-FBB95EEB9B55}");

    virtual HRESULT Version(BSTR* text) = 0;                     // 1 "1.0"
    virtual HRESULT InfoTextA(BSTR* text) = 0;                   // 2 the language in use
    virtual HRESULT SetDataPath(BSTR path) = 0;                  // 3 the data folder
    virtual HRESULT InfoTextB(BSTR* text) = 0;                   // 4 where its table came from
    virtual HRESULT SetLanguage(BSTR language) = 0;              // 5 loads its table
    virtual HRESULT Language(BSTR* language) = 0;                // 6
    virtual HRESULT DataPath(BSTR* path) = 0;                    // 7
    virtual HRESULT Translate(BSTR text, BSTR section, BSTR* result) = 0;       // 8
    virtual HRESULT TranslateValue(BSTR text, BSTR section, BSTR* result) = 0;  // 9

protected:
    ~IWebTranslator() = default;
};

// Prices from a price basis and a range name.
class IPriceCalculator : public com::IDispatch {
public:
    static constexpr com::IID Iid = com::MakeGuid("{1D22D6CD-34E9-42C4-870D-2F827B415512}");

    virtual HRESULT Version(BSTR* text) = 0;                     // 1
    virtual HRESULT SetDataPath(BSTR path) = 0;                  // 2
    virtual HRESULT DataPath(BSTR* path) = 0;                    // 3
    virtual HRESULT Reload() = 0;                                // 4 reread the table
    virtual HRESULT PriceFactor(BSTR range, VARIANT* factor) = 0;  // 5 VT_R8
    virtual HRESULT RangeCount(int32_t* count) = 0;              // 6 ranges in the table
    // 7: price of the basis (a number in any numeric form) in the range;
    // option1 and option2 are passed as 0 by every caller and unused.
    virtual HRESULT CalculatePrice(VARIANT basis, BSTR range, int32_t option1, int32_t option2,
                                   VARIANT* price) = 0;

protected:
    ~IPriceCalculator() = default;
};

// Availability texts of models.
class IAvailabilityChecker : public com::IDispatch {
public:
    static constexpr com::IID Iid = com::MakeGuid("{B416BC46-AAF2-480B-AF60-099D5F378706}");

    virtual HRESULT Version(BSTR* text) = 0;                     // 1
    virtual HRESULT SetDataPath(BSTR path) = 0;                  // 2
    virtual HRESULT DataPath(BSTR* path) = 0;                    // 3
    virtual HRESULT Reload() = 0;                                // 4 reread the table
    virtual HRESULT IsAvailable(BSTR model, BSTR range, VARIANT_BOOL* available) = 0;  // 5
    virtual HRESULT CheckAvailability(BSTR model, BSTR range, VARIANT* text) = 0;      // 6 VT_BSTR

protected:
    ~IAvailabilityChecker() = default;
};

}  // namespace zrv::webutil
