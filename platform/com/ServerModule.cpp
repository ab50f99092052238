#include "platform/com/ServerModule.h"

#include <atomic>

namespace zrv::com {

namespace {
std::atomic<int32_t> objects{0};  // live objects of this module
std::atomic<int32_t> locks{0};    // LockServer(true) not yet undone
}  // namespace

void ServerModule::ObjectCreated() { objects.fetch_add(1); }
void ServerModule::ObjectDestroyed() { objects.fetch_sub(1); }
void ServerModule::Lock() { locks.fetch_add(1); }
void ServerModule::Unlock() { locks.fetch_sub(1); }
int32_t ServerModule::ObjectCount() { return objects.load(); }
int32_t ServerModule::LockCount() { return locks.load(); }

HRESULT ServerModule::CanUnloadNow() {
    return objects.load() == 0 && locks.load() <= 0 ? S_OK : S_FALSE;
}

}  // namespace zrv::com
