// Ranking and trimming of result rows: scores against the averages, ranks,
// best flags, visibility after the tenth row, the final order and the trim.
#include <gtest/gtest.h>

#include "CondFixture.h"
#include "refrigerant/TRankResults.h"

namespace zrv::test {
namespace {

struct RowData {
    std::string model;
    double cop = 2, footprint = 2, price = 1000;
    std::string rating = "B";
    double acttd = 15;
    std::string error{};  // a row that failed while written: model, acttd and this only
};

class Ranking : public CondFixture {
protected:
    // A selector whose results hold the rows, as after a selection.
    std::unique_ptr<TestCond> WithRows(const std::vector<RowData>& rows) {
        auto s = NewSelector();
        s->CheckRequirements();
        s->InitResults();
        for (const RowData& r : rows) {
            const xml::XmlNode row = s->AddResultRow();
            s->SetAttribute(row, "model", r.model);
            s->SetAttribute(row, "acttd", rtl::FloatToStr(r.acttd));
            if (!r.error.empty()) {
                s->SetAttribute(row, "errormessage", r.error);
                continue;
            }
            s->SetAttribute(row, "cop", rtl::FloatToStr(r.cop));
            s->SetAttribute(row, "footprint", rtl::FloatToStr(r.footprint));
            s->SetAttribute(row, "price", rtl::FloatToStr(r.price));
            s->SetAttribute(row, "energyrating", r.rating);
            s->SetAttribute(row, "visible", "1");
        }
        s->ResultsValid = true;
        return s;
    }
    // Twelve rows "M01" to "M12" with equal values but the footprint, which
    // grows with the number, and the actual TD, which falls with it.
    static std::vector<RowData> Twelve() {
        std::vector<RowData> rows;
        for (int i = 1; i <= 12; ++i)
            rows.push_back({rtl::Format("M%.2d", i), 2, 1 + i / 100.0, 1000, "B", 20.0 - i});
        return rows;
    }
};

TEST_F(Ranking, ScoresAgainstTheAverages) {
    // COP 2 and 4 (average 3), price 100 and 300 (average 200), both
    // importances 1: P1 -((2-3)/3 x 1.5 + (200-100)/200 x 1.8) = -0.4,
    // P2 -((4-3)/3 x 1.5 + (200-300)/200 x 1.8) = 0.4.
    auto s = WithRows({{"P2", 4, 2, 300}, {"P1", 2, 2, 100}});
    s->SetRequirement("COPImportance", "1");
    s->SetRequirement("PriceImportance", "1");
    s->CheckRequirements();
    s->FinishSelection();
    EXPECT_EQ(Column(*s, "model"), (std::vector<std::string>{"P1", "P2"}));
    EXPECT_EQ(Column(*s, "rankscore"), (std::vector<std::string>{"-0.400", "0.400"}));
    EXPECT_EQ(Column(*s, "rank"), (std::vector<std::string>{"1", "2"}));
    // P1 has the lowest price, both the smallest footprint.
    EXPECT_EQ(Column(*s, "best"), (std::vector<std::string>{"CRFP", "F"}));
    EXPECT_TRUE(s->IsResultsChanged());
}

// A row that failed while it was written (no cop, footprint or price: each
// would count 0) takes no part: the averages, scores, ranks and flags are
// those of the two complete rows alone (as in ScoresAgainstTheAverages),
// and the failed row follows them, kept with its message and nothing more.
TEST_F(Ranking, FailedRowsTakeNoPart) {
    RowData failed{"F0"};
    failed.error = "Floating point division by zero";
    auto s = WithRows({failed, {"P2", 4, 2, 300}, {"P1", 2, 2, 100}});
    s->SetRequirement("COPImportance", "1");
    s->SetRequirement("PriceImportance", "1");
    s->SetRequirement("FootPrintImportance", "1");
    s->CheckRequirements();
    s->FinishSelection();
    EXPECT_EQ(Column(*s, "model"), (std::vector<std::string>{"P1", "P2", "F0"}));
    EXPECT_EQ(Column(*s, "rankscore"), (std::vector<std::string>{"-0.400", "0.400", ""}));
    EXPECT_EQ(Column(*s, "rank"), (std::vector<std::string>{"1", "2", ""}));
    EXPECT_EQ(Column(*s, "best"), (std::vector<std::string>{"CRFP", "F", ""}));
    const xml::XmlNode row = Rows(*s)[2];
    EXPECT_EQ(row.GetAttribute("errormessage"), "Floating point division by zero");
    for (const char* name : {"rankscore", "rank", "best", "visible"}) EXPECT_FALSE(row.HasAttribute(name)) << name;
    EXPECT_NE(Log(*s).find("Average COP: 3.00 - Footprint: 2.00 - Price: 200.00"), std::string::npos);

    // Only failed rows: nothing is ranked, the rows stay.
    s = WithRows({failed, failed});
    s->FinishSelection();
    EXPECT_EQ(Column(*s, "rank"), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(Column(*s, "best"), (std::vector<std::string>{"", ""}));
}

TEST_F(Ranking, ZeroImportancesStillRankAndFlag) {
    auto s = WithRows(Twelve());
    s->FinishSelection();
    const auto scores = Column(*s, "rankscore");
    for (const std::string& score : scores) EXPECT_EQ(score, "0.000");
    EXPECT_EQ(Column(*s, "rank").back(), "12");
    // Equal scores keep their order; M01 has the smallest footprint, the
    // first B is the best rating, every price is the lowest.
    EXPECT_EQ(Column(*s, "model").front(), "M01");
    const auto best = Column(*s, "best");
    EXPECT_EQ(best[0], "CRFP");
    EXPECT_EQ(best[1], "P");
    // Rows 11 and 12 carry the flag P, so they stay visible.
    EXPECT_EQ(Column(*s, "visible"), std::vector<std::string>(12, "1"));
}

TEST_F(Ranking, RowsAfterTheTenthAreHiddenUnlessFlagged) {
    auto rows = Twelve();
    for (int i = 0; i < 12; ++i) rows[i].price = 1000 - i;  // M12 the cheapest
    rows[10].price = 1100;                                   // M11 the dearest
    auto s = WithRows(rows);
    s->FinishSelection();
    const auto visible = Column(*s, "visible");
    for (int i = 0; i < 10; ++i) EXPECT_EQ(visible[i], "1") << i;
    EXPECT_EQ(visible[10], "0");  // M11: no flag
    EXPECT_EQ(visible[11], "1");  // M12: P
    EXPECT_EQ(Column(*s, "best")[11], "P");
}

TEST_F(Ranking, ShowAllResultsKeepsAllVisibleAndSortsByActualTD) {
    auto rows = Twelve();
    rows[10].price = 1100;
    rows[11].price = 1100;
    auto s = WithRows(rows);
    s->SetRequirement("ShowAllResults", "True");
    s->CheckRequirements();
    s->FinishSelection();
    EXPECT_EQ(Column(*s, "visible"), std::vector<std::string>(12, "1"));
    // acttd falls with the number: M12 (8) first; ranks keep the score order.
    EXPECT_EQ(Column(*s, "model").front(), "M12");
    EXPECT_EQ(Column(*s, "rank").front(), "12");
    EXPECT_EQ(Column(*s, "model").back(), "M01");
}

TEST_F(Ranking, BestFlags) {
    // Rank order is document order here (all scores 0).
    auto s = WithRows({{"A", 5, 1.5, 900, "B"},
                       {"B", 5, 1.5, 800, "A"},
                       {"C", 3, 2.0, 800, "A"},
                       {"D", 4, 2.5, 950, "B"}});
    SetProductIni(*s, "[Importance]\r\nShowBestCOP=1\r\n");
    s->FinishSelection();
    // CC: only the first of the two highest COPs. CR: the first A, not
    // the second. F: both smallest footprints. P: both lowest prices. D
    // has no flag and no best attribute.
    EXPECT_EQ(Column(*s, "best"), (std::vector<std::string>{"CCF", "CRFP", "P", ""}));
    EXPECT_FALSE(Rows(*s)[3].HasAttribute("best"));

    s = WithRows({{"A", 5, 1.5, 900, "B"}, {"B", 5, 1.5, 800, "A"}});
    SetProductIni(*s, "[Importance]\r\nShowBestCOP=0\r\n");
    s->FinishSelection();
    EXPECT_EQ(Column(*s, "best"), (std::vector<std::string>{"F", "CRFP"}));
}

TEST_F(Ranking, Trimming) {
    struct Case {
        const char* topN;
        size_t rows;
        const char* logLine;  // nullptr: no trimming line
    } cases[] = {
        {"3", 3, "Trimming results set from 12 to 3 rows"},
        {"0", 0, "Trimming results set from 12 to 0 rows"},
        {"50", 12, "Trimming results set from 12 to 12 rows"},
        {"-1", 12, nullptr},
    };
    for (const Case& c : cases) {
        auto s = WithRows(Twelve());
        s->SetRequirement("ExportTopNResults", c.topN);
        s->CheckRequirements();
        s->FinishSelection();
        EXPECT_EQ(Rows(*s).size(), c.rows) << c.topN;
        if (c.rows == 3) {
            EXPECT_EQ(Column(*s, "rank"), (std::vector<std::string>{"1", "2", "3"}));
        }
        const std::string log = Log(*s);
        EXPECT_NE(log.find("Filtering results"), std::string::npos);
        if (c.logLine) {
            EXPECT_NE(log.find(c.logLine), std::string::npos) << c.topN;
        } else {
            EXPECT_EQ(log.find("Trimming results"), std::string::npos);
        }
    }
}

TEST_F(Ranking, NoRowsAndBadCoefficients) {
    auto s = WithRows({});
    EXPECT_NO_THROW(s->FinishSelection());
    EXPECT_TRUE(Rows(*s).empty());

    s = WithRows({{"A"}});
    SetProductIni(*s, "[Importance]\r\nCOPCoEff=high\r\n");
    EXPECT_THROW(s->FinishSelection(), rtl::EConvertError);
}

}  // namespace
}  // namespace zrv::test
