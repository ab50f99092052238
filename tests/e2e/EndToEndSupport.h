// What the end-to-end tests share: a fixture with its own registry,
// temporary folder and scratch folder; a runner for the zrvselect program;
// the check every run's output passes (no NaN or infinity, every XML
// document in it well formed); and the rows of a results document by
// attribute name, their numeric fields checked.
#pragma once

#include <gtest/gtest.h>

#include "platform/xml/XmlDocument.h"
#include "tests/common/PrivateEnvironment.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace zrv::test {

// The built libraries and program.
inline const std::string kLibDir = ZRV_BINARY_DIR "/lib/";
inline const std::string kSelectorLibrary = kLibDir + "libZRVProductSelector.so";
inline const std::string kWebUtilLibrary = kLibDir + "libZRVWebUtil.so";
inline const std::string kProgram = ZRV_BINARY_DIR "/bin/zrvselect";

// The attributes of a result row by name.
using Attributes = std::map<std::string, std::string>;

// Whether a numeric field of a row may be empty.
enum class EmptyNumbers { Refused, Allowed };

struct RunResult {
    int status = -1;     // exit status
    std::string out;     // standard output
    std::string err;     // standard error
};

// A test's private environment, with a folder "cwd" in its scratch folder
// for the program to run in.
class EndToEndTest : public PrivateEnvironmentTest {
protected:
    void SetUp() override;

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
    // The rows of a selection of `type` ("--type") with the parameters
    // ("-p" each) and requirements, in document order; the schema has more
    // than `numericFields` numeric fields, and each of them holds a finite
    // number in every row (or, where `empty` allows it, nothing).
    std::vector<Attributes> SelectRows(const std::string& type, const std::vector<std::string>& requirements,
                                       const std::vector<std::string>& parameters = {},
                                       EmptyNumbers empty = EmptyNumbers::Refused, size_t numericFields = 0);
};

// Fails the test when the text holds "nan" or "inf"/"infinity" as a word
// (any case) or an XML document (from "<?xml" to the next one) that does
// not parse.
void CheckOutput(const std::string& text);

// The attributes of each result row of a document, in document order.
std::vector<Attributes> RowAttributes(xml::XmlDocument& doc);

// The names of the fields that a results document's schema calls numbers.
std::set<std::string> NumericFields(xml::XmlDocument& doc);

// Fails the test for each of the `numeric` attributes of a row that does
// not hold a finite number (an empty one passes where `empty` allows it).
void ExpectFiniteNumbers(const Attributes& row, const std::set<std::string>& numeric, EmptyNumbers empty);

// The number of an attribute that holds one.
double Number(const Attributes& row, const std::string& name);

// The rows are numbered 1, 2, ... in document order ("rank") and their
// ranking scores ("rankscore") never fall from one row to the next.
void ExpectRankedInOrder(const std::vector<Attributes>& rows);

// The row elements of an XML text (fails the test when it does not parse).
std::vector<std::vector<std::pair<std::string, std::string>>> RowsOf(const std::string& xml);

}  // namespace zrv::test
