// What every DOM object of one results document shares: the owning
// ProductSelector's lock, and the one folder into which the document's
// `save` may write.
#pragma once

#include <memory>
#include <string>

#include "platform/com/ObjectLock.h"

namespace zrv {

struct TDomContext {
    com::ObjectLockPtr Lock;  // the owning ProductSelector's lock (taken by every call)
    // The folder `save` writes into, with a trailing separator: the
    // selector's cache folder when it last handed the document out. Empty:
    // saving is refused. Read and written under Lock.
    std::string SaveFolder;
};

using TDomContextPtr = std::shared_ptr<TDomContext>;

}  // namespace zrv
