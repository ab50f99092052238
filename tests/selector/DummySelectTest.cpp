// The demonstration selector: its limit, its requirement checks and its
// model numbering.
#include <gtest/gtest.h>

#include "SelectorTestSupport.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"
#include "selector/TDummySelect.h"

namespace zrv::test {
namespace {

class OpenDummy : public TDummySelect {
public:
    using TDummySelect::ResultsDOM;
};

class DummySelectTest : public SelectorTest {
protected:
    void SetUp() override {
        SelectorTest::SetUp();
        WriteRegistryOption(true, "DllDataPath", Scratch() + "dll");
        s = std::make_unique<OpenDummy>();
        s->SetParameter("DataPath", Scratch() + "Data");
        s->SetParameter("ProductType", "dummy");
        s->SetupProduct();
        // A fixed seed: every run makes the same models, so a failure can
        // be made again.
        s->SeedRandom(20261229);
    }
    void TearDown() override {
        s.reset();
        SelectorTest::TearDown();
    }
    std::vector<xml::XmlNode> Rows() { return s->ResultsDOM->SelectNodes("//results/row"); }
    int IntAttribute(const xml::XmlNode& row, const char* name) {
        return rtl::StrToInt(row.GetAttribute(name));
    }
    std::unique_ptr<OpenDummy> s;
};

TEST_F(DummySelectTest, LimitTenWithoutRequirementsKeepsEveryModel) {
    s->SetParameter("Limit", "10");
    ASSERT_TRUE(s->Select());
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 10u);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].GetAttribute("id"), "row" + std::to_string(i + 1));
        std::vector<std::string> names;
        for (const xml::XmlNode& a : rows[i].Attributes()) names.push_back(a.Name());
        EXPECT_EQ(names, (std::vector<std::string>{"id", "range", "model", "capacity", "height",
                                                   "width", "length", "colour", "price",
                                                   "availability"}));
        // The model name is the range name and the model number, three digits.
        EXPECT_EQ(rows[i].GetAttribute("model"),
                  rows[i].GetAttribute("range") + rtl::Format("%.3d", int(i + 1)));
        EXPECT_TRUE(rows[i].GetAttribute("capacity").ends_with(".0"));
        EXPECT_LT(IntAttribute(rows[i], "height"), 2000);
        EXPECT_LT(IntAttribute(rows[i], "width"), 3000);
        EXPECT_LT(IntAttribute(rows[i], "length"), 7500);
    }
}

TEST_F(DummySelectTest, LimitZeroAndLimitAboveTheMaximum) {
    s->SetParameter("LogLevel", "1");
    s->SetParameter("Limit", "0");
    ASSERT_TRUE(s->Select());
    EXPECT_TRUE(Rows().empty());
    s->SetParameter("Limit", "500");
    ASSERT_TRUE(s->Select());
    EXPECT_EQ(Rows().size(), 100u);
    s->SetParameter("Limit", "many");  // not a number: 25
    ASSERT_TRUE(s->Select());
    EXPECT_EQ(Rows().size(), 25u);

    int selected = 0;
    for (const std::string& line : LogMessages(s->GetParameter("LogfileName"))) {
        if (!line.starts_with("Selected ")) continue;
        EXPECT_EQ(line, selected == 0 ? "Selected 0 models."
                                      : selected == 1 ? "Selected 100 models." : "Selected 25 models.");
        ++selected;
    }
    EXPECT_EQ(selected, 3);
}

TEST_F(DummySelectTest, RequirementsAreNormalisedAndWrittenBack) {
    s->SetRequirement("Height", "abc");
    s->SetRequirement("Capacity", "12.50");
    s->SetParameter("Limit", "0");
    ASSERT_TRUE(s->Select());
    EXPECT_EQ(s->GetRequirement("Height"), "0");
    EXPECT_EQ(s->GetRequirement("Length"), "0");
    EXPECT_EQ(s->GetRequirement("Width"), "0");
    EXPECT_EQ(s->GetRequirement("Capacity"), "12.5");
    EXPECT_EQ(s->GetRequirement("Colour"), "");
}

TEST_F(DummySelectTest, RequirementsAtTheEndsOfTheNumberRanges) {
    // Heights are 0 to 1999: from -2147483648 every one is at least
    // 2147483648 away, from 2147483647 at least 2147481648 (no wrap-around).
    for (const char* height : {"-2147483648", "2147483647"}) {
        SCOPED_TRACE(height);
        s->SetRequirement("Height", height);
        s->SetParameter("Limit", "100");
        ASSERT_TRUE(s->Select());
        EXPECT_EQ(Rows().size(), 0u);
        EXPECT_EQ(s->GetRequirement("Height"), height);
    }
    // 1e400 is a valid number text but beyond Double range: the check
    // raises instead of writing back an infinity.
    s->SetRequirement("Height", "0");
    s->SetRequirement("Capacity", "1e400");
    try {
        s->Select();
        ADD_FAILURE() << "no exception";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Floating point overflow");
    }
    EXPECT_EQ(s->GetRequirement("Capacity"), "1e400");
}

TEST_F(DummySelectTest, ColourAndHeightFilterTheModels) {
    // Red with wildcards of the list filter; heights within 100 of 50.
    s->SetRequirement("Colour", "R*");
    s->SetRequirement("Height", "50");
    s->SetParameter("Limit", "100");
    s->SetParameter("LogLevel", "5");
    size_t kept = 0;
    for (int run = 0; run < 5; ++run) {
        ASSERT_TRUE(s->Select());
        for (const xml::XmlNode& row : Rows()) {
            EXPECT_EQ(row.GetAttribute("colour"), "Red");
            EXPECT_LE(IntAttribute(row, "height"), 150);
            ++kept;
        }
    }
    // 500 models: about 1 in 6 red and 151 in 2000 low enough, so most are
    // rejected and logged at level 5.
    size_t rejected = 0;
    for (const std::string& line : LogMessages(s->GetParameter("LogfileName")))
        if (line.ends_with("outside tolerance") || line.ends_with("does not match filter"))
            ++rejected;
    EXPECT_EQ(kept + rejected, 500u);
    EXPECT_GT(rejected, 400u);
}

TEST_F(DummySelectTest, RangeAndModelNameFilters) {
    s->SetRequirement("RangeNameFilter", "+Boreal");
    s->SetRequirement("ModelNameFilter", "-*1");  // no model number ending in 1
    s->SetParameter("Limit", "60");
    s->SetParameter("LogLevel", "5");
    ASSERT_TRUE(s->Select());
    for (const xml::XmlNode& row : Rows()) {
        EXPECT_EQ(row.GetAttribute("range"), "Boreal");
        EXPECT_FALSE(row.GetAttribute("model").ends_with("1"));
    }
    // Every one of the 60 models is kept or refused by one of the filters;
    // each filter refuses some (a third of the models are Boreal, a tenth
    // of the numbers end in 1), and some models pass both.
    size_t range = 0, model = 0;
    for (const std::string& line : LogMessages(s->GetParameter("LogfileName"))) {
        if (line.ends_with("does not match filter")) {
            if (line.find(": Range (") != std::string::npos) ++range;
            if (line.find(": Model (Boreal") != std::string::npos && line.ends_with("1) does not match filter"))
                ++model;
        }
    }
    EXPECT_GT(Rows().size(), 0u);
    EXPECT_GT(range, 0u);
    EXPECT_GT(model, 0u);
    EXPECT_EQ(Rows().size() + range + model, 60u);
}

TEST_F(DummySelectTest, ModelNumbersCountAcrossSelections) {
    s->SetParameter("Limit", "3");
    ASSERT_TRUE(s->Select());
    ASSERT_TRUE(s->Select());
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].GetAttribute("model").ends_with("004"));
    EXPECT_EQ(rows[0].GetAttribute("id"), "row1");
}

}  // namespace
}  // namespace zrv::test
