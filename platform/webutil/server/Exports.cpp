// The four exports of libZRVWebUtil.so, the only symbols it exports.
#include "WebUtilObjects.h"
#include "platform/com/Server.h"
#include "platform/webutil/WebUtilInterfaces.h"

namespace {

using zrv::com::ServerClass;
using zrv::com::ThreadingModel;

// Both class creation and registration work from this list, so a new class needs a row here to be
// reachable. The second column repeats the name that the object gives its dispatch table.
const ServerClass kClasses[] = {
    {zrv::webutil::CLSID_WebTranslator, "ZRVWebUtil.WebTranslator", "WebTranslator Object",
     ThreadingModel::Apartment, &zrv::webutil::CreateWebTranslator},
    {zrv::webutil::CLSID_PriceCalculator, "ZRVWebUtil.PriceCalculator", "PriceCalculator Object",
     ThreadingModel::Apartment, &zrv::webutil::CreatePriceCalculator},
    {zrv::webutil::CLSID_AvailabilityChecker, "ZRVWebUtil.AvailabilityChecker",
     "AvailabilityChecker Object", ThreadingModel::Apartment,
     &zrv::webutil::CreateAvailabilityChecker},
};

}  // namespace

// The exports have C linkage, which keeps their names unmangled so that they can be looked up by
// name.
extern "C" ZRV_COM_EXPORT zrv::com::HRESULT DllGetClassObject(const zrv::com::CLSID& clsid,
                                                              const zrv::com::IID& iid,
                                                              void** out) {
    return zrv::com::ServerGetClassObject(kClasses, clsid, iid, out);
}

// Takes no class list: the answer concerns the module as a whole, not one class.
extern "C" ZRV_COM_EXPORT zrv::com::HRESULT DllCanUnloadNow() {
    return zrv::com::ServerModule::CanUnloadNow();
}

extern "C" ZRV_COM_EXPORT zrv::com::HRESULT DllRegisterServer() {
    return zrv::com::ServerRegister(kClasses);
}

extern "C" ZRV_COM_EXPORT zrv::com::HRESULT DllUnregisterServer() {
    return zrv::com::ServerUnregister(kClasses);
}
