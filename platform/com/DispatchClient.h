// Late-bound calls for hosts and tests: by member name, arguments in the
// order written, raising on failure. A failed call raises EOleException
// with the callee's description and source (from EXCEPINFO or the thread's
// error info), or EOleSysError with HResultMessage of the code; an unknown
// name raises EOleSysError "Unknown name." with DISP_E_UNKNOWNNAME.
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"

namespace zrv::com {

// The dispid of a member; DISP_E_UNKNOWNNAME when the object has none.
HRESULT DispGetId(IDispatch* object, std::u16string_view name, DISPID& id);

// Invoke with the given flags; for a put the last argument is the value.
Variant DispInvoke(IDispatch* object, std::u16string_view name, uint16_t flags,
                   std::initializer_list<Variant> args);

// obj.Name(args...) as a method.
inline Variant DispCall(IDispatch* object, std::u16string_view name,
                        std::initializer_list<Variant> args = {}) {
    return DispInvoke(object, name, DISPATCH_METHOD, args);
}
// value := obj.Name(index...) as a property.
inline Variant DispGet(IDispatch* object, std::u16string_view name,
                       std::initializer_list<Variant> index = {}) {
    return DispInvoke(object, name, DISPATCH_PROPERTYGET, index);
}
// obj.Name(index...) := value; the last argument is the value.
inline void DispPut(IDispatch* object, std::u16string_view name,
                    std::initializer_list<Variant> indexAndValue) {
    DispInvoke(object, name, DISPATCH_PROPERTYPUT, indexAndValue);
}
// Set obj.Name(index...) := object value (DISPATCH_PROPERTYPUTREF).
inline void DispPutRef(IDispatch* object, std::u16string_view name,
                       std::initializer_list<Variant> indexAndValue) {
    DispInvoke(object, name, DISPATCH_PROPERTYPUTREF, indexAndValue);
}

}  // namespace zrv::com
