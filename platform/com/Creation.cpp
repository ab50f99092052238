#include "platform/com/Creation.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <map>
#include <mutex>

#include "platform/com/ClassFactory.h"
#include "platform/com/Registry.h"
#include "platform/com/Server.h"
#include "platform/rtl/Text.h"

namespace zrv::com {

namespace {

std::mutex librariesMutex;                    // guards libraries
std::map<std::string, void*> libraries;       // loaded server libraries by path

// Reads a value from the classes root, current user first.
bool ReadClassesValue(const std::string& key, std::string& value) {
    std::string full = std::string(ClassesRoot) + "\\" + key;
    return RegReadString(Hive::CurrentUser, full, "", value) ||
           RegReadString(Hive::LocalMachine, full, "", value);
}

// The export `name` of the library at path, loading it once per process.
HRESULT FindExport(std::string_view libraryPath, const char* name, void*& function) {
    function = nullptr;
    std::string path(libraryPath);
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved)) path = resolved;
    void* handle = nullptr;
    {
        std::lock_guard<std::mutex> hold(librariesMutex);
        auto it = libraries.find(path);
        if (it != libraries.end()) {
            handle = it->second;
        } else {
            handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!handle) {
                const char* why = ::dlerror();
                SetErrorText(u"", rtl::AnsiToWide("Cannot load \"" + path + "\": " +
                                                  (why ? why : "unknown error")));
                return CO_E_DLLNOTFOUND;
            }
            libraries.emplace(path, handle);
        }
    }
    function = ::dlsym(handle, name);
    if (!function) {
        SetErrorText(u"", rtl::AnsiToWide("\"" + path + "\" has no export " + name));
        return CO_E_ERRORINDLL;
    }
    return S_OK;
}

HRESULT CallLibraryFunction(std::string_view libraryPath, const char* name) {
    return GuardCall(u"", [&]() -> HRESULT {
        void* f = nullptr;
        HRESULT hr = FindExport(libraryPath, name, f);
        if (Failed(hr)) return hr;
        return reinterpret_cast<DllRegisterServerFunc>(f)();
    });
}

}  // namespace

HRESULT CLSIDFromProgID(std::string_view progId, CLSID& clsid) {
    return GuardCall(u"", [&]() -> HRESULT {
        std::string text;
        if (progId.empty() || progId.find('\\') != std::string_view::npos ||
            !ReadClassesValue(std::string(progId) + "\\CLSID", text) || !TryParseGuid(text, clsid))
            return CO_E_CLASSSTRING;
        return S_OK;
    });
}

HRESULT GetRegisteredServerPath(const CLSID& clsid, std::string& path) {
    return GuardCall(u"", [&]() -> HRESULT {
        std::string value;
        if (!ReadClassesValue("CLSID\\" + GuidToString(clsid) + "\\InprocServer32", value) ||
            value.empty())
            return REGDB_E_CLASSNOTREG;
        path = value;
        return S_OK;
    });
}

bool IsClassRegistered(const CLSID& clsid) {
    std::string path;
    return GetRegisteredServerPath(clsid, path) == S_OK;
}

HRESULT GetClassObjectFromLibrary(std::string_view libraryPath, const CLSID& clsid,
                                  const IID& iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    return GuardCall(u"", [&]() -> HRESULT {
        void* f = nullptr;
        HRESULT hr = FindExport(libraryPath, "DllGetClassObject", f);
        if (Failed(hr)) return hr;
        return reinterpret_cast<DllGetClassObjectFunc>(f)(clsid, iid, out);
    });
}

HRESULT CreateInstanceFromLibrary(std::string_view libraryPath, const CLSID& clsid,
                                  const IID& iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    ComPtr<IClassFactory> factory;
    HRESULT hr = GetClassObjectFromLibrary(libraryPath, clsid, IClassFactory::Iid, factory.OutVoid());
    if (Failed(hr)) return hr;
    return factory->CreateInstance(nullptr, iid, out);
}

HRESULT CoGetClassObject(const CLSID& clsid, const IID& iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    std::string path;
    HRESULT hr = GetRegisteredServerPath(clsid, path);
    if (Failed(hr)) return hr;
    return GetClassObjectFromLibrary(path, clsid, iid, out);
}

HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, const IID& iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    ComPtr<IClassFactory> factory;
    HRESULT hr = CoGetClassObject(clsid, IClassFactory::Iid, factory.OutVoid());
    if (Failed(hr)) return hr;
    return factory->CreateInstance(nullptr, iid, out);
}

HRESULT RegisterServerLibrary(std::string_view libraryPath) {
    return CallLibraryFunction(libraryPath, "DllRegisterServer");
}

HRESULT UnregisterServerLibrary(std::string_view libraryPath) {
    return CallLibraryFunction(libraryPath, "DllUnregisterServer");
}

}  // namespace zrv::com
