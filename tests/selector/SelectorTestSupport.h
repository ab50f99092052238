// What the selector tests share: a fixture that gives each test its own
// registry (with the web utility library of this build registered), its
// own temporary folder (log files, the dump document) and a scratch folder,
// and puts back the current folder and environment afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zrv::test {

class SelectorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The scratch folder of the test (ends in '/').
    const std::string& Scratch() const { return scratch_; }
    // Writes a file below the scratch folder (folders made as needed) and
    // returns its path.
    std::string WriteFile(const std::string& relative, const std::string& content);
    // An empty registry: nothing registered, not even the web utility library.
    void UseEmptyRegistry();
    // The options of the registry key, in one hive (true: current user).
    void WriteRegistryOption(bool currentUser, const std::string& name, const std::string& value);

    // The lines of a log file, each without the time stamp, i.e. the text
    // after the first TAB ("(1)\t" prefix removed); the user line included.
    static std::vector<std::string> LogMessages(const std::string& file);

private:
    std::string scratch_;   // this test's folder
    std::string savedCwd_;  // the current folder before the test
};

}  // namespace zrv::test
