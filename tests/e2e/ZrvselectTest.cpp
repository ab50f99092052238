// The command-line host end to end: a fresh registry, the library of this
// build, and the printed results.
#include <gtest/gtest.h>

#include <regex>

#include "EndToEndSupport.h"
#include "TestDatabase.h"
#include "platform/com/Registry.h"
#include "platform/rtl/NumberText.h"

namespace zrv::test {
namespace {

using Row = std::vector<std::pair<std::string, std::string>>;

// Runs the command-line program with lists of arguments and checks its exit status, its standard
// output and its standard error. RowsOf turns printed XML into rows, Attr picks one attribute of a
// row, and Lines cuts plain output into lines. The program works through its arguments in order,
// so one run can select, print, change a setting and print again. What has to last from one run to
// the next goes through a cache file or a database table under a SessionID. Status 0 means
// success, 1 that a call returned False, and 2 wrong usage or a failure that stops the run.
std::string Attr(const Row& row, const std::string& name) {
    for (const auto& [n, v] : row)
        if (n == name) return v;
    // A missing attribute gives a text that no test expects, so the failed comparison names it.
    return "(missing " + name + ")";
}

// A closing newline does not produce an extra empty line: "a\nb\n" gives "a" and "b". Empty lines
// in between are kept, and an empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline runs to the end of the text; start then passes the end and
        // the loop stops.
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

using ZrvselectTest = EndToEndTest;

TEST_F(ZrvselectTest, PrintsTheParametersOfABaseSelectorOnAFreshRegistry) {
    RunResult r = Run({"--type", "pump", "-p", "LogLevel=1", "--get-param", "AsText"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Buckets of HashOf: DATAPATH 56, SELECTORTYPE 69, LOGLEVEL 92, then
    // PRODUCTTYPE and LOGFILENAME both 117 in the order they were added.
    const std::regex expected("DATAPATH=" + kLibDir + "Data/;SELECTORTYPE=pump;LOGLEVEL=1;"
                              "PRODUCTTYPE=pump;LOGFILENAME=" + TempFolder() +
                              "ZRVProductSelector_pump_[0-9A-F]{4,}_[0-9A-F]{4,}\\.log\n");
    // The match covers the whole output, including the final newline, so an extra or missing
    // parameter fails. The two hexadecimal groups in the log file's name are checked only for
    // their form.
    EXPECT_TRUE(std::regex_match(r.out, expected)) << r.out;
    // Both libraries were registered on the way.
    std::string path;
    // The machine-wide key is tried first and the user's key only if that fails; path holds the
    // value from the read that succeeded.
    EXPECT_TRUE(com::RegReadString(com::Hive::LocalMachine,
                                   "Software\\Classes\\CLSID\\{A2F99790-B71D-4B9B-B766-"
                                   "5587F4D13A88}\\InprocServer32", "", path) ||
                com::RegReadString(com::Hive::CurrentUser,
                                   "Software\\Classes\\CLSID\\{A2F99790-B71D-4B9B-B766-"
                                   "5587F4D13A88}\\InprocServer32", "", path));
    EXPECT_EQ(path, kSelectorLibrary);
}

TEST_F(ZrvselectTest, DummySelectionWithLimitsTenZeroAndFiveHundred) {
    struct Case {
        const char* limit;
        size_t rows;
    };
    // Limit 0 means no rows, not an absent limit, and 500 gives 100 because the dummy type has no
    // more rows than that to offer.
    for (const Case& c : {Case{"10", 10}, Case{"0", 0}, Case{"500", 100}}) {
        SCOPED_TRACE(c.limit);
        RunResult r = Run({"--type", "dummy", "-p", std::string("Limit=") + c.limit, "--select",
                           "--results"});
        ASSERT_EQ(r.status, 0) << r.err;
        auto rows = RowsOf(r.out);
        ASSERT_EQ(rows.size(), c.rows);
        // The ids count from row1 without gaps, while the index counts from 0.
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(Attr(rows[i], "id"), "row" + std::to_string(i + 1));
    }
}

TEST_F(ZrvselectTest, RequirementsFilterByColourAndHeight) {
    // One run makes two selections. The empty Colour= takes back the first requirement, so that
    // the second selection is narrowed by height alone.
    RunResult r = Run({"--type", "dummy", "-p", "Limit=100", "-r", "Colour=White", "--select",
                       "--results", "-r", "Colour=", "-r", "Height=1000", "--select", "--results"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The search starts at 1 to pass over the XML declaration that opens the first document; the
    // next one found marks the start of the second.
    const size_t second = r.out.find("<?xml", 1);
    ASSERT_NE(second, std::string::npos);
    auto white = RowsOf(r.out.substr(0, second));
    auto tall = RowsOf(r.out.substr(second));
    // 100 models, each white with 1 chance in 6: none at all is (5/6)^100.
    EXPECT_FALSE(white.empty());
    for (const Row& row : white) EXPECT_EQ(Attr(row, "colour"), "White");
    for (const Row& row : tall) {
        // A height requirement is a range and not an exact match: 1000 accepts 900 to 1100, both
        // ends included.
        const int height = rtl::StrToInt(Attr(row, "height"));
        EXPECT_GE(height, 900);
        EXPECT_LE(height, 1100);
    }
    // With 201 of 2000 heights passing, about 10 of the 100 rows are expected, so a full 100 would
    // mean that the filter was not applied. No lower bound is checked, because the heights vary.
    EXPECT_LT(tall.size(), 100u);  // 201 heights in 2000 pass
}

TEST_F(ZrvselectTest, ResultsAsTextAsPagedRecordsetAndInAnUnknownFormat) {
    // The results of one selection are printed three times, with the format changed in between.
    // TEXT/XML in capitals shows that the case of the format name does not matter.
    RunResult r = Run({"--type", "dummy", "-p", "Limit=25", "-p", "ResultsFormat=TEXT/XML",
                       "--select", "--results", "-p", "ResultsFormat=Recordset", "--results",
                       "-p", "ResultsFormat=csv", "--results"});
    ASSERT_EQ(r.status, 0) << r.err;
    // This label is the first text of the record set's output, so it divides the XML before it
    // from the plain lines after it.
    const size_t records = r.out.find("RecordCount: ");
    ASSERT_NE(records, std::string::npos);
    auto rows = RowsOf(r.out.substr(0, records));
    ASSERT_EQ(rows.size(), 25u);

    auto lines = Lines(r.out.substr(records));
    // The sum is 32 lines. Page 1 stands at index 3 with its rows at 4 to 13, page 2 at 14 with
    // rows at 15 to 24, and page 3 at 25 with the last five rows at 26 to 30, which leaves index
    // 31 for the message.
    ASSERT_EQ(lines.size(), 3u + 3 + 25 + 1);  // count, size, names; 3 pages; rows; message
    EXPECT_EQ(lines[0], "RecordCount: 25");
    EXPECT_EQ(lines[1], "PageSize: 10");
    EXPECT_EQ(lines[2],
              "id\trange\tmodel\tcapacity\theight\twidth\tlength\tcolour\tprice\tavailability");
    EXPECT_EQ(lines[3], "Page 1");
    EXPECT_EQ(lines[14], "Page 2");
    EXPECT_EQ(lines[25], "Page 3");
    // The last row of the record set is the text's last row.
    EXPECT_TRUE(lines[30].starts_with("row25\t" + Attr(rows[24], "range") + "\t" +
                                      Attr(rows[24], "model") + "\t"))
        << lines[30];
    EXPECT_EQ(lines[31], "Requested results format (csv) was not recognized.");
}

TEST_F(ZrvselectTest, RangeListOfTheSampleCatalogue) {
    // The information request fills the results by itself, so no --select is needed before
    // --results.
    RunResult r = Run({"--type", "dummy", "--info", "RangeList", "--results"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto rows = RowsOf(r.out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Attr(rows[0], "data"), "ARCTIC");
    EXPECT_EQ(Attr(rows[1], "data"), "BOREAL");
    EXPECT_EQ(Attr(rows[2], "data"), "CIRRUS");
}

TEST_F(ZrvselectTest, BaseSelectorSelectReturnsFalseWithError1000) {
    // An action that returns False does not end the run: the two after --select are still carried
    // out, and the failure shows in the exit status 1.
    RunResult r = Run({"--type", "pump", "--select", "--info", "nothing", "--get-req", "AsText"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "--select returned False\n"
              "Error 1000 (TProductSelector.Select): Abstract Error\n"
              // GetInfo records nothing: the error object keeps the last error.
              "--info returned False\n"
              "Error 1000 (TProductSelector.Select): Abstract Error\n");
    // Errors go to the other stream, so standard output holds just the requirements. This one is
    // present although the run set none.
    EXPECT_EQ(r.out, "RANGESTATUSFILTER=+Current\n");
}

TEST_F(ZrvselectTest, BadUsageFailedCallsAndMissingActions) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--select"}, "zrvselect: --type TEXT is required"},
        {{"--type", "dummy"}, "zrvselect: no action given"},
        {{"--type", "dummy", "-p", "Limit", "--select"}, "zrvselect: -p needs NAME=VALUE"},
        {{"--type", "dummy", "--bogus"}, "zrvselect: unknown option '--bogus'"},
        {{"--type", "dummy", "--lib", "/no/such/lib.so", "--select"},
         "zrvselect: library not found: /no/such/lib.so"},
        // No selector: the property call fails with the library's message.
        {{"--type", "dummy,../x", "--get-param", "x"},
         "zrvselect: You must set the ProductType property"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        RunResult r = Run(c.args);
        // Wrong usage and a failed property call both end with 2, which sets them apart from the 1
        // of an action that returned False.
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(ZrvselectTest, ResultsSurviveBetweenRunsInTheFileCacheAndTheTable) {
    const std::vector<std::string> file = {"-p", "SessionID=s1", "-p", "CachePath=" + Scratch(),
                                           "-p", "ResultsFormat=text/xml"};
    // The first list is taken by value, so the shared argument lists are never changed. The second
    // list follows the first, and that order counts because the program reads its arguments from
    // left to right.
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The inner call puts the session's settings before --select and --sort, so the cache is known
    // by the time the actions run.
    RunResult first = Run(with({"--type", "dummy", "-p", "Limit=6"}, with(file, {"--select",
                                                                                "--sort", "price,d"})));
    ASSERT_EQ(first.status, 0) << first.err;
    // This run makes no selection and gives no limit, so its six rows can come only from what the
    // first run saved. They are printed before --delete removes them.
    RunResult second = Run(with({"--type", "dummy"}, with(file, {"--results", "--delete"})));
    ASSERT_EQ(second.status, 0) << second.err;
    auto rows = RowsOf(second.out);
    ASSERT_EQ(rows.size(), 6u);
    // Neighbours are compared from the second row on, and equal prices are allowed.
    for (size_t i = 1; i < rows.size(); ++i)  // sorted by price, descending
        EXPECT_GE(rtl::StrToInt(Attr(rows[i - 1], "price")), rtl::StrToInt(Attr(rows[i], "price")));
    RunResult third = Run(with({"--type", "dummy"}, with(file, {"--results"})));
    EXPECT_EQ(third.out.find("<row"), std::string::npos) << third.out;  // deleted

    // The same session idea with a database file in place of the cache folder. The test does not
    // create the file; the first run that names it does.
    const std::vector<std::string> table = {"--db", Scratch() + "cache.db", "-p", "SessionID=t1",
                                            "-p", "ResultsFormat=text/xml"};
    ASSERT_EQ(Run(with({"--type", "dummy", "-p", "Limit=4"}, with(table, {"--select"}))).status, 0);
    RunResult later = Run(with({"--type", "dummy"}, with(table, {"--results"})));
    ASSERT_EQ(later.status, 0) << later.err;
    EXPECT_EQ(RowsOf(later.out).size(), 4u);
}

TEST_F(ZrvselectTest, FilterWithARowIdAndReloadFromAFile) {
    // The run names the stylesheet as one.xsl without a folder, so it has to lie in the folder the
    // program is started in.
    WriteFile("cwd/one.xsl",
              "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
              "<xsl:param name=\"rowid\"/><xsl:template match=\"/\"><selection><results>"
              "<xsl:copy-of select=\"//results/row[@id=$rowid]\"/></results></selection>"
              "</xsl:template></xsl:stylesheet>");
    RunResult filtered = Run({"--type", "dummy", "-p", "Limit=3", "-p", "ResultsFormat=text/xml",
                              "--select", "--filter", "one.xsl", "--rowid", "row2", "--results"});
    ASSERT_EQ(filtered.status, 0) << filtered.err;
    auto rows = RowsOf(filtered.out);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Attr(rows[0], "id"), "row2");

    // The limit is stored in the file as an attribute of parameters, to show that a reload brings
    // back the settings as well as the rows.
    WriteFile("cwd/back.xml",
              "<selection><parameters limit=\"7\"/><results><row id=\"row1\" model=\"X1\"/>"
              "</results></selection>");
    RunResult reloaded = Run({"--type", "dummy", "-p", "ResultsFormat=text/xml", "--reload",
                              "back.xml", "--results", "--get-param", "Limit"});
    ASSERT_EQ(reloaded.status, 0) << reloaded.err;
    // No -p gives a limit in this run, so the 7 printed last must come from the reloaded file.
    EXPECT_TRUE(reloaded.out.ends_with("\n7\n")) << reloaded.out;
    // Cutting at the last "7\n" removes the printed parameter and leaves only the XML for RowsOf.
    EXPECT_EQ(Attr(RowsOf(reloaded.out.substr(0, reloaded.out.rfind("7\n")))[0], "model"), "X1");

    RunResult missing = Run({"--type", "dummy", "--reload", "none.xml"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("file not found"), std::string::npos) << missing.err;
}

// The table cache between runs of the program, through --db with a file
// name and with a server's connection string.
class ZrvselectDatabaseTest : public EndToEndTest, public ::testing::WithParamInterface<ado::Backend> {
protected:
    // The base comes first because the database is given the scratch folder, and the check for a
    // server comes before anything is created on it.
    void SetUp() override {
        EndToEndTest::SetUp();
        ZRV_SKIP_WITHOUT_SERVER(GetParam());
        db_ = std::make_unique<TestDatabase>(GetParam(), Scratch());
    }
    void TearDown() override {
        // The database goes before the base class tears down the folder it was given. After a
        // skipped set-up the pointer is empty and the reset does nothing.
        db_.reset();
        EndToEndTest::TearDown();
    }
    std::unique_ptr<TestDatabase> db_;
};

// Every TEST_P of the class runs once for each backend, with the backend's name in the test's
// name.
INSTANTIATE_TEST_SUITE_P(Backends, ZrvselectDatabaseTest, kBothBackends, BackendName);

TEST_P(ZrvselectDatabaseTest, ASelectionCachedByOneRunIsReadSortedAndDeletedByAnother) {
    const std::vector<std::string> table = {"--type", "dummy", "--db", db_->ConnectionString(),
                                            "-p", "SessionID=farm1", "-p", "ResultsFormat=text/xml"};
    // The shared arguments are put in front, so the connection and the session are set before the
    // actions of each run.
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), table.begin(), table.end());
        return more;
    };
    RunResult first = Run(with({"-p", "Limit=6", "--select"}));
    ASSERT_EQ(first.status, 0) << first.err;
    // Standard error must be empty too, so even a message that leaves the status at 0 fails the
    // test.
    EXPECT_EQ(first.err, "");

    // Sorting works on the rows read from the table; this run selects nothing itself.
    RunResult second = Run(with({"--sort", "price,d", "--results"}));
    ASSERT_EQ(second.status, 0) << second.err;
    auto rows = RowsOf(second.out);
    ASSERT_EQ(rows.size(), 6u);
    for (size_t i = 1; i < rows.size(); ++i)  // sorted by price, descending
        EXPECT_GE(rtl::StrToInt(Attr(rows[i - 1], "price")), rtl::StrToInt(Attr(rows[i], "price")));

    // A third run sees the sorted rows, then deletes them.
    RunResult third = Run(with({"--results", "--delete"}));
    ASSERT_EQ(third.status, 0) << third.err;
    // The third run does not sort, so equal output proves that the second run saved its sorted
    // rows to the table.
    EXPECT_EQ(third.out, second.out);
    RunResult fourth = Run(with({"--results"}));
    EXPECT_EQ(fourth.out.find("<row"), std::string::npos) << fourth.out;

    auto connection = db_->Open();
    // The statement reports how many rows it removed. A result of 0 means that --delete had
    // already emptied the table.
    EXPECT_EQ(connection->Execute("DELETE FROM ResultsCache"), 0);  // no row left behind
}

TEST_F(ZrvselectTest, DatabaseThatCannotBeOpenedStopsTheRun) {
    // A host that starts with a slash is taken as the folder of a local socket. This folder does
    // not exist, so the connection fails the same way whether or not a server is running.
    RunResult r = Run({"--type", "dummy", "--db", "postgresql://postgres@/postgres?host=" + Scratch() + "none",
                       "--select"});
    EXPECT_EQ(r.status, 2);
    // Finding the text at position 0 is a test for how the message begins; the rest, which
    // includes the path, is left open.
    EXPECT_EQ(r.err.rfind("zrvselect: Cannot connect to the PostgreSQL server: connection to server on socket", 0), 0u)
        << r.err;
}

}  // namespace
}  // namespace zrv::test
