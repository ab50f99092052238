// The request flow: Select, GetInfo, Recalculate, GetResults, ReportError,
// the flags after each request and the log lines of a logged selection.
#include <gtest/gtest.h>

#include <regex>

#include "SelectorTestSupport.h"
#include "platform/com/DispatchClient.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Process.h"
#include "platform/rtl/Text.h"
#include "selector/TDummySelect.h"
#include "selector/TProdSelect.h"
#include "support/Utilities.h"

namespace zrv::test {
namespace {

using com::DispGet;
using com::Variant;

// A selector whose operations the test steers.
class FlowSelect : public TProdSelect {
public:
    // Failed makes DoSelection return false and Raises makes it throw, so the two ways a selection
    // can go wrong are tested apart.
    enum class Outcome { Ok, Failed, Raises };
    Outcome outcome = Outcome::Ok;
    bool finished = false;  // FinishSelection ran

    // Leaves a trace in the requirements, which a test reads back after Select to see that it
    // survived.
    void CheckRequirements() override { SetRequirement("Checked", "yes"); }
    bool DoSelection() override {
        // The row is added before the outcome is looked at, so a failed or raising selection has
        // also produced one row.
        AddResultRow();
        if (outcome == Outcome::Raises) throw rtl::Exception("selection broke");
        return outcome == Outcome::Ok;
    }
    void FinishSelection() override {
        // Set before the base runs, so the flag records that the call arrived whatever the base
        // does.
        finished = true;
        TProdSelect::FinishSelection();
    }
    using TProdSelect::Logfile;
    using TProdSelect::ResultsDOM;
};

class SelectionFlowTest : public SelectorTest {
protected:
    void SetUp() override {
        SelectorTest::SetUp();
        // The folder is written without a trailing slash, while the logged selection expects
        // "dll/" with one, so the selector's completion of the path is covered too.
        WriteRegistryOption(true, "DllDataPath", Scratch() + "dll");
    }
    // Sets up a selector the way ProductSelector does.
    template <class T>
    std::unique_ptr<T> Make(const std::string& productType) {
        auto s = std::make_unique<T>();
        s->SetParameter("DataPath", Scratch() + "Data");
        s->SetParameter("SelectorType", rtl::LowerCase(productType));
        s->SetParameter("ProductType", productType);
        // Runs after the parameters are in place, so the setup can read the data folder and the
        // product type.
        s->SetupProduct();
        return s;
    }
};

TEST_F(SelectionFlowTest, LoggedSelectionWritesItsLinesInOrder) {
    // One schema field accounts for the "1 fields" log lines, and the lack of a defaults element
    // for the empty text after "Applying default sort: ".
    WriteFile("dll/dummyTemplate.xml",
              "<?xml version=\"1.0\"?><selection><parameters/><requirements/>"
              "<schema><field name=\"model\" data-type=\"text\"/></schema><results/></selection>");
    // The blanks and the line feed around R7 must be gone in the log, which expects "Software
    // release: R7".
    WriteFile("Data/SoftwareRelease.txt", " R7 \n");
    auto s = Make<TDummySelect>("dummy");
    s->SetParameter("LogLevel", "1");
    // The limit decides the number of rows: two row lines, "Selected 2 models." and "2 results."
    // below all follow from it.
    s->SetParameter("Limit", "2");
    ASSERT_TRUE(s->Select());

    const auto lines = LogMessages(s->GetParameter("LogfileName"));
    const std::string data = Scratch() + "Data/";
    // HashOf buckets: DATAPATH 56, SELECTORTYPE 69, LOGLEVEL 92, LIMIT 100,
    // PRODUCTTYPE 117 then LOGFILENAME 117 (added after it).
    const std::string parameters =
        "<parameters datapath=\"" + Scratch() + "Data\" selectortype=\"dummy\" loglevel=\"1\" "
        "limit=\"2\" producttype=\"dummy\" logfilename=\"" + s->GetParameter("LogfileName") +
        "\"/>";
    // Buckets: RANGESTATUSFILTER 34, WIDTH 104, COLOUR 114, HEIGHT 116,
    // LENGTH 120, CAPACITY 121.
    const std::string requirements =
        "<requirements rangestatusfilter=\"+Current\" width=\"0\" colour=\"\" height=\"0\" "
        "length=\"0\" capacity=\"0\"/>";
    const std::vector<std::string> expected = {
        "User '" + CurrentUserName() + "' on computer '" + CurrentComputerName() + "'",
        "",
        ModuleFileName(),
        std::string("DLL version: ") + rtl::LibraryVersion(),
        "Software release: R7",
        "",
        "Selection starting...",
        std::string("RegistryRoot=") + kRegistryRoot,
        "Dll DataPath=" + Scratch() + "dll/",
        "Template=" + Scratch() + "dll/dummyTemplate.xml",
        "Translating 1 fields using no language, no translation table",
        "TranslateSchema: 1 fields processed in * ms.",
        "TDummySelect.CheckRequirements",
        "TProdSelect.PopulateRangeList",
        "0 ranges found in " + data + "dummy/*.rng.",
        parameters,
        requirements,
        "TDummySelect.DoSelection",
        "<row id=\"row1\" *",
        "<row id=\"row2\" *",
        "Selected 2 models.",
        "Applying default sort: ",
        "Selection result: OK",
        "Selection finished in * seconds.  2 results.",
    };
    // Has to stop the test on a mismatch, because the loop indexes lines by the positions of
    // expected.
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string& e = expected[i];
        const size_t star = e.find('*');
        if (star == std::string::npos) {
            EXPECT_EQ(lines[i], e);
        } else {
            // "TranslateSchema: 1 fields processed in * ms." is checked as the start up to "in "
            // and the end " ms.". For the row lines nothing follows the star, so only their start
            // counts.
            EXPECT_EQ(lines[i].substr(0, star), e.substr(0, star));
            EXPECT_TRUE(lines[i].ends_with(e.substr(star + 1))) << lines[i];
        }
    }
}

TEST_F(SelectionFlowTest, FailedSelectionSkipsFinishing) {
    auto s = Make<FlowSelect>("pump");
    s->SetParameter("LogLevel", "1");
    s->outcome = FlowSelect::Outcome::Failed;
    EXPECT_FALSE(s->Select());
    EXPECT_FALSE(s->finished);
    EXPECT_FALSE(s->IsResultsValid());
    const auto lines = LogMessages(s->GetParameter("LogfileName"));
    // Guards the index below: size() is unsigned, so subtracting 2 from a shorter log would wrap
    // around.
    ASSERT_GE(lines.size(), 2u);
    // The result line comes before the line with the elapsed time, hence last but one.
    EXPECT_EQ(lines[lines.size() - 2], "Selection result: Failed");
    EXPECT_TRUE(lines.back().starts_with("Selection finished in "));
}

TEST_F(SelectionFlowTest, SelectionThatRaisesLogsFailedAndPassesTheException) {
    auto s = Make<FlowSelect>("pump");
    s->SetParameter("LogLevel", "1");
    s->outcome = FlowSelect::Outcome::Raises;
    // The exception has to leave Select unchanged in type; the log is then the only record of the
    // outcome.
    EXPECT_THROW(s->Select(), rtl::Exception);
    s->Logfile->Close();  // the elapsed-time line and the closing were skipped
    const auto lines = LogMessages(s->GetParameter("LogfileName"));
    // back() on an empty vector is undefined, so the test must end here if nothing was logged.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Selection result: Failed");
}

TEST_F(SelectionFlowTest, FlagsAfterEachRequest) {
    auto s = Make<FlowSelect>("pump");
    // Fresh results count as changed but not as valid; only the selection below makes them valid.
    s->InitResults();
    EXPECT_FALSE(s->IsResultsValid());
    EXPECT_TRUE(s->IsResultsChanged());

    // Select returns true even though the results cannot be saved without a session.
    EXPECT_TRUE(s->Select());
    EXPECT_TRUE(s->finished);
    EXPECT_TRUE(s->IsResultsValid());
    EXPECT_TRUE(s->IsResultsChanged());  // no session id: the cache save fails
    EXPECT_FALSE(s->IsResultsFiltered());
    // The requirements element (none in the built-in text) is skipped, the
    // requirement written back stays.
    EXPECT_EQ(s->GetRequirement("Checked"), "yes");

    EXPECT_FALSE(s->Recalculate("Capacity", "row1"));  // the base changes nothing
    // The failed recalculation also takes away the validity that Select had established.
    EXPECT_FALSE(s->IsResultsValid());
    EXPECT_TRUE(s->IsResultsChanged());
}

TEST_F(SelectionFlowTest, SecondSelectionStartsFromTheTemplateAgain) {
    auto s = Make<FlowSelect>("pump");
    ASSERT_TRUE(s->Select());
    ASSERT_TRUE(s->Select());
    auto rows = s->ResultsDOM->SelectNodes("//results/row");
    // Rows kept from the first selection would make this two, with the new one numbered row2.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].GetAttribute("id"), "row1");
}

TEST_F(SelectionFlowTest, RecalculateOnTheBaseLogsFailed) {
    auto s = Make<FlowSelect>("pump");
    s->SetParameter("LogLevel", "1");
    EXPECT_FALSE(s->Recalculate("Air On", "row1,row2"));
    const auto lines = LogMessages(s->GetParameter("LogfileName"));
    // The five lines are the user line, a blank one, the call with its arguments, the result and
    // the elapsed time.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "TProdSelect.Recalculate(\"Air On\", \"row1,row2\")");
    EXPECT_EQ(lines[3], "Recalculation result: Failed");
    EXPECT_TRUE(lines[4].starts_with("Recalculation finished in ")) << lines[4];
}

TEST_F(SelectionFlowTest, GetInfoRangeListAndUnknownNames) {
    // The files are empty because only their names matter: P1.rng and p2.rng are listed as P1 and
    // P2, without extension and in upper case.
    WriteFile("Data/pump/P1.rng", "");
    WriteFile("Data/pump/p2.rng", "");
    auto s = Make<FlowSelect>("pump");
    EXPECT_TRUE(s->GetInfo("rangelist"));
    auto rows = s->ResultsDOM->SelectNodes("//results/row");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Xml(), "<row id=\"row1\" data=\"P1\"/>");
    EXPECT_EQ(rows[1].Xml(), "<row id=\"row2\" data=\"P2\"/>");
    // A list of ranges is no selection, so the results stay invalid although GetInfo succeeded.
    EXPECT_FALSE(s->IsResultsValid());

    // An unknown name fails, yet it still clears the two rows of the previous call.
    EXPECT_FALSE(s->GetInfo("Models"));
    EXPECT_TRUE(s->ResultsDOM->SelectNodes("//results/row").empty());  // reset
}

TEST_F(SelectionFlowTest, ResultsInTheFourFormats) {
    auto s = Make<FlowSelect>("pump");
    ASSERT_TRUE(s->Select());

    // dom keeps its reference for the rest of the test, so the pointer comparison below is made
    // against a living object.
    Variant dom = s->GetResults();  // no format: the live document
    ASSERT_EQ(dom.Type(), com::VT_DISPATCH);
    EXPECT_EQ(DispGet(dom.ToDispatch().Get(), u"xml").ToText(), s->ResultsDOM->Xml());
    s->SetParameter("ResultsFormat", "DOMDocument");
    EXPECT_EQ(s->GetResults().ToDispatch().Get(), dom.ToDispatch().Get());  // same object

    // Format names are matched without regard to case.
    s->SetParameter("ResultsFormat", "TEXT/XML");
    Variant text = s->GetResults();
    ASSERT_EQ(text.Type(), com::VT_BSTR);
    EXPECT_EQ(text.ToText(), s->ResultsDOM->Xml());

    s->SetParameter("ResultsFormat", "recordset");
    Variant rs = s->GetResults();
    ASSERT_EQ(rs.Type(), com::VT_DISPATCH);
    EXPECT_EQ(DispGet(rs.ToDispatch().Get(), u"RecordCount").ToInt(), 1);

    // An unknown format raises nothing; the message itself comes back as the value.
    s->SetParameter("ResultsFormat", "json");
    EXPECT_EQ(s->GetResults().ToText(), "Requested results format (json) was not recognized.");
}

TEST_F(SelectionFlowTest, ReportErrorRecordsLogsAndCloses) {
    auto s = Make<FlowSelect>("pump");
    s->SetParameter("LogLevel", "1");
    s->GetInfo("x");  // sets the log level
    // The three arguments must reach both the error object and the log, where they are ordered
    // source, number, description.
    s->ReportError(3002, "bad stylesheet", "TProdSelect.FilterResults");
    com::ComPtr<com::IDispatch> error = s->GetError().ToDispatch();
    EXPECT_EQ(DispGet(error.Get(), u"Number").ToInt(), 3002);
    EXPECT_EQ(DispGet(error.Get(), u"Description").ToText(), "bad stylesheet");
    EXPECT_EQ(DispGet(error.Get(), u"Source").ToText(), "TProdSelect.FilterResults");
    // The log is already closed by ReportError, so the file can be read without a Close here.
    EXPECT_FALSE(s->Logfile->IsOpen());
    const auto lines = LogMessages(s->GetParameter("LogfileName"));
    EXPECT_EQ(lines.back(), "In TProdSelect.FilterResults: Error 3002: bad stylesheet");
}

}  // namespace
}  // namespace zrv::test
