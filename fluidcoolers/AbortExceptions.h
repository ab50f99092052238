// The four ways a fluid-cooler work step gives up, from the narrowest to the
// widest. Each carries only a message; who catches which is the selection
// loop's business:
//   EAbortCircuit    the circuiting in hand fails; the next one is tried
//   EAbortModel      the model in hand fails; no further circuiting of it
//   EAbortRange      the range in hand is given up (nothing here raises it)
//   EAbortSelection  the whole search ends, with success
#pragma once

#include "platform/rtl/Exceptions.h"

namespace zrv {

ZRV_DECLARE_EXCEPTION(EAbortCircuit, rtl::Exception);
ZRV_DECLARE_EXCEPTION(EAbortModel, rtl::Exception);
ZRV_DECLARE_EXCEPTION(EAbortRange, rtl::Exception);
ZRV_DECLARE_EXCEPTION(EAbortSelection, rtl::Exception);

}  // namespace zrv
