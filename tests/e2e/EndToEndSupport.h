// What the end-to-end tests share: a fixture with its own registry,
// temporary folder and scratch folder; a runner for the zrvselect program;
// and the check every run's output passes (no NaN or infinity, every XML
// document in it well formed).
#pragma once

#include <gtest/gtest.h>

#include "platform/xml/XmlDocument.h"

#include <memory>
#include <string>
#include <vector>

namespace zrv::test {

// The built libraries and program.
inline const std::string kLibDir = ZRV_BINARY_DIR "/lib/";
inline const std::string kSelectorLibrary = kLibDir + "libZRVProductSelector.so";
inline const std::string kWebUtilLibrary = kLibDir + "libZRVWebUtil.so";
inline const std::string kProgram = ZRV_BINARY_DIR "/bin/zrvselect";

struct RunResult {
    int status = -1;     // exit status
    std::string out;     // standard output
    std::string err;     // standard error
};

class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::string& Scratch() const { return scratch_; }
    const std::string& TempFolder() const { return temp_; }
    std::string WriteFile(const std::string& relative, const std::string& content);
    // Registers the web utility library of this build into the test's registry.
    void RegisterWebUtility();

    // Runs zrvselect with the arguments (the test's registry and temporary
    // folder in its environment, the scratch folder as current folder) and
    // checks its output with CheckOutput.
    RunResult Run(const std::vector<std::string>& args);
    // Runs zrvselect with `args`, each requirement as "-r", then "--select
    // --results"; expects it to succeed and gives its results document.
    std::shared_ptr<xml::XmlDocument> SelectResults(std::vector<std::string> args,
                                                    const std::vector<std::string>& requirements);

private:
    std::string scratch_;   // this test's folder
    std::string temp_;      // its temporary folder (log files)
    std::string savedCwd_;  // the current folder before the test
};

// Fails the test when the text holds "nan" or "inf"/"infinity" as a word
// (any case) or an XML document (from "<?xml" to the next one) that does
// not parse.
void CheckOutput(const std::string& text);

// The row elements of an XML text (fails the test when it does not parse).
std::vector<std::vector<std::pair<std::string, std::string>>> RowsOf(const std::string& xml);

}  // namespace zrv::test
