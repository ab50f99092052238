#include "platform/com/ClassFactory.h"

#include "platform/com/ErrorInfo.h"

namespace zrv::com {

HRESULT ClassFactory::CreateInstance(IUnknown* outer, const IID& iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return GuardCall(source_, [&]() -> HRESULT {
        ComPtr<IUnknown> object = create_();
        if (!object) return E_OUTOFMEMORY;
        return object->QueryInterface(iid, out);
    });
}

HRESULT ClassFactory::LockServer(int32_t lock) {
    if (lock)
        ServerModule::Lock();
    else
        ServerModule::Unlock();
    return S_OK;
}

}  // namespace zrv::com
