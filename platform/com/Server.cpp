#include "platform/com/Server.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/com/ErrorInfo.h"
#include "platform/com/Registry.h"
#include "platform/rtl/Text.h"

namespace zrv::com {

namespace {

std::string ClassKey(const ServerClass& c) {
    return std::string(ClassesRoot) + "\\CLSID\\" + GuidToString(c.Clsid);
}

std::string ProgIdKey(const ServerClass& c) {
    return std::string(ClassesRoot) + "\\" + c.ProgId;
}

void WriteClasses(std::span<const ServerClass> classes, std::string_view path, RegistryTree& t) {
    for (const ServerClass& c : classes) {
        std::string key = ClassKey(c);
        t.DeleteKey(key);
        t.SetValue(key, "", c.Description);
        t.SetValue(key + "\\InprocServer32", "", path);
        t.SetValue(key + "\\InprocServer32", "ThreadingModel", ThreadingModelName(c.Threading));
        t.SetValue(key + "\\ProgID", "", c.ProgId);
        t.DeleteKey(ProgIdKey(c));
        t.SetValue(ProgIdKey(c), "", c.Description);
        t.SetValue(ProgIdKey(c) + "\\CLSID", "", GuidToString(c.Clsid));
    }
}

bool RemoveClasses(std::span<const ServerClass> classes, RegistryTree& t) {
    bool changed = false;
    for (const ServerClass& c : classes) {
        changed |= t.DeleteKey(ClassKey(c));
        changed |= t.DeleteKey(ProgIdKey(c));
    }
    return changed;
}

}  // namespace

const char* ThreadingModelName(ThreadingModel m) {
    switch (m) {
        case ThreadingModel::Apartment: return "Apartment";
        case ThreadingModel::Free: return "Free";
        case ThreadingModel::Both: return "Both";
    }
    return "Apartment";
}

HRESULT ServerGetClassObject(std::span<const ServerClass> classes, const CLSID& clsid,
                             const IID& iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    for (const ServerClass& c : classes) {
        if (c.Clsid == clsid) {
            return GuardCall(u"", [&] {
                auto factory = MakeObject<ClassFactory>(c.Create, rtl::AnsiToWide(c.ProgId));
                return factory->QueryInterface(iid, out);
            });
        }
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT ServerRegisterPath(std::span<const ServerClass> classes, std::string_view libraryPath) {
    return GuardCall(u"Registry", [&]() -> HRESULT {
        auto write = [&](RegistryTree& t) {
            WriteClasses(classes, libraryPath, t);
            return true;
        };
        auto remove = [&](RegistryTree& t) { return RemoveClasses(classes, t); };
        // One registration per class: the current user's hive is read first,
        // so an older entry there would hide the new one.
        if (RegEdit(Hive::LocalMachine, write)) {
            RegEdit(Hive::CurrentUser, remove);
            ClearErrorInfo();
            return S_OK;
        }
        if (RegEdit(Hive::CurrentUser, write)) {
            ClearErrorInfo();
            return S_OK;
        }
        return SELFREG_E_CLASS;
    });
}

HRESULT ServerRegister(std::span<const ServerClass> classes) {
    return ServerRegisterPath(classes, ThisModulePath());
}

HRESULT ServerUnregister(std::span<const ServerClass> classes) {
    return GuardCall(u"Registry", [&]() -> HRESULT {
        bool ok = true;
        for (Hive hive : {Hive::CurrentUser, Hive::LocalMachine}) {
            bool present = false;
            for (const ServerClass& c : classes)
                present |= RegKeyExists(hive, ClassKey(c)) || RegKeyExists(hive, ProgIdKey(c));
            if (present && !RegEdit(hive, [&](RegistryTree& t) { return RemoveClasses(classes, t); }))
                ok = false;
        }
        return ok ? S_OK : SELFREG_E_CLASS;
    });
}

std::string ThisModulePath() {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&ThisModulePath), &info) && info.dli_fname &&
        info.dli_fname[0]) {
        char resolved[PATH_MAX];
        if (::realpath(info.dli_fname, resolved)) return resolved;
    }
    char exe[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) return std::string(exe, static_cast<size_t>(n));
    return {};
}

}  // namespace zrv::com
