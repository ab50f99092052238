/*
 * Sets up the private environment with its registered library, writes registry options, and reads
 * log files back without their time stamps.
 */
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
    MakeEnvironment("zrv_selector_test_");
    // A fatal assertion ends only the function it is in, so a failed setup must be caught here
    // before anything is registered.
    if (HasFatalFailure()) return;
    ASSERT_EQ(com::RegisterServerLibrary(ZRV_BINARY_DIR "/lib/libZRVWebUtil.so"), com::S_OK);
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
        // Binary mode keeps the carriage return of a CRLF ending.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t tab = line.find('\t');
        // "(1)\tText" becomes "Text"; later tabs stay.
        messages.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
    }
    return messages;
}

}  // namespace zrv::test
