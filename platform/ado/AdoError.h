// Failures of the database layer: a connection that cannot open, a
// statement that does not compile or fails (the message is the database's
// own), misuse of a record set (the messages of the original platform).
#pragma once

#include "platform/rtl/Exceptions.h"

namespace zrv::ado {

class EAdoError : public rtl::Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EAdoError"; }
};

}  // namespace zrv::ado
