// A test's own environment for the library and its hosts: a scratch folder
// "/tmp/<prefix>XXXXXX/" holding a private registry "registry" (named by
// ZRV_REGISTRY_DIR) and a temporary folder "tmp/" (TMPDIR), no
// ZRV_WEBUTIL_DATA; the scratch folder goes and the current folder comes
// back after the test. And the reading of a file the test looks into.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zrv::test {

// The bytes of a file, "" when it cannot be read.
inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PrivateEnvironmentTest : public ::testing::Test {
protected:
    // Makes the scratch folder with its registry and temporary folder, and
    // points the environment at them.
    void MakeEnvironment(const std::string& prefix) {
        std::string pattern = "/tmp/" + prefix + "XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scratch_ = pattern + "/";
        std::filesystem::create_directories(scratch_ + "registry");
        std::filesystem::create_directories(TempFolder());
        setenv("ZRV_REGISTRY_DIR", (scratch_ + "registry").c_str(), 1);
        setenv("TMPDIR", TempFolder().c_str(), 1);
        unsetenv("ZRV_WEBUTIL_DATA");
        savedCwd_ = std::filesystem::current_path().string();
    }
    void TearDown() override {
        if (scratch_.empty()) return;
        std::filesystem::current_path(savedCwd_);
        std::error_code ignored;
        std::filesystem::remove_all(scratch_, ignored);
    }

    // The scratch folder of the test (ends in '/').
    const std::string& Scratch() const { return scratch_; }
    // Its temporary folder (log files, the dump document; ends in '/').
    std::string TempFolder() const { return scratch_ + "tmp/"; }
    // Writes a file below the scratch folder (folders made as needed) and
    // returns its path.
    std::string WriteFile(const std::string& relative, const std::string& content) {
        const std::string path = scratch_ + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    // An empty registry: nothing registered.
    void UseEmptyRegistry() {
        std::filesystem::remove_all(scratch_ + "registry");
        std::filesystem::create_directories(scratch_ + "registry");
    }

private:
    std::string scratch_;   // this test's folder
    std::string savedCwd_;  // the current folder before the test
};

}  // namespace zrv::test
