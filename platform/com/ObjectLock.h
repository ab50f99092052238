// The lock that serialises calls to one ProductSelector and to the objects
// it hands out (results document, record sets, error object), as the
// original's apartment model did: a second thread waits rather than
// corrupts. It is recursive, because a member may call another member of an
// object under the same lock. Objects share it through ObjectLockPtr, so it
// lives as long as the last object that uses it.
#pragma once

#include <memory>
#include <mutex>

#include "platform/com/ErrorInfo.h"

namespace zrv::com {

class ObjectLock {
public:
    void lock() { mutex_.lock(); }
    void unlock() { mutex_.unlock(); }
    bool try_lock() { return mutex_.try_lock(); }

private:
    std::recursive_mutex mutex_;  // the lock itself
};

using ObjectLockPtr = std::shared_ptr<ObjectLock>;

inline ObjectLockPtr MakeObjectLock() { return std::make_shared<ObjectLock>(); }

// GuardCall with the lock held for the length of the body (a null lock is
// allowed: no locking).
template <class Body>
HRESULT GuardLockedCall(ObjectLock* lock, std::u16string_view source, Body&& body) noexcept {
    if (!lock) return GuardCall(source, std::forward<Body>(body));
    std::lock_guard<ObjectLock> hold(*lock);
    return GuardCall(source, std::forward<Body>(body));
}

}  // namespace zrv::com
