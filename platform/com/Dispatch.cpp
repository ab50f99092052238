#include "platform/com/Dispatch.h"

#include <cstring>

namespace zrv::com {

void InitExcepInfo(EXCEPINFO& e) { std::memset(&e, 0, sizeof e); }

void ClearExcepInfo(EXCEPINFO& e) {
    SysFreeString(e.bstrSource);
    SysFreeString(e.bstrDescription);
    SysFreeString(e.bstrHelpFile);
    InitExcepInfo(e);
}

}  // namespace zrv::com
