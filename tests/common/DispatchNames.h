// The late-binding calls a host makes on the library's objects, by the
// short names the tests use: DispCall, DispGet, DispPut and Variant.
#pragma once

#include "platform/com/DispatchClient.h"

namespace zrv::test {

using com::DispCall;
using com::DispGet;
using com::DispPut;
using com::Variant;

}  // namespace zrv::test
