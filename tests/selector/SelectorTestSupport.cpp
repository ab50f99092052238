#include "SelectorTestSupport.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/com/Creation.h"
#include "platform/com/Registry.h"
#include "selector/TProdSelect.h"

namespace zrv::test {

namespace fs = std::filesystem;

void SelectorTest::SetUp() {
    char pattern[] = "/tmp/zrv_selector_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    scratch_ = std::string(pattern) + "/";
    fs::create_directories(scratch_ + "registry");
    fs::create_directories(scratch_ + "tmp");
    setenv("ZRV_REGISTRY_DIR", (scratch_ + "registry").c_str(), 1);
    setenv("TMPDIR", (scratch_ + "tmp").c_str(), 1);
    unsetenv("ZRV_WEBUTIL_DATA");
    savedCwd_ = fs::current_path().string();
    ASSERT_EQ(com::RegisterServerLibrary(ZRV_BINARY_DIR "/lib/libZRVWebUtil.so"), com::S_OK);
}

void SelectorTest::TearDown() {
    fs::current_path(savedCwd_);
    std::error_code ignored;
    fs::remove_all(scratch_, ignored);
}

std::string SelectorTest::WriteFile(const std::string& relative, const std::string& content) {
    const std::string path = scratch_ + relative;
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

void SelectorTest::UseEmptyRegistry() {
    fs::remove_all(scratch_ + "registry");
    fs::create_directories(scratch_ + "registry");
}

void SelectorTest::WriteRegistryOption(bool currentUser, const std::string& name,
                                       const std::string& value) {
    ASSERT_TRUE(com::RegWriteString(
        currentUser ? com::Hive::CurrentUser : com::Hive::LocalMachine,
        std::string(kRegistryRoot) + "\\Options", name, value));
}

std::vector<std::string> SelectorTest::LogMessages(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> messages;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t tab = line.find('\t');
        messages.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
    }
    return messages;
}

}  // namespace zrv::test
