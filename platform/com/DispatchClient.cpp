#include "platform/com/DispatchClient.h"

#include <string>
#include <vector>

#include "platform/com/ErrorInfo.h"
#include "platform/rtl/Text.h"

namespace zrv::com {

HRESULT DispGetId(IDispatch* object, std::u16string_view name, DISPID& id) {
    if (!object) return E_POINTER;
    std::u16string text(name);
    const char16_t* names[1] = {text.c_str()};
    return object->GetIDsOfNames(GUID_NULL, names, 1, 0, &id);
}

Variant DispInvoke(IDispatch* object, std::u16string_view name, uint16_t flags,
                   std::initializer_list<Variant> args) {
    if (!object) throw EOleSysError(HResultMessage(E_POINTER), E_POINTER);
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = DispGetId(object, name, id);
    if (Failed(hr)) throw EOleSysError(HResultMessage(hr), hr);

    // The caller's arguments, last first; the Variants stay their owners.
    std::vector<VARIANT> reversed(args.size());
    size_t i = args.size();
    for (const Variant& a : args) reversed[--i] = a;
    DISPID putId = DISPID_PROPERTYPUT;
    bool isPut = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
    DISPPARAMS params{reversed.data(), isPut ? &putId : nullptr,
                      static_cast<uint32_t>(reversed.size()), (isPut && args.size() > 0) ? 1u : 0u};

    Variant result;
    EXCEPINFO excep;
    InitExcepInfo(excep);
    uint32_t argErr = 0;
    hr = object->Invoke(id, GUID_NULL, 0, flags, &params, result.Out(), &excep, &argErr);
    if (hr == DISP_E_EXCEPTION) {
        if (excep.pfnDeferredFillIn) excep.pfnDeferredFillIn(&excep);
        std::string description = rtl::WideToAnsi(BstrView(excep.bstrDescription));
        std::string source = rtl::WideToAnsi(BstrView(excep.bstrSource));
        HRESULT code = Failed(excep.scode) ? excep.scode : DISP_E_EXCEPTION;
        ClearExcepInfo(excep);
        ClearErrorInfo();  // the same failure, already in hand
        if (description.empty()) description = HResultMessage(code);
        throw EOleException(description, code, source);
    }
    ClearExcepInfo(excep);
    if (Failed(hr)) RaiseComError(hr);
    return result;
}

}  // namespace zrv::com
