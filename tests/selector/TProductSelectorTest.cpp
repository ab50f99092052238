// The ProductSelector shell: the ProductType setter, CheckSelector, the
// request methods' error records, and the same through IDispatch.
#include <gtest/gtest.h>

#include "SelectorTestSupport.h"
#include "platform/com/ErrorInfo.h"
#include "platform/rtl/Text.h"
#include "selector/TDummySelect.h"
#include "selector/TProductSelector.h"
#include "server/SelectorFactory.h"
#include "tests/common/DispatchNames.h"

namespace zrv::test {
namespace {

constexpr const char* kNoSelector =
    "You must set the ProductType property before accessing any other properties or methods "
    "of the ProductSelector object.";

class ProductSelectorTest : public SelectorTest {
protected:
    com::ComPtr<TProductSelector> NewSelector() {
        return com::MakeObject<TProductSelector>(&CreateSelector);
    }
    com::IDispatch* Dispatch(const com::ComPtr<TProductSelector>& p) {
        return static_cast<com::IDispatch*>(p.Get());
    }
};

TEST_F(ProductSelectorTest, ProductTypeTextPicksSelectorTypeAndProductType) {
    struct Case {
        const char* text;
        const char* selectorType;
        const char* productType;
        bool dummy;  // TDummySelect, else the base class
    };
    const Case cases[] = {
        {" Cool,AIRCOOLERS", "cool", "AIRCOOLERS", false},
        {"DRYC", "dryc", "DRYC", false},
        {"other,", "other", "other", false},
        {"pump", "pump", "pump", false},
        // Trailing blanks of the word stay, so "cool " is no known word.
        {"cool ,", "cool ", "cool ", false},
        {"Dummy", "dummy", "Dummy", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto ps = NewSelector();
        ps->SetProductType(c.text);
        ASSERT_NE(ps->Selector(), nullptr);
        EXPECT_EQ(ps->ProductType(), c.text);
        EXPECT_EQ(ps->Selector()->GetParameter("SelectorType"), c.selectorType);
        EXPECT_EQ(ps->Selector()->GetParameter("ProductType"), c.productType);
        EXPECT_EQ(dynamic_cast<TDummySelect*>(ps->Selector()) != nullptr, c.dummy);
    }
}

TEST_F(ProductSelectorTest, SameTextIgnoringCaseKeepsTheSelector) {
    auto ps = NewSelector();
    ps->SetProductType("dryc");
    TProdSelect* first = ps->Selector();
    first->SetParameter("Keep", "me");
    ps->SetProductType("DRYC");
    EXPECT_EQ(ps->Selector(), first);
    EXPECT_EQ(ps->ProductType(), "dryc");
    EXPECT_EQ(ps->Selector()->GetParameter("Keep"), "me");

    ps->SetProductType("dryc,GLYCOL");
    ASSERT_NE(ps->Selector(), nullptr);
    EXPECT_EQ(ps->Selector()->GetParameter("Keep"), "");
    EXPECT_EQ(ps->Selector()->GetParameter("ProductType"), "GLYCOL");
}

TEST_F(ProductSelectorTest, ProductTypeLeavingTheDataFolderMakesNoSelector) {
    for (const char* text : {"dummy,../x", "dummy,a/b", "dummy,a\\b", "dummy,C:x", "..,"}) {
        SCOPED_TRACE(text);
        auto ps = NewSelector();
        testing::internal::CaptureStderr();
        ps->SetProductType(text);
        const std::string alert = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ps->Selector(), nullptr);
        EXPECT_EQ(ps->ProductType(), text);  // stored before the refusal
        EXPECT_NE(alert.find("names no folder"), std::string::npos) << alert;
    }
}

// The product type can also come in as a parameter, written by the host or
// restored by Reload. Either way a value that leaves the data folder is
// refused: it names no folder, and the selector keeps reading its own
// (here: a range file outside the data folder is never listed).
TEST_F(ProductSelectorTest, ProductTypeParameterLeavingTheDataFolderIsRefused) {
    WriteFile("Data/dummy/Inside.rng", "");
    WriteFile("elsewhere/x/Outside.rng", "");
    const std::string outside = "../elsewhere/x";  // from the data folder, Scratch()/Data/
    auto ps = NewSelector();
    com::IDispatch* d = Dispatch(ps);
    DispPut(d, u"ProductType", {Variant("dummy")});
    DispPut(d, u"Parameters", {Variant("DataPath"), Variant(Scratch() + "Data")});
    auto rangesListed = [&] {
        EXPECT_TRUE(DispCall(d, u"GetInfo", {Variant("RangeList")}).ToBool());
        std::string data;
        for (const xml::XmlNode& row :
             ps->Selector()->GetResultsDOM()->SelectNodes("//results/row"))
            data += (data.empty() ? "" : ",") + row.GetAttribute("data");
        return data;
    };
    ASSERT_EQ(rangesListed(), "INSIDE");

    for (const std::string& value : {outside, std::string("a/b"), std::string("a\\b"),
                                     std::string("C:x"), std::string("..")}) {
        SCOPED_TRACE(value);
        try {
            DispPut(d, u"Parameters", {Variant("producttype"), Variant(value)});
            ADD_FAILURE() << "the value was accepted";
        } catch (const com::EOleException& e) {
            EXPECT_EQ(e.Message(), "The product type \"" + value +
                                       "\" names no folder inside the data folder");
        }
        EXPECT_EQ(DispGet(d, u"Parameters", {Variant("ProductType")}).ToText(), "dummy");
    }
    EXPECT_EQ(rangesListed(), "INSIDE");

    // Reload of a document that would set it: refused (6000) before
    // anything changes, also the results and the other parameters.
    const std::string document = "<selection><parameters loglevel=\"5\" producttype=\"" +
                                 outside + "\"/><results><row id=\"row1\"/></results></selection>";
    EXPECT_FALSE(DispCall(d, u"Reload", {Variant(document)}).ToBool());
    com::ComPtr<com::IDispatch> error = DispGet(d, u"Error").ToDispatch();
    EXPECT_EQ(DispGet(error.Get(), u"Number").ToInt(), 6000);
    EXPECT_EQ(DispGet(error.Get(), u"Description").ToText(),
              "The product type \"" + outside + "\" names no folder inside the data folder");
    EXPECT_EQ(DispGet(d, u"Parameters", {Variant("ProductType")}).ToText(), "dummy");
    EXPECT_EQ(DispGet(d, u"Parameters", {Variant("LogLevel")}).ToText(), "");
    EXPECT_EQ(ps->Selector()->GetResultsDOM()->SelectSingleNode("//results/row").GetAttribute("data"),
              "INSIDE");
    EXPECT_EQ(rangesListed(), "INSIDE");
    // A safe product type in a reloaded document is restored as before.
    EXPECT_TRUE(DispCall(d, u"Reload",
                         {Variant("<selection><parameters producttype=\"Other\"/></selection>")})
                    .ToBool());
    EXPECT_EQ(DispGet(d, u"Parameters", {Variant("ProductType")}).ToText(), "Other");
}

TEST_F(ProductSelectorTest, MembersFailWithTheCheckSelectorMessageWithoutSelector) {
    auto ps = NewSelector();
    com::IDispatch* d = Dispatch(ps);
    EXPECT_EQ(DispGet(d, u"ProductType").ToText(), "");
    for (auto call : std::vector<std::function<void()>>{
             [&] { DispGet(d, u"Parameters", {Variant("LogLevel")}); },
             [&] { DispPut(d, u"Requirements", {Variant("Height"), Variant("5")}); },
             [&] { DispGet(d, u"Error"); },
             [&] { DispCall(d, u"Select"); },
             [&] { DispCall(d, u"GetInfo", {Variant("RangeList")}); },
         }) {
        try {
            call();
            ADD_FAILURE() << "the call did not fail";
        } catch (const com::EOleException& e) {
            EXPECT_EQ(e.Message(), kNoSelector);
        }
    }
}

TEST_F(ProductSelectorTest, BaseSelectorWorksButItsSelectRecords1000) {
    auto ps = NewSelector();
    com::IDispatch* d = Dispatch(ps);
    DispPut(d, u"ProductType", {Variant("pump")});
    DispPut(d, u"Parameters", {Variant("Limit"), Variant("7")});
    EXPECT_EQ(DispGet(d, u"Parameters", {Variant("LIMIT")}).ToText(), "7");
    com::ComPtr<com::IDispatch> error = DispGet(d, u"Error").ToDispatch();
    EXPECT_EQ(DispGet(error.Get(), u"Number").ToInt(), 0);  // before any error

    Variant ok = DispCall(d, u"Select");
    EXPECT_EQ(ok.Type(), com::VT_BOOL);
    EXPECT_FALSE(ok.ToBool());
    EXPECT_EQ(DispGet(error.Get(), u"Number").ToInt(), 1000);
    EXPECT_EQ(DispGet(error.Get(), u"Source").ToText(), "TProductSelector.Select");
    EXPECT_EQ(DispGet(error.Get(), u"Description").ToText(), "Abstract Error");
    // Every read of Error gives the same object.
    EXPECT_EQ(DispGet(d, u"Error").ToDispatch().Get(), error.Get());
}

// The log lives in the temporary folder; when that folder is gone, the
// failed request still returns False (the call itself succeeds) and the
// record says why the log is missing.
TEST_F(ProductSelectorTest, FailureToWriteTheLogIsKeptInTheRecordedError) {
    setenv("TMPDIR", (Scratch() + "gone").c_str(), 1);
    auto ps = NewSelector();
    com::IDispatch* d = Dispatch(ps);
    DispPut(d, u"ProductType", {Variant("pump")});
    DispPut(d, u"Parameters", {Variant("LogLevel"), Variant("1")});
    Variant ok = DispCall(d, u"Select");
    EXPECT_EQ(ok.Type(), com::VT_BOOL);
    EXPECT_FALSE(ok.ToBool());
    com::ComPtr<com::IDispatch> error = DispGet(d, u"Error").ToDispatch();
    EXPECT_EQ(DispGet(error.Get(), u"Number").ToInt(), 1000);
    EXPECT_EQ(DispGet(error.Get(), u"Source").ToText(), "TProductSelector.Select");
    const std::string description = DispGet(error.Get(), u"Description").ToText();
    EXPECT_TRUE(description.starts_with("Abstract Error\nThe log file could not be written: "))
        << description;
    EXPECT_NE(description.find(Scratch() + "gone/"), std::string::npos) << description;
    // The selector keeps working, and a later report is recorded the same way.
    EXPECT_FALSE(DispCall(d, u"GetInfo", {Variant("nothing")}).ToBool());
    EXPECT_FALSE(DispCall(d, u"Select").ToBool());
    EXPECT_EQ(DispGet(error.Get(), u"Number").ToInt(), 1000);
}

TEST_F(ProductSelectorTest, ErrorObjectOutlivesItsSelectorAndSeesLaterReports) {
    auto ps = NewSelector();
    ps->SetProductType("pump");
    com::ComPtr<com::IDispatch> error = ps->Selector()->GetError().ToDispatch();
    EXPECT_EQ(DispGet(error.Get(), u"Number").ToInt(), 0);
    // A report made after the object was handed out: the base selector's
    // Select fails.
    EXPECT_FALSE(ps->RequestSelect());
    EXPECT_EQ(DispGet(error.Get(), u"Number").ToInt(), 1000);
    ps->SetProductType("other");  // frees the first selector
    EXPECT_EQ(DispGet(error.Get(), u"Number").ToInt(), 1000);
    EXPECT_EQ(DispGet(error.Get(), u"Source").ToText(), "TProductSelector.Select");
    ps.Reset();
    EXPECT_EQ(DispGet(error.Get(), u"Description").ToText(), "Abstract Error");
}

TEST_F(ProductSelectorTest, WebUtilityNotRegisteredLeavesNoSelector) {
    UseEmptyRegistry();
    auto ps = NewSelector();
    testing::internal::CaptureStderr();
    ps->SetProductType("dummy");
    const std::string alert = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ps->Selector(), nullptr);
    EXPECT_NE(alert.find("Class not registered"), std::string::npos) << alert;
    // Writing the same text again changes nothing; members keep failing.
    ps->SetProductType("DUMMY");
    try {
        DispGet(Dispatch(ps), u"Parameters", {Variant("x")});
        ADD_FAILURE() << "the call did not fail";
    } catch (const com::EOleException& e) {
        EXPECT_EQ(e.Message(), kNoSelector);
    }
}

TEST_F(ProductSelectorTest, RequestsReturningFalseRecordNothing) {
    // GetInfo of an unknown name and the base selector's Recalculate return
    // False without a record; Select raises inside and records 1000.
    auto ps = NewSelector();
    ps->SetProductType("pump");
    com::ComPtr<com::IDispatch> error = ps->Selector()->GetError().ToDispatch();
    auto number = [&] { return DispGet(error.Get(), u"Number").ToInt(); };
    EXPECT_FALSE(ps->RequestGetInfo("nothing"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ps->RequestRecalculate("Capacity", "row1"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Abstract Error"), std::string::npos);
    EXPECT_EQ(number(), 0);
    EXPECT_FALSE(ps->RequestSelect());
    EXPECT_EQ(number(), 1000);
    // Without a session id there is no cache: DeleteResults returns False,
    // records nothing and leaves SessionID as it was.
    EXPECT_FALSE(ps->RequestDeleteResults(""));
    EXPECT_EQ(ps->Selector()->GetParameter("SessionID"), "");
    EXPECT_EQ(number(), 1000);
}

TEST_F(ProductSelectorTest, InterfaceSlotsBehaveAsTheDispatchMembers) {
    auto ps = NewSelector();
    com::ComPtr<IProductSelector> p = com::ComPtr<com::IDispatch>(Dispatch(ps)).As<IProductSelector>();
    ASSERT_TRUE(p);
    Variant ok;
    // Without a selector a slot fails with the message in the error info.
    EXPECT_TRUE(com::Failed(p->Select(ok.Out())));
    com::ErrorText text;
    ASSERT_TRUE(com::TakeErrorText(text));
    EXPECT_EQ(rtl::WideToAnsi(text.Description), kNoSelector);

    com::Bstr type(u"pump");
    ASSERT_EQ(p->put_ProductType(type.Get()), com::S_OK);
    Variant name("LogLevel");
    Variant value(3);
    ASSERT_EQ(p->put_Parameters(name, value), com::S_OK);
    Variant read;
    ASSERT_EQ(p->get_Parameters(name, read.Out()), com::S_OK);
    EXPECT_EQ(read.Type(), com::VT_BSTR);
    EXPECT_EQ(read.ToText(), "3");
    ASSERT_EQ(p->Select(ok.Out()), com::S_OK);  // the call succeeds, Success is False
    EXPECT_EQ(ok.Type(), com::VT_BOOL);
    EXPECT_FALSE(ok.ToBool());
    Variant error;
    ASSERT_EQ(p->get_Error(error.Out()), com::S_OK);
    EXPECT_EQ(DispGet(error.ToDispatch().Get(), u"Number").ToInt(), 1000);
    com::Bstr product;
    ASSERT_EQ(p->get_ProductType(product.Out()), com::S_OK);
    EXPECT_EQ(product.Ansi(), "pump");
}

}  // namespace
}  // namespace zrv::test
