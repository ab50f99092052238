// Bookkeeping of one server module (the library or program that this copy
// of the COM support code is linked into): live objects and LockServer
// locks, which decide DllCanUnloadNow. Thread-safe.
#pragma once

#include <cstdint>

#include "platform/com/HResult.h"

namespace zrv::com {

class ServerModule {
public:
    static void ObjectCreated();
    static void ObjectDestroyed();
    // IClassFactory::LockServer(true / false).
    static void Lock();
    static void Unlock();
    static int32_t ObjectCount();
    static int32_t LockCount();
    // S_OK when no object lives and no lock is held, else S_FALSE.
    static HRESULT CanUnloadNow();
};

}  // namespace zrv::com
