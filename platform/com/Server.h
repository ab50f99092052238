// The in-process server side: a library lists its creatable classes once
// and implements its four exports (with C linkage, the only symbols it
// exports) by the functions here:
//
//   extern "C" ZRV_COM_EXPORT HRESULT DllGetClassObject(const CLSID& c, const IID& i, void** o)
//       { return ServerGetClassObject(kClasses, c, i, o); }
//   extern "C" ZRV_COM_EXPORT HRESULT DllCanUnloadNow() { return ServerModule::CanUnloadNow(); }
//   extern "C" ZRV_COM_EXPORT HRESULT DllRegisterServer() { return ServerRegister(kClasses); }
//   extern "C" ZRV_COM_EXPORT HRESULT DllUnregisterServer() { return ServerUnregister(kClasses); }
//
// Registration writes, under the classes root "Software\Classes" of a hive
// (local machine when it can be written, else current user):
//   CLSID\{clsid}                  default value: description
//   CLSID\{clsid}\InprocServer32   default value: library path;
//                                  "ThreadingModel": "Apartment", "Free", "Both"
//   CLSID\{clsid}\ProgID           default value: program identifier
//   <ProgID>                       default value: description
//   <ProgID>\CLSID                 default value: "{clsid}"
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/com/ClassFactory.h"
#include "platform/com/Guid.h"
#include "platform/com/HResult.h"
#include "platform/com/ServerModule.h"

#define ZRV_COM_EXPORT __attribute__((visibility("default")))

namespace zrv::com {

// The key under which every hive keeps its class registrations.
inline constexpr std::string_view ClassesRoot = "Software\\Classes";

enum class ThreadingModel { Apartment, Free, Both };
const char* ThreadingModelName(ThreadingModel m);  // "Apartment", "Free", "Both"

struct ServerClass {
    CLSID Clsid;
    const char* ProgId;       // "Library.Class"
    const char* Description;  // "Class Object"
    ThreadingModel Threading;
    ObjectCreator Create;     // makes one object
};

// The exports' signatures, as a host calls them.
using DllGetClassObjectFunc = HRESULT (*)(const CLSID&, const IID&, void**);
using DllCanUnloadNowFunc = HRESULT (*)();
using DllRegisterServerFunc = HRESULT (*)();
using DllUnregisterServerFunc = HRESULT (*)();

// A class factory for clsid when the list holds it, asked for iid (usually
// IClassFactory); CLASS_E_CLASSNOTAVAILABLE otherwise.
HRESULT ServerGetClassObject(std::span<const ServerClass> classes, const CLSID& clsid,
                             const IID& iid, void** out);
// Registers every class with the path of the module this code is linked
// into (ThisModulePath). SELFREG_E_CLASS when no hive can be written (the
// thread's error info says why).
HRESULT ServerRegister(std::span<const ServerClass> classes);
// As ServerRegister, with an explicit library path.
HRESULT ServerRegisterPath(std::span<const ServerClass> classes, std::string_view libraryPath);
// Removes the classes' keys from both hives (S_OK also when they were not
// registered). SELFREG_E_CLASS when a hive that holds them cannot be written.
HRESULT ServerUnregister(std::span<const ServerClass> classes);

// Absolute path of the shared library (or program) that contains this copy
// of the COM support code.
std::string ThisModulePath();

}  // namespace zrv::com
