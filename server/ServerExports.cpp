// The four exports of libZRVProductSelector.so, with C linkage: the class
// factory of ProductSelector (multiple instances, apartment threading
// model), unloading, registration and unregistration. PseudoRecordset and
// PseudoError have no factory: only the server makes them.
#include "platform/com/Server.h"
#include "selector/TProductSelector.h"
#include "selector/TypeLibrary.h"
#include "server/SelectorFactory.h"

namespace {

zrv::com::ComPtr<zrv::com::IUnknown> CreateProductSelector() {
    auto object = zrv::com::MakeObject<zrv::TProductSelector>(&zrv::CreateSelector);
    return zrv::com::ComPtr<zrv::com::IUnknown>(object);
}

const zrv::com::ServerClass kClasses[] = {
    {zrv::CLSID_ProductSelector, zrv::kProductSelectorProgId, zrv::kProductSelectorHelp,
     zrv::com::ThreadingModel::Apartment, &CreateProductSelector},
};

}  // namespace

using zrv::com::CLSID;
using zrv::com::HRESULT;
using zrv::com::IID;

extern "C" ZRV_COM_EXPORT HRESULT DllGetClassObject(const CLSID& clsid, const IID& iid,
                                                    void** out) {
    return zrv::com::ServerGetClassObject(kClasses, clsid, iid, out);
}

extern "C" ZRV_COM_EXPORT HRESULT DllCanUnloadNow() {
    return zrv::com::ServerModule::CanUnloadNow();
}

extern "C" ZRV_COM_EXPORT HRESULT DllRegisterServer() {
    return zrv::com::ServerRegister(kClasses);
}

extern "C" ZRV_COM_EXPORT HRESULT DllUnregisterServer() {
    return zrv::com::ServerUnregister(kClasses);
}
