// Test support for the coil calculators: a private temporary folder per
// test, tables written into it, and the sample catalogue's data folder.
#pragma once

#include <string>

#include "tests/support/core/TempFolder.h"

namespace zrv::calctest {

// The private temporary folder of a test; a label tells apart several
// folders of one test.
using Folder = testing::TempFolder;

// The sample catalogue's shared tables, with a trailing '/'.
inline std::string SampleData() { return std::string(ZRV_SOURCE_DIR) + "/data/Data/"; }

}  // namespace zrv::calctest
