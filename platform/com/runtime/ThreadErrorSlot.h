// The per-thread error slot shared by every module of a process. It lives
// in its own small shared library (libZRVComRuntime.so) because each server
// library links the COM support code statically: a slot inside that code
// would be one per module, and a host could never read what a server left.
// Only ErrorInfo.cpp calls these.
#pragma once

#include "platform/com/Unknown.h"

#define ZRV_COM_RUNTIME_API extern "C" __attribute__((visibility("default")))

// Stores `info` (a reference is added; null allowed) as the calling
// thread's error object and releases the previous one.
ZRV_COM_RUNTIME_API void ZrvComSetThreadError(zrv::com::IUnknown* info);
// Takes the calling thread's error object (its reference passes to the
// caller; null when none) and empties the slot.
ZRV_COM_RUNTIME_API zrv::com::IUnknown* ZrvComTakeThreadError();
