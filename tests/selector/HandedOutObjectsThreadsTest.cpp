// One ProductSelector used from two threads: while one thread selects and
// sorts, another reads the results document and a record set that the
// selector handed out earlier. The shared lock makes every read see the
// results between two requests, never in the middle of one.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ResultsTestSupport.h"
#include "platform/rtl/Text.h"
#include "platform/xml/XmlDocument.h"
#include "tests/common/DispatchNames.h"

namespace zrv::test {
namespace {

class HandedOutObjectsThreadsTest : public ResultsTest {};

TEST_F(HandedOutObjectsThreadsTest, ReadsNeverSeeARequestHalfDone) {
    // With no requirements every generated model is kept: each selection
    // holds exactly Limit rows, and a sort keeps them all.
    constexpr int kLimit = 50;
    auto p = NewSelector("dummy");
    com::IDispatch* selector = Dispatch(p);
    DispPut(selector, u"Parameters", {Variant(u"Limit"), Variant(u"50")});
    ASSERT_TRUE(DispCall(selector, u"Select").ToBool());
    com::ComPtr<com::IDispatch> document = DispGet(selector, u"Results").ToDispatch();
    DispPut(selector, u"Parameters", {Variant(u"ResultsFormat"), Variant(u"Recordset")});
    com::ComPtr<com::IDispatch> recordset = DispGet(selector, u"Results").ToDispatch();

    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 60; ++i) {
            DispCall(selector, u"Select");
            DispCall(selector, u"SortResults", {Variant(u"model,d")});
        }
        done = true;
    });
    int reads = 0;
    while (!done || reads < 20) {
        com::ComPtr<com::IDispatch> rows =
            DispCall(document.Get(), u"selectNodes", {Variant(u"//results/row")}).ToDispatch();
        EXPECT_EQ(DispGet(rows.Get(), u"length").ToInt(), kLimit);
        auto text = xml::XmlDocument::Create();
        EXPECT_TRUE(text->LoadXmlUtf8(rtl::WideToUtf8(DispGet(document.Get(), u"xml").ToWide())));
        EXPECT_EQ(text->SelectNodes("//results/row").size(), static_cast<size_t>(kLimit));
        EXPECT_FALSE(DispGet(recordset.Get(), u"Fields", {Variant(u"model")}).ToText().empty());
        ++reads;
    }
    writer.join();
}

}  // namespace
}  // namespace zrv::test
