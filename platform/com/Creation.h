// The host side: creating objects of in-process servers.
//
// By class id: the registry's "Software\Classes\CLSID\{clsid}\InprocServer32"
// default value (current user hive first, then local machine) names the
// library; it is loaded once per process (never unloaded), its
// DllGetClassObject gives the class factory, and the factory makes the
// object. A missing registration gives REGDB_E_CLASSNOTREG; a library that
// cannot be loaded CO_E_DLLNOTFOUND and one without the export
// CO_E_ERRORINDLL (the thread's error info then carries the loader's text).
// By program id: "<ProgID>\CLSID" gives the class id (CO_E_CLASSSTRING when
// the program id is not registered).
#pragma once

#include <string>
#include <string_view>

#include "platform/com/ErrorInfo.h"
#include "platform/com/Guid.h"
#include "platform/com/HResult.h"
#include "platform/com/Unknown.h"

namespace zrv::com {

HRESULT CLSIDFromProgID(std::string_view progId, CLSID& clsid);
// The registered library of a class; REGDB_E_CLASSNOTREG when none.
HRESULT GetRegisteredServerPath(const CLSID& clsid, std::string& path);
bool IsClassRegistered(const CLSID& clsid);

HRESULT CoGetClassObject(const CLSID& clsid, const IID& iid, void** out);
// outer must be null (no aggregation).
HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, const IID& iid, void** out);

// The same without the registry: the library is named by its path.
HRESULT GetClassObjectFromLibrary(std::string_view libraryPath, const CLSID& clsid,
                                  const IID& iid, void** out);
HRESULT CreateInstanceFromLibrary(std::string_view libraryPath, const CLSID& clsid,
                                  const IID& iid, void** out);

// Registers a server library into the current registry (ZRV_REGISTRY_DIR
// and friends) by calling its DllRegisterServer; unregisters by its
// DllUnregisterServer. A host that runs on a fresh build calls this for
// each library it needs when the class is not registered yet.
HRESULT RegisterServerLibrary(std::string_view libraryPath);
HRESULT UnregisterServerLibrary(std::string_view libraryPath);

// Typed creation for C++ callers: raises through RaiseComError on failure
// (for an unregistered class EOleSysError "Class not registered").
template <class T>
ComPtr<T> CreateObject(const CLSID& clsid) {
    ComPtr<T> p;
    OleCheck(CoCreateInstance(clsid, nullptr, T::Iid, p.OutVoid()));
    return p;
}
template <class T>
ComPtr<T> CreateObjectFromLibrary(std::string_view libraryPath, const CLSID& clsid) {
    ComPtr<T> p;
    OleCheck(CreateInstanceFromLibrary(libraryPath, clsid, T::Iid, p.OutVoid()));
    return p;
}

}  // namespace zrv::com
