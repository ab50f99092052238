// What the selector tests share: a fixture that gives each test its own
// registry (with the web utility library of this build registered), its
// own temporary folder (log files, the dump document) and a scratch folder,
// and puts back the current folder and environment afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/PrivateEnvironment.h"

namespace zrv::test {

class SelectorTest : public PrivateEnvironmentTest {
protected:
    // The private environment, with the web utility library of this build
    // registered.
    void SetUp() override;

    // The options of the registry key, in one hive (true: current user).
    void WriteRegistryOption(bool currentUser, const std::string& name, const std::string& value);

    // The lines of a log file, each without the time stamp, i.e. the text
    // after the first TAB ("(1)\t" prefix removed); the user line included.
    static std::vector<std::string> LogMessages(const std::string& file);
};

}  // namespace zrv::test
