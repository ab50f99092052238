/*
 * Runs the command-line program through the shell in the test's scratch folder, reads back what it
 * wrote, and turns its results XML into rows that tests can compare. Selections go through Run, so
 * their output has passed CheckOutput before a document is parsed or a row is read. Checks in
 * functions that return a value use EXPECT, which records a failure and carries on, so a caller
 * can still receive an empty or partial result after one.
 */
#include "EndToEndSupport.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/com/Creation.h"
#include "platform/rtl/NumberText.h"
#include "platform/xml/XmlDocument.h"

namespace zrv::test {

namespace fs = std::filesystem;

namespace {

// Wraps an argument in single quotes so that the shell passes it on unchanged, as one word even
// with spaces ("Air On") or when empty. A quote inside closes the string, adds an escaped quote
// and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

}  // namespace

void EndToEndTest::SetUp() {
    MakeEnvironment("zrv_e2e_test_");
    // A fatal failure in a called function ends only that function, so it has to be tested for
    // here before the scratch folder is used.
    if (HasFatalFailure()) return;
    fs::create_directories(Scratch() + "cwd");
}

void EndToEndTest::RegisterWebUtility() {
    ASSERT_EQ(com::RegisterServerLibrary(kWebUtilLibrary), com::S_OK);
}

std::shared_ptr<xml::XmlDocument> EndToEndTest::SelectResults(std::vector<std::string> args,
                                                              const std::vector<std::string>& requirements) {
    // The requirements go in ahead of "--select". Standard output as a whole must then parse as
    // one document.
    for (const std::string& r : requirements) args.insert(args.end(), {"-r", r});
    args.insert(args.end(), {"--select", "--results"});
    const RunResult r = Run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    auto doc = xml::XmlDocument::Create();
    EXPECT_TRUE(doc->LoadXmlUtf8(r.out)) << r.out;
    return doc;
}

std::vector<Attributes> EndToEndTest::SelectRows(const std::string& type,
                                                 const std::vector<std::string>& requirements,
                                                 const std::vector<std::string>& parameters,
                                                 EmptyNumbers empty, size_t numericFields) {
    std::vector<std::string> args{"--type", type};
    for (const std::string& p : parameters) args.insert(args.end(), {"-p", p});
    auto doc = SelectResults(args, requirements);
    const std::set<std::string> numeric = NumericFields(*doc);
    // The comparison is strict: even the default of 0 demands one numeric field, so the loop below
    // cannot pass merely because the schema named none.
    EXPECT_GT(numeric.size(), numericFields);
    std::vector<Attributes> rows = RowAttributes(*doc);
    for (const Attributes& a : rows) ExpectFiniteNumbers(a, numeric, empty);
    return rows;
}

RunResult EndToEndTest::Run(const std::vector<std::string>& args) {
    // With "&&" the program runs only if the folder change worked; otherwise the shell's status is
    // not zero.
    std::string command = "cd " + Quote(Scratch() + "cwd") + " && " + Quote(kProgram);
    for (const std::string& a : args) command += " " + Quote(a);
    command += " >" + Quote(Scratch() + "out.txt") + " 2>" + Quote(Scratch() + "err.txt");
    RunResult result;
    const int raw = std::system(command.c_str());
    // std::system gives a wait status, not an exit code, so it has to be decoded. A shell that did
    // not exit normally, or could not be started, gives -1.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = ReadFileBytes(Scratch() + "out.txt");
    result.err = ReadFileBytes(Scratch() + "err.txt");
    CheckOutput(result.out);
    CheckOutput(result.err);
    return result;
}

// The XML document that begins at `start`: up to the end tag of its root
// element (or the end of an empty root), whatever text follows it.
static std::string DocumentAt(const std::string& text, size_t start, size_t limit) {
    const std::string chunk = text.substr(start, limit == std::string::npos ? limit : limit - start);
    static const std::regex root("^<\\?xml[^>]*\\?>\\s*<([A-Za-z_][A-Za-z0-9_.:-]*)");
    std::smatch m;
    if (!std::regex_search(chunk, m, root)) return chunk;
    const std::string close = "</" + m[1].str() + ">";
    // The last end tag is taken, so a nested element with the root's name does not cut the
    // document short.
    const size_t end = chunk.rfind(close);
    if (end != std::string::npos) return chunk.substr(0, end + close.size());
    // The search starts at the root's name. When no end is found, the whole chunk goes back and
    // the parse in CheckOutput decides.
    const size_t empty = chunk.find("/>", m.position(1));
    return empty == std::string::npos ? chunk : chunk.substr(0, empty + 2);
}

void CheckOutput(const std::string& text) {
    // The word boundaries let "information" pass while "INF" or "-inf" fails.
    static const std::regex nonFinite("\\b(nan|inf|infinity)\\b", std::regex::icase);
    EXPECT_FALSE(std::regex_search(text, nonFinite)) << text;
    size_t start = text.find("<?xml");
    while (start != std::string::npos) {
        const size_t next = text.find("<?xml", start + 1);
        const std::string document = DocumentAt(text, start, next);
        auto doc = xml::XmlDocument::Create();
        EXPECT_TRUE(doc->LoadXmlUtf8(document)) << doc->ParseError().Reason << "\n" << document;
        start = next;
    }
}

std::vector<Attributes> RowAttributes(xml::XmlDocument& doc) {
    std::vector<Attributes> rows;
    for (const xml::XmlNode& row : doc.SelectNodes("//results/row")) {
        Attributes a;
        for (const xml::XmlNode& attribute : row.Attributes()) a[attribute.Name()] = attribute.Text();
        rows.push_back(std::move(a));
    }
    return rows;
}

std::set<std::string> NumericFields(xml::XmlDocument& doc) {
    std::set<std::string> numeric;
    for (const xml::XmlNode& field : doc.SelectNodes("//schema/field"))
        if (field.GetAttribute("data-type") == "number") numeric.insert(field.GetAttribute("name"));
    return numeric;
}

void ExpectFiniteNumbers(const Attributes& row, const std::set<std::string>& numeric, EmptyNumbers empty) {
    const auto model = row.find("model");
    for (const auto& [name, value] : row) {
        if (!numeric.count(name) || (empty == EmptyNumbers::Allowed && value.empty())) continue;
        rtl::Extended x = 0;
        EXPECT_TRUE(rtl::TryStrToFloatDot(value, x) && std::isfinite(static_cast<double>(x)))
            << (model == row.end() ? std::string() : model->second) << " " << name << "=" << value;
    }
}

double Number(const Attributes& row, const std::string& name) {
    // A missing attribute makes at() throw, which ends the test as failed.
    return static_cast<double>(rtl::StrToFloatDot(row.at(name)));
}

void ExpectRankedInOrder(const std::vector<Attributes>& rows) {
    double lastScore = -1e9;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Attributes& a = rows[i];
        EXPECT_EQ(a.at("rank"), std::to_string(i + 1));
        const double score = Number(a, "rankscore");
        // Equal scores may follow each other; only a drop fails.
        EXPECT_GE(score, lastScore) << a.at("model");
        lastScore = score;
    }
}

// Unlike RowAttributes, which sorts by name, this keeps each row's attributes in the order the
// parser lists them.
std::vector<std::vector<std::pair<std::string, std::string>>> RowsOf(const std::string& xml) {
    auto doc = xml::XmlDocument::Create();
    EXPECT_TRUE(doc->LoadXmlUtf8(xml)) << xml;
    std::vector<std::vector<std::pair<std::string, std::string>>> rows;
    for (const xml::XmlNode& row : doc->SelectNodes("//results/row")) {
        std::vector<std::pair<std::string, std::string>> attributes;
        for (const xml::XmlNode& a : row.Attributes()) attributes.emplace_back(a.Name(), a.Text());
        rows.push_back(std::move(attributes));
    }
    return rows;
}

}  // namespace zrv::test
