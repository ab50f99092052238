// The three classes of the web utility library, as its class factories
// make them. Each returns a new object with one reference.
#pragma once

#include "platform/com/Unknown.h"

namespace zrv::webutil {

com::ComPtr<com::IUnknown> CreateWebTranslator();
com::ComPtr<com::IUnknown> CreatePriceCalculator();
com::ComPtr<com::IUnknown> CreateAvailabilityChecker();

}  // namespace zrv::webutil
