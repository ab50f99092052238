#include "platform/com/Variant.h"

#include <cmath>
#include <cstring>

#include "platform/com/Dispatch.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Text.h"

namespace zrv::com {

namespace {

bool IsKnownBase(VARTYPE t) {
    switch (t) {
        case VT_EMPTY: case VT_NULL: case VT_I4: case VT_R8: case VT_DATE: case VT_BSTR:
        case VT_DISPATCH: case VT_ERROR: case VT_BOOL: case VT_UNKNOWN:
            return true;
        default:
            return false;
    }
}

bool IsKnown(VARTYPE t) {
    if (t & VT_BYREF) {
        VARTYPE base = t & ~VT_BYREF;
        return base == VT_VARIANT || (IsKnownBase(base) && base != VT_EMPTY && base != VT_NULL);
    }
    return IsKnownBase(t);
}

// A non-owning view of the value behind any number of references; a null
// reference reads as Empty.
VARIANT Deref(const VARIANT& v) {
    const VARIANT* p = &v;
    for (int depth = 0; (p->vt & VT_BYREF) && depth < 8; ++depth) {
        VARTYPE base = p->vt & ~VT_BYREF;
        if (!p->byref) {
            VARIANT e;
            VariantInit(&e);
            return e;
        }
        if (base == VT_VARIANT) {
            p = p->pvarVal;
            continue;
        }
        VARIANT r;
        VariantInit(&r);
        r.vt = base;
        switch (base) {
            case VT_I4: r.lVal = *p->plVal; break;
            case VT_R8: r.dblVal = *p->pdblVal; break;
            case VT_DATE: r.date = *p->pdate; break;
            case VT_BOOL: r.boolVal = *p->pboolVal; break;
            case VT_BSTR: r.bstrVal = *p->pbstrVal; break;
            case VT_DISPATCH: r.pdispVal = *p->ppdispVal; break;
            case VT_UNKNOWN: r.punkVal = *p->ppunkVal; break;
            case VT_ERROR: r.scode = *p->pscode; break;
            default: r.vt = p->vt; break;  // unknown: left for the caller to reject
        }
        return r;
    }
    return *p;
}

[[noreturn]] void CastError(VARTYPE from, const char* to) {
    throw EVariantError(std::string("Could not convert variant of type (") + VarTypeName(from) +
                            ") into type (" + to + ")",
                        DISP_E_TYPEMISMATCH);
}

[[noreturn]] void OverflowError(VARTYPE from, const char* to) {
    throw EVariantError(std::string("Overflow while converting variant of type (") +
                            VarTypeName(from) + ") into type (" + to + ")",
                        DISP_E_OVERFLOW);
}

// The default member (dispid 0, property get) of an object, as the value
// an object stands for in a conversion.
Variant DefaultValue(const VARIANT& v, const char* to) {
    IDispatch* d = nullptr;
    ComPtr<IDispatch> held;
    if (v.vt == VT_DISPATCH) {
        d = v.pdispVal;
    } else if (v.vt == VT_UNKNOWN && v.punkVal) {
        v.punkVal->QueryInterface(IDispatch::Iid, held.OutVoid());
        d = held.Get();
    }
    if (!d) CastError(v.vt, to);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    Variant result;
    HRESULT hr = d->Invoke(DISPID_VALUE, GUID_NULL, 0, DISPATCH_PROPERTYGET, &none, result.Out(),
                           nullptr, nullptr);
    if (Failed(hr) || result.Type() == VT_DISPATCH || result.Type() == VT_UNKNOWN)
        CastError(v.vt, to);
    return result;
}

std::string TextOf(const VARIANT& raw) {
    VARIANT v = Deref(raw);
    switch (v.vt) {
        case VT_EMPTY:
        case VT_NULL: return {};
        case VT_BOOL: return v.boolVal ? "True" : "False";
        case VT_I4: return rtl::IntToStr(v.lVal);
        case VT_R8: return rtl::FloatToStr(v.dblVal);
        case VT_DATE: return rtl::DateTimeToStr(v.date);
        case VT_BSTR: return BstrToAnsi(v.bstrVal);
        case VT_DISPATCH:
        case VT_UNKNOWN: return TextOf(DefaultValue(v, "String"));
        default: CastError(v.vt, "String");
    }
}

double DoubleOf(const VARIANT& raw, const char* to) {
    VARIANT v = Deref(raw);
    switch (v.vt) {
        case VT_EMPTY: return 0;
        case VT_BOOL: return v.boolVal ? -1 : 0;
        case VT_I4: return v.lVal;
        case VT_R8: return v.dblVal;
        case VT_DATE: return v.date;
        case VT_BSTR: {
            rtl::Extended x;
            if (!rtl::TryStrToFloat(BstrToAnsi(v.bstrVal), x) || !std::isfinite(double(x)))
                CastError(v.vt, to);
            return static_cast<double>(x);
        }
        case VT_DISPATCH:
        case VT_UNKNOWN: return DoubleOf(DefaultValue(v, to), to);
        default: CastError(v.vt, to);
    }
}

int32_t RoundToInt(double x, VARTYPE from) {
    if (!std::isfinite(x)) OverflowError(from, "Integer");
    double r = std::nearbyint(x);  // halves to even (default rounding mode)
    if (r < -2147483648.0 || r > 2147483647.0) OverflowError(from, "Integer");
    return static_cast<int32_t>(r);
}

int32_t IntOf(const VARIANT& raw) {
    VARIANT v = Deref(raw);
    switch (v.vt) {
        case VT_EMPTY: return 0;
        case VT_BOOL: return v.boolVal ? -1 : 0;
        case VT_I4: return v.lVal;
        case VT_R8: return RoundToInt(v.dblVal, v.vt);
        case VT_DATE: return RoundToInt(v.date, v.vt);
        case VT_BSTR: {
            std::string text = BstrToAnsi(v.bstrVal);
            int32_t i;
            if (rtl::TryStrToInt(text, i)) return i;
            rtl::Extended x;
            if (!rtl::TryStrToFloat(text, x)) CastError(v.vt, "Integer");
            return RoundToInt(static_cast<double>(x), v.vt);
        }
        case VT_DISPATCH:
        case VT_UNKNOWN: return IntOf(DefaultValue(v, "Integer"));
        default: CastError(v.vt, "Integer");
    }
}

bool BoolOf(const VARIANT& raw) {
    VARIANT v = Deref(raw);
    switch (v.vt) {
        case VT_EMPTY: return false;
        case VT_BOOL: return v.boolVal != 0;
        case VT_I4: return v.lVal != 0;
        case VT_R8: return v.dblVal != 0;
        case VT_DATE: return v.date != 0;
        case VT_BSTR: {
            std::string text = rtl::Trim(BstrToAnsi(v.bstrVal));
            if (rtl::SameText(text, "True")) return true;
            if (rtl::SameText(text, "False")) return false;
            rtl::Extended x;
            if (!rtl::TryStrToFloat(text, x)) CastError(v.vt, "Boolean");
            return x != 0;
        }
        case VT_DISPATCH:
        case VT_UNKNOWN: return BoolOf(DefaultValue(v, "Boolean"));
        default: CastError(v.vt, "Boolean");
    }
}

// Builds the converted value of ChangeType into out (owning).
void Convert(const VARIANT& src, VARTYPE vt, Variant& out) {
    VARIANT v = Deref(src);
    switch (vt) {
        case VT_EMPTY: out = Variant(); return;
        case VT_BSTR:
            out = v.vt == VT_BSTR ? Variant(BstrView(v.bstrVal)) : Variant(TextOf(v));
            return;
        case VT_I4: out = Variant(IntOf(v)); return;
        case VT_R8: out = Variant(DoubleOf(v, "Double")); return;
        case VT_DATE: {
            if (v.vt == VT_BSTR) CastError(v.vt, "Date");
            out = Variant::Date(DoubleOf(v, "Date"));
            return;
        }
        case VT_BOOL: out = Variant(BoolOf(v)); return;
        case VT_DISPATCH: {
            if (v.vt == VT_DISPATCH) { out = Variant(v.pdispVal); return; }
            if (v.vt == VT_UNKNOWN && v.punkVal) {
                ComPtr<IDispatch> d;
                if (Succeeded(v.punkVal->QueryInterface(IDispatch::Iid, d.OutVoid()))) {
                    out = Variant(d.Get());
                    return;
                }
            }
            CastError(v.vt, "Dispatch");
        }
        case VT_UNKNOWN: {
            if (v.vt == VT_UNKNOWN) { out = Variant(v.punkVal); return; }
            if (v.vt == VT_DISPATCH) { out = Variant(static_cast<IUnknown*>(v.pdispVal)); return; }
            CastError(v.vt, "Unknown");
        }
        default:
            throw EVariantError("Invalid variant type", DISP_E_BADVARTYPE);
    }
}

}  // namespace

void VariantInit(VARIANT* v) {
    std::memset(v, 0, sizeof *v);
    v->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* v) {
    if (!v) return E_INVALIDARG;
    if (!IsKnown(v->vt)) return DISP_E_BADVARTYPE;
    switch (v->vt) {
        case VT_BSTR: SysFreeString(v->bstrVal); break;
        case VT_DISPATCH:
        case VT_UNKNOWN:
            if (v->punkVal) v->punkVal->Release();
            break;
        default: break;
    }
    VariantInit(v);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* src) {
    if (!dest || !src) return E_INVALIDARG;
    if (dest == src) return S_OK;
    if (!IsKnown(src->vt)) return DISP_E_BADVARTYPE;
    VARIANT copy = *src;
    if (copy.vt == VT_BSTR && copy.bstrVal) {
        try {
            copy.bstrVal = SysAllocStringLen(src->bstrVal, SysStringLen(src->bstrVal));
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
    } else if ((copy.vt == VT_DISPATCH || copy.vt == VT_UNKNOWN) && copy.punkVal) {
        copy.punkVal->AddRef();
    }
    HRESULT hr = VariantClear(dest);
    if (Failed(hr)) {
        VariantClear(&copy);
        return hr;
    }
    *dest = copy;
    return S_OK;
}

HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* src) {
    if (!dest || !src) return E_INVALIDARG;
    if (!IsKnown(src->vt)) return DISP_E_BADVARTYPE;
    VARIANT view = Deref(*src);
    if (!IsKnownBase(view.vt)) return DISP_E_BADVARTYPE;
    if (dest == src) {
        VARIANT tmp;
        VariantInit(&tmp);
        HRESULT hr = VariantCopy(&tmp, &view);
        if (Failed(hr)) return hr;
        *dest = tmp;  // a by-reference VARIANT owns nothing: no clear needed
        return S_OK;
    }
    return VariantCopy(dest, &view);
}

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, uint16_t, VARTYPE vt) {
    if (!dest || !src) return E_INVALIDARG;
    if (!IsKnown(src->vt)) return DISP_E_BADVARTYPE;
    try {
        Variant out;
        Convert(*src, vt, out);
        if (dest == src && (dest->vt & VT_BYREF)) VariantInit(dest);
        HRESULT hr = VariantClear(dest);
        if (Failed(hr)) return hr;
        *dest = out.Detach();
        return S_OK;
    } catch (const EVariantError& e) {
        return e.Code();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return DISP_E_TYPEMISMATCH;
    }
}

const char* VarTypeName(VARTYPE vt) {
    switch (vt & VT_TYPEMASK) {
        case VT_EMPTY: return "Empty";
        case VT_NULL: return "Null";
        case VT_I4: return "Integer";
        case VT_R8: return "Double";
        case VT_DATE: return "Date";
        case VT_BSTR: return "OleStr";
        case VT_DISPATCH: return "Dispatch";
        case VT_ERROR: return "Error";
        case VT_BOOL: return "Boolean";
        case VT_VARIANT: return "Variant";
        case VT_UNKNOWN: return "Unknown";
        default: return "Unknown type";
    }
}

std::u16string VariantToWide(const VARIANT& v) {
    VARIANT view = Deref(v);
    if (view.vt == VT_BSTR) return std::u16string(BstrView(view.bstrVal));
    return rtl::AnsiToWide(TextOf(view));
}
std::string VariantToText(const VARIANT& v) { return TextOf(v); }
int32_t VariantToInt(const VARIANT& v) { return IntOf(v); }
double VariantToDouble(const VARIANT& v) { return DoubleOf(v, "Double"); }
bool VariantToBool(const VARIANT& v) { return BoolOf(v); }

// --- Variant -------------------------------------------------------------

Variant::Variant(bool b) {
    VariantInit(this);
    vt = VT_BOOL;
    boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
}

Variant::Variant(int32_t i) {
    VariantInit(this);
    vt = VT_I4;
    lVal = i;
}

Variant::Variant(double d) {
    VariantInit(this);
    vt = VT_R8;
    dblVal = d;
}

Variant::Variant(std::string_view ansi) {
    VariantInit(this);
    bstrVal = Bstr::FromAnsi(ansi).Detach();
    vt = VT_BSTR;
}

Variant::Variant(std::u16string_view wide) {
    VariantInit(this);
    bstrVal = Bstr(wide).Detach();
    vt = VT_BSTR;
}

Variant::Variant(IDispatch* d) {
    VariantInit(this);
    vt = VT_DISPATCH;
    pdispVal = d;
    if (d) d->AddRef();
}

Variant::Variant(IUnknown* u) {
    VariantInit(this);
    vt = VT_UNKNOWN;
    punkVal = u;
    if (u) u->AddRef();
}

Variant::Variant(const Variant& o) : Variant(static_cast<const VARIANT&>(o)) {}

Variant::Variant(const VARIANT& v) {
    VariantInit(this);
    HRESULT hr = VariantCopy(this, &v);
    if (hr == E_OUTOFMEMORY) throw std::bad_alloc();
    if (Failed(hr)) throw EVariantError("Invalid variant type", hr);
}

Variant::Variant(Variant&& o) noexcept {
    *static_cast<VARIANT*>(this) = o;
    VariantInit(&o);
}

Variant& Variant::operator=(Variant o) noexcept {
    VARIANT tmp = *this;
    *static_cast<VARIANT*>(this) = o;
    *static_cast<VARIANT*>(&o) = tmp;
    return *this;
}

Variant Variant::Null() {
    Variant v;
    v.vt = VT_NULL;
    return v;
}

Variant Variant::Date(DATE d) {
    Variant v;
    v.vt = VT_DATE;
    v.date = d;
    return v;
}

Variant Variant::Error(HRESULT code) {
    Variant v;
    v.vt = VT_ERROR;
    v.scode = code;
    return v;
}

Variant Variant::Adopt(VARIANT& v) noexcept {
    Variant r;
    *static_cast<VARIANT*>(&r) = v;
    VariantInit(&v);
    return r;
}

Variant Variant::RefTo(VARIANT* target) {
    Variant r;
    r.vt = VT_BYREF | VT_VARIANT;
    r.pvarVal = target;
    return r;
}

VARTYPE Variant::Type() const { return Deref(*this).vt; }

bool Variant::IsMissing() const {
    VARIANT v = Deref(*this);
    return v.vt == VT_ERROR && v.scode == DISP_E_PARAMNOTFOUND;
}

std::u16string Variant::ToWide() const { return VariantToWide(*this); }
std::string Variant::ToText() const { return TextOf(*this); }
int32_t Variant::ToInt() const { return IntOf(*this); }
double Variant::ToDouble() const { return DoubleOf(*this, "Double"); }
bool Variant::ToBool() const { return BoolOf(*this); }

ComPtr<IDispatch> Variant::ToDispatch() const {
    VARIANT v = Deref(*this);
    if (v.vt == VT_EMPTY || v.vt == VT_NULL) return {};
    if (v.vt == VT_DISPATCH) return ComPtr<IDispatch>(v.pdispVal);
    if (v.vt == VT_UNKNOWN) {
        if (!v.punkVal) return {};
        ComPtr<IDispatch> d;
        if (Succeeded(v.punkVal->QueryInterface(IDispatch::Iid, d.OutVoid()))) return d;
    }
    CastError(v.vt, "Dispatch");
}

VARIANT Variant::Detach() noexcept {
    VARIANT r = *this;
    VariantInit(this);
    return r;
}

VARIANT* Variant::Out() {
    VariantClear(this);
    return this;
}

}  // namespace zrv::com
