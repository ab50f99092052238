#include "platform/com/DispatchTable.h"

#include <mutex>
#include <stdexcept>

#include "platform/rtl/Text.h"

namespace zrv::com {

namespace {

// An argument that cannot serve the handler: the call fails with code and
// argErr = position, without DISP_E_EXCEPTION.
class ArgumentFailure : public EVariantError {
public:
    ArgumentFailure(std::string message, HRESULT code, uint32_t position)
        : EVariantError(std::move(message), code), Position(position) {}
    uint32_t Position;  // index in rgvarg
};

char16_t FoldAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? c - (u'a' - u'A') : c; }

bool SameName(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    return true;
}

}  // namespace

// --- DispatchArg -------------------------------------------------------

bool DispatchArg::IsMissing() const {
    return !value_ || Variant::RefTo(const_cast<VARIANT*>(value_)).IsMissing();
}

Variant DispatchArg::Value() const {
    if (IsMissing()) Fail(DISP_E_PARAMNOTFOUND, HResultMessage(DISP_E_PARAMNOTFOUND));
    Variant v;
    HRESULT hr = VariantCopyInd(&v, value_);
    if (hr == E_OUTOFMEMORY) throw std::bad_alloc();
    if (Failed(hr)) Fail(hr, HResultMessage(hr));
    return v;
}

VARTYPE DispatchArg::Type() const {
    if (!value_) return VT_ERROR;
    return Variant::RefTo(const_cast<VARIANT*>(value_)).Type();
}

const VARIANT& DispatchArg::Raw() const {
    if (!value_) Fail(DISP_E_PARAMNOTFOUND, HResultMessage(DISP_E_PARAMNOTFOUND));
    return *value_;
}

void DispatchArg::Fail(HRESULT code, const std::string& message) const {
    throw ArgumentFailure(message, code, position_);
}

#define ZRV_ARG_CONVERT(expr)                                              \
    do {                                                                   \
        if (IsMissing()) Fail(DISP_E_PARAMNOTFOUND, HResultMessage(DISP_E_PARAMNOTFOUND)); \
        try {                                                              \
            return expr;                                                   \
        } catch (const ArgumentFailure&) {                                 \
            throw;                                                         \
        } catch (const EVariantError& e) {                                 \
            Fail(e.Code(), e.Message());                                   \
        }                                                                  \
    } while (0)

std::u16string DispatchArg::Wide() const { ZRV_ARG_CONVERT(VariantToWide(*value_)); }
std::string DispatchArg::Text() const { ZRV_ARG_CONVERT(VariantToText(*value_)); }
int32_t DispatchArg::Int() const { ZRV_ARG_CONVERT(VariantToInt(*value_)); }
double DispatchArg::Real() const { ZRV_ARG_CONVERT(VariantToDouble(*value_)); }
bool DispatchArg::Bool() const { ZRV_ARG_CONVERT(VariantToBool(*value_)); }
ComPtr<IDispatch> DispatchArg::Dispatch() const {
    ZRV_ARG_CONVERT(Variant::RefTo(const_cast<VARIANT*>(value_)).ToDispatch());
}

#undef ZRV_ARG_CONVERT

std::string DispatchArg::TextOr(std::string_view def) const {
    return IsMissing() ? std::string(def) : Text();
}
std::u16string DispatchArg::WideOr(std::u16string_view def) const {
    return IsMissing() ? std::u16string(def) : Wide();
}
int32_t DispatchArg::IntOr(int32_t def) const { return IsMissing() ? def : Int(); }

// --- DispatchCall ------------------------------------------------------

DispatchCall::DispatchCall(const DISPPARAMS& params, uint16_t flags, bool isPut, Variant& result)
    : params_(params),
      flags_(flags),
      count_(params.cArgs - (isPut ? 1 : 0)),
      isPut_(isPut),
      result_(result) {}

DispatchArg DispatchCall::Arg(unsigned i) const {
    if (i >= count_) return DispatchArg(nullptr, 0);
    uint32_t position = params_.cArgs - 1 - i;
    return DispatchArg(&params_.rgvarg[position], position);
}

DispatchArg DispatchCall::Value() const {
    if (!isPut_) return DispatchArg(nullptr, 0);
    return DispatchArg(&params_.rgvarg[0], 0);
}

// --- DispatchTableBase -------------------------------------------------

void DispatchTableBase::AddMember(MemberKind kind, std::u16string_view name, DISPID id,
                                  Arity arity, RawHandler handler) {
    if (name.empty() || arity.Min > arity.Max) throw std::logic_error("bad dispatch member");
    for (const Member& m : members_) {
        if (m.Id == id && m.Kind == kind) throw std::logic_error("dispatch member added twice");
        if (m.Id != id && SameName(m.Name, name))
            throw std::logic_error("dispatch member name with two dispids");
        if (m.Id == id && !SameName(m.Name, name))
            throw std::logic_error("dispatch dispid with two names");
    }
    members_.push_back(Member{kind, std::u16string(name), id, arity, std::move(handler)});
}

DISPID DispatchTableBase::Find(std::u16string_view name) const {
    for (const Member& m : members_)
        if (SameName(m.Name, name)) return m.Id;
    return DISPID_UNKNOWN;
}

HRESULT DispatchTableBase::GetIDsOfNames(const char16_t* const* names, uint32_t count,
                                         DISPID* ids) const {
    if (count == 0) return S_OK;
    if (!names || !ids) return E_POINTER;
    for (uint32_t i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    if (!names[0]) return DISP_E_UNKNOWNNAME;
    ids[0] = Find(names[0]);
    return ids[0] == DISPID_UNKNOWN || count > 1 ? DISP_E_UNKNOWNNAME : S_OK;
}

const DispatchTableBase::Member* DispatchTableBase::Select(DISPID id, uint16_t flags) const {
    const Member* byKind[4] = {nullptr, nullptr, nullptr, nullptr};
    for (const Member& m : members_)
        if (m.Id == id) byKind[static_cast<int>(m.Kind)] = &m;
    const Member* method = byKind[int(MemberKind::Method)];
    const Member* get = byKind[int(MemberKind::PropertyGet)];
    const Member* put = byKind[int(MemberKind::PropertyPut)];
    const Member* putRef = byKind[int(MemberKind::PropertyPutRef)];
    if (flags & DISPATCH_PROPERTYPUTREF) return putRef ? putRef : put;
    if (flags & DISPATCH_PROPERTYPUT) return put ? put : putRef;
    if ((flags & DISPATCH_METHOD) && method) return method;
    if ((flags & DISPATCH_PROPERTYGET) && get) return get;
    return nullptr;
}

HRESULT DispatchTableBase::Invoke(void* self, ObjectLock* lock, DISPID id, uint16_t flags,
                                  DISPPARAMS* params, VARIANT* result, EXCEPINFO* excepInfo,
                                  uint32_t* argErr) const {
    if (result) VariantInit(result);
    const Member* m = Select(id, flags);
    if (!m) return DISP_E_MEMBERNOTFOUND;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    const DISPPARAMS& p = params ? *params : none;
    if ((p.cArgs && !p.rgvarg) || (p.cNamedArgs && !p.rgdispidNamedArgs) || p.cNamedArgs > p.cArgs)
        return E_INVALIDARG;
    bool isPut = m->Kind == MemberKind::PropertyPut || m->Kind == MemberKind::PropertyPutRef;
    if (isPut) {
        if (p.cArgs == 0) return DISP_E_PARAMNOTFOUND;
        if (p.cNamedArgs > 1 || (p.cNamedArgs == 1 && p.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT))
            return DISP_E_NONAMEDARGS;
    } else if (p.cNamedArgs) {
        return DISP_E_NONAMEDARGS;
    }
    unsigned count = p.cArgs - (isPut ? 1 : 0);
    if (count < m->Args.Min || count > m->Args.Max) return DISP_E_BADPARAMCOUNT;

    try {
        // Taken inside the try, so even a failure to lock stays on this side
        // of the boundary.
        std::unique_lock<ObjectLock> hold;
        if (lock) hold = std::unique_lock<ObjectLock>(*lock);
        ClearErrorInfo();
        Variant value;
        DispatchCall call(p, flags, isPut, value);
        m->Handler(self, call);
        if (result) *result = value.Detach();
        return S_OK;
    } catch (const ArgumentFailure& f) {
        if (argErr) *argErr = f.Position;
        try {
            SetErrorText(source_, rtl::AnsiToWide(f.Message()));
        } catch (...) {
        }
        return f.Code();
    } catch (...) {
        ErrorText text;
        HRESULT code = DescribeCurrentException(source_, text);
        try {
            SetErrorText(text.Source, text.Description);
            if (excepInfo) {
                InitExcepInfo(*excepInfo);
                excepInfo->bstrSource = Bstr(text.Source).Detach();
                excepInfo->bstrDescription = Bstr(text.Description).Detach();
                excepInfo->scode = code;
            }
        } catch (...) {
        }
        return DISP_E_EXCEPTION;
    }
}

}  // namespace zrv::com
