// Every selector creates the web utility objects by class identifier, so a
// test program of the product selectors compiles this file in: it registers
// the build's web utility library into a registry of its own before the
// first test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/com/Creation.h"

namespace {

class WebUtilRegistry : public ::testing::Environment {
public:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("zrv_selectors_registry_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        setenv("ZRV_REGISTRY_DIR", dir_.c_str(), 1);
        ASSERT_EQ(zrv::com::RegisterServerLibrary(std::string(ZRV_BINARY_DIR) + "/lib/libZRVWebUtil.so"), 0);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::filesystem::path dir_;  // the private registry
};

[[maybe_unused]] ::testing::Environment* const kRegistry =
    ::testing::AddGlobalTestEnvironment(new WebUtilRegistry);

}  // namespace
