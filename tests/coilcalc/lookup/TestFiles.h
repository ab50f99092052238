// A private temporary folder per test, and the sample catalogue's data
// folders.
#pragma once

#include <string>

#include "tests/support/core/TempFolder.h"

namespace zrv::test {

// The private temporary folder of a test.
using TempFolder = testing::TempFolder;

// The sample catalogue's sources and the build's laid-out data folder.
inline std::string SourceData(const std::string& name) {
    return std::string(ZRV_SOURCE_DIR) + "/data/Data/" + name;
}
inline std::string BuiltData(const std::string& name) {
    return std::string(ZRV_BINARY_DIR) + "/lib/Data/" + name;
}

}  // namespace zrv::test
