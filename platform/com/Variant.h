// VARIANT: the tagged value of the COM boundary, with the types this system
// passes. `VARIANT` is the plain layout that crosses interfaces; `Variant`
// owns one and converts it.
//
// Types: VT_EMPTY, VT_NULL, VT_BOOL (VARIANT_TRUE -1 / VARIANT_FALSE 0),
// VT_I4, VT_R8, VT_DATE (days since 1899-12-30), VT_BSTR, VT_DISPATCH,
// VT_UNKNOWN, VT_ERROR (an HRESULT; DISP_E_PARAMNOTFOUND marks an omitted
// optional argument) and VT_BYREF combined with any of these or VT_VARIANT
// (the value lives elsewhere; conversions read through the reference).
//
// A VARIANT owns its BSTR and holds one reference to its interface; a
// by-reference VARIANT owns nothing. The conversions and what each type
// becomes as text, number or Boolean are listed in platform/com/README.md.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/Bstr.h"
#include "platform/com/HResult.h"
#include "platform/com/Unknown.h"
#include "platform/rtl/Exceptions.h"

namespace zrv::com {

class IDispatch;

using VARTYPE = uint16_t;
using VARIANT_BOOL = int16_t;
using DATE = double;

inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

enum : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I4 = 3,
    VT_R8 = 5,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_BYREF = 0x4000,
    VT_TYPEMASK = 0x0FFF,
};

struct VARIANT {
    VARTYPE vt;
    uint16_t wReserved1;
    uint16_t wReserved2;
    uint16_t wReserved3;
    union {
        int32_t lVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        DATE date;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        HRESULT scode;
        int32_t* plVal;
        double* pdblVal;
        VARIANT_BOOL* pboolVal;
        DATE* pdate;
        BSTR* pbstrVal;
        IUnknown** ppunkVal;
        IDispatch** ppdispVal;
        HRESULT* pscode;
        VARIANT* pvarVal;
        void* byref;
    };
};

// Flag of VariantChangeType: none is defined; pass 0.
// Makes v VT_EMPTY without freeing anything.
void VariantInit(VARIANT* v);
// Frees what v owns and makes it VT_EMPTY. Returns DISP_E_BADVARTYPE for
// a type outside the list above (v is then left as it was).
HRESULT VariantClear(VARIANT* v);
// dest := a copy of src (BSTR copied, interface AddRef'd, a by-reference
// VARIANT copied as the reference). dest is cleared first.
HRESULT VariantCopy(VARIANT* dest, const VARIANT* src);
// As VariantCopy, reading through a by-reference src (dest holds the value).
HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* src);
// dest := src converted to type vt (VT_BSTR, VT_I4, VT_R8, VT_BOOL,
// VT_DATE, VT_DISPATCH, VT_UNKNOWN or VT_EMPTY); dest may be src. Fails
// with DISP_E_TYPEMISMATCH when the value has no such form, DISP_E_OVERFLOW
// when a number is out of range; dest is then unchanged.
HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, uint16_t flags, VARTYPE vt);

// A failed variant conversion. Message: "Could not convert variant of type
// (Null) into type (Integer)"; Code() is the HRESULT of the failure.
class EVariantError : public rtl::Exception {
public:
    EVariantError(std::string message, HRESULT code)
        : rtl::Exception(std::move(message)), code_(code) {}
    const char* ClassName() const noexcept override { return "EVariantTypeCastError"; }
    HRESULT Code() const { return code_; }

private:
    HRESULT code_;  // DISP_E_TYPEMISMATCH or DISP_E_OVERFLOW
};

// Owner of one VARIANT.
class Variant : public VARIANT {
public:
    Variant() { VariantInit(this); }
    Variant(bool b);
    Variant(int32_t i);
    Variant(double d);
    Variant(const char* ansi) : Variant(std::string_view(ansi)) {}
    Variant(std::string_view ansi);           // ANSI text, held as a BSTR
    Variant(const std::string& ansi) : Variant(std::string_view(ansi)) {}
    Variant(const char16_t* wide) : Variant(std::u16string_view(wide)) {}
    Variant(std::u16string_view wide);
    Variant(const std::u16string& wide) : Variant(std::u16string_view(wide)) {}
    Variant(IDispatch* d);                    // adds a reference (null allowed)
    Variant(IUnknown* u);                     // adds a reference (null allowed)
    Variant(const Variant& o);
    Variant(Variant&& o) noexcept;
    explicit Variant(const VARIANT& v);       // copy
    Variant& operator=(Variant o) noexcept;
    ~Variant() { VariantClear(this); }

    static Variant Null();
    static Variant Date(DATE d);
    static Variant Error(HRESULT code);
    // The value of an omitted optional argument (VT_ERROR, DISP_E_PARAMNOTFOUND).
    static Variant Missing() { return Error(DISP_E_PARAMNOTFOUND); }
    // Takes over a VARIANT (the source becomes VT_EMPTY).
    static Variant Adopt(VARIANT& v) noexcept;
    // A by-reference VARIANT viewing `target` (which must outlive it).
    static Variant RefTo(VARIANT* target);

    // The type of the value, read through a reference.
    VARTYPE Type() const;
    bool IsEmpty() const { return Type() == VT_EMPTY; }
    bool IsNull() const { return Type() == VT_NULL; }
    bool IsMissing() const;

    // Conversions (through a reference); they raise EVariantError.
    std::u16string ToWide() const;
    std::string ToText() const;  // ANSI
    int32_t ToInt() const;
    double ToDouble() const;
    bool ToBool() const;
    // The interface of VT_DISPATCH (or of VT_UNKNOWN that offers IDispatch);
    // VT_EMPTY and VT_NULL give null; other types raise.
    ComPtr<IDispatch> ToDispatch() const;

    // Gives the VARIANT to the caller (this becomes VT_EMPTY), e.g. into
    // an out argument: *out = v.Detach().
    VARIANT Detach() noexcept;
    // For an out argument: clears this and returns it as the slot.
    VARIANT* Out();
};

// Conversions of a raw VARIANT, as those of Variant.
std::u16string VariantToWide(const VARIANT& v);
std::string VariantToText(const VARIANT& v);
int32_t VariantToInt(const VARIANT& v);
double VariantToDouble(const VARIANT& v);
bool VariantToBool(const VARIANT& v);
// The name of a type in messages ("Empty", "Null", "Boolean", "Integer",
// "Double", "Date", "OleStr", "Dispatch", "Unknown", "Error", "Variant").
const char* VarTypeName(VARTYPE vt);

}  // namespace zrv::com
