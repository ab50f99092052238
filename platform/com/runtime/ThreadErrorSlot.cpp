#include "platform/com/runtime/ThreadErrorSlot.h"

namespace {

// Holds the thread's error object and releases it when the thread ends.
struct Slot {
    zrv::com::IUnknown* info = nullptr;  // one reference owned
    ~Slot() {
        if (info) info->Release();
    }
};

thread_local Slot slot;

}  // namespace

void ZrvComSetThreadError(zrv::com::IUnknown* info) {
    if (info) info->AddRef();
    zrv::com::IUnknown* old = slot.info;
    slot.info = info;
    if (old) old->Release();
}

zrv::com::IUnknown* ZrvComTakeThreadError() {
    zrv::com::IUnknown* info = slot.info;
    slot.info = nullptr;
    return info;
}
