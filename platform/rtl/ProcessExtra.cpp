// Process facts that the selectors log.
#include "platform/rtl/Process.h"

namespace zrv::rtl {

// No Windows locale exists here; English (United States) is the locale
// whose decimal separator, a point, the process starts with.
uint32_t DefaultLocaleId() { return 1033; }

}  // namespace zrv::rtl
