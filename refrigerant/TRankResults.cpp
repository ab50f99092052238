#include "refrigerant/TRankResults.h"

#include <algorithm>
#include <vector>

#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"
#include "support/Utilities.h"

namespace zrv {

namespace {

using rtl::Extended;

// The number attributes of one row.
struct RowValues {
    Extended cop = 0;
    Extended footprint = 0;
    Extended price = 0;
};

RowValues ValuesOf(TProdSelect& s, const xml::XmlNode& row) {
    return {s.GetNodeFloat(row, "@cop", 0), s.GetNodeFloat(row, "@footprint", 0),
            s.GetNodeFloat(row, "@price", 0)};
}

// The first character of the row's energy rating ("Z" when the row has
// none; empty for an empty rating).
std::string RatingOf(TProdSelect& s, const xml::XmlNode& row) {
    return s.GetNodeText(row, "@energyrating", "Z").substr(0, 1);
}

// (a - b) / b x factor, 0 when the computation fails (an average of 0).
Extended Term(Extended a, Extended b, Extended factor) {
    try {
        return rtl::Checked(rtl::Div(a - b, b) * factor);
    } catch (const rtl::Exception&) {
        return 0;
    }
}

std::vector<xml::XmlNode> Rows(TProdSelect& s) {
    return s.GetResultsDOM()->SelectNodes("//results/row");
}

// A row that failed while it was written keeps what it got and carries the
// failure in its errormessage attribute; it takes no part in the ranking.
bool IsFailedRow(const xml::XmlNode& row) { return row.HasAttribute("errormessage"); }

// The rows that take part in the ranking, in document order.
std::vector<xml::XmlNode> RankedRows(TProdSelect& s) {
    std::vector<xml::XmlNode> rows = Rows(s);
    std::erase_if(rows, IsFailedRow);
    return rows;
}

// Moves the failed rows after the ranked ones (the sort by score, which
// they have none of, may have put them first), keeping their order.
void MoveFailedRowsLast(TProdSelect& s) {
    for (xml::XmlNode& row : Rows(s)) {
        if (!IsFailedRow(row)) continue;
        xml::XmlNode parent = row.Parent();
        if (parent) parent.AppendChild(row);
    }
}

}  // namespace

void RankResults(TProdSelect& Selector, THashIniFile* ProductIni, const TRankSettings& Settings,
                 long double& RankScore) {
    TLogfileWriter& log = Selector.GetLogfile();
    auto ini = [&](const char* key, const char* def) {
        return ProductIni ? ProductIni->ReadString("Importance", key, def) : std::string(def);
    };
    const Extended copCoeff = rtl::StrToFloatDot(ini("COPCoEff", "1.5"));
    const Extended footprintCoeff = rtl::StrToFloatDot(ini("FootprintCoEff", "1"));
    const Extended priceCoeff = rtl::StrToFloatDot(ini("PriceCoEff", "1.8"));
    const bool showBestCOP = StrToBool(ini("ShowBestCOP", "0"));
    log.LogFmtLevel(3, "Coefficients: COP: %.2f - Footprint: %.2f - Price: %.2f", copCoeff,
                    footprintCoeff, priceCoeff);

    Extended highestCOP = 0;
    Extended smallestFootprint = 999999;
    Extended lowestPrice = 999999;
    std::string bestRating = "Z";

    std::vector<xml::XmlNode> rows = RankedRows(Selector);
    RowValues average;
    for (const xml::XmlNode& row : rows) {
        const RowValues v = ValuesOf(Selector, row);
        average.cop += v.cop;
        average.footprint += v.footprint;
        average.price += v.price;
    }
    // Without rows there is nothing to average; the line then shows zeros.
    if (!rows.empty()) {
        const Extended n = static_cast<Extended>(rows.size());
        average = {rtl::Checked(average.cop / n), rtl::Checked(average.footprint / n),
                   rtl::Checked(average.price / n)};
    }
    log.LogFmtLevel(3, "Average COP: %.2f - Footprint: %.2f - Price: %.2f", average.cop,
                    average.footprint, average.price);

    for (const xml::XmlNode& row : rows) {
        const RowValues v = ValuesOf(Selector, row);
        const Extended copTerm = Term(v.cop, average.cop, copCoeff * Settings.COPImportance);
        // (average - value) / average: a smaller footprint or price scores better.
        const Extended footprintTerm =
            -Term(v.footprint, average.footprint, footprintCoeff * Settings.FootPrintImportance);
        const Extended priceTerm = -Term(v.price, average.price, priceCoeff * Settings.PriceImportance);
        RankScore = -(copTerm + footprintTerm + priceTerm) + 0.0L;  // no negative zero
        Selector.SetAttribute(row, "rankscore", rtl::Format("%.3f", RankScore));
        log.LogFmtLevel(5, "Model %s, COP %.2f, Footprint %.2f, Price %.2f, Rankscore %.2f",
                        Selector.GetNodeText(row, "@model", ""), copTerm, footprintTerm, priceTerm,
                        RankScore);
        if (v.cop > highestCOP) highestCOP = v.cop;
        const std::string rating = RatingOf(Selector, row);
        if (rating < bestRating) bestRating = rating;
        if (v.footprint < smallestFootprint) smallestFootprint = v.footprint;
        if (v.price < lowestPrice) lowestPrice = v.price;
    }

    log.Log("Sorting by rank score...", 1);
    Selector.SortResults("rankscore,a,n");
    MoveFailedRowsLast(Selector);

    rows = RankedRows(Selector);
    for (size_t p = 0; p < rows.size(); ++p) {
        const xml::XmlNode& row = rows[p];
        Selector.SetAttribute(row, "rank", rtl::IntToStr(static_cast<int64_t>(p + 1)));
        const RowValues v = ValuesOf(Selector, row);
        log.LogFmtLevel(5, "Model %s, COP %.2f, Footprint %.2f, Price %.2f, Rankscore %.2f",
                        Selector.GetNodeText(row, "@model", ""), v.cop, v.footprint, v.price,
                        static_cast<Extended>(Selector.GetNodeFloat(row, "@rankscore", 0)));
    }

    for (size_t i = 0; i < rows.size(); ++i) {
        const xml::XmlNode& row = rows[i];
        const bool afterTenth = i >= 10;
        if (afterTenth && !Settings.ShowAllResults) Selector.SetAttribute(row, "visible", "0");
        const RowValues v = ValuesOf(Selector, row);
        std::string flags;
        auto flag = [&](const char* f) {
            flags += f;
            if (afterTenth) Selector.SetAttribute(row, "visible", "1");
        };
        if (showBestCOP && v.cop >= highestCOP) {
            highestCOP = 999999;  // only the first row with the highest COP
            flag("CC");
        }
        if (!(RatingOf(Selector, row) > bestRating)) {
            bestRating.assign(1, '@');  // later only an empty rating or one not above "@"
            flag("CR");
        }
        if (!(v.footprint > smallestFootprint)) flag("F");
        if (!(v.price > lowestPrice)) flag("P");
        if (!flags.empty()) Selector.SetAttribute(row, "best", flags);
    }

    if (Settings.ShowAllResults) Selector.SortResults(Settings.FinalSortKey + ",a,n");
}

void MarkFailedRow(TProdSelect& Selector, const xml::XmlNode& Row, const std::string& Message) {
    if (!Row) return;
    try {
        Selector.SetAttribute(Row, "errormessage",
                              Message.empty() ? std::string("The result row could not be completed") : Message);
    } catch (const std::exception&) {
        // The row cannot take the mark (its document is gone); the failure
        // that is being handled is the one to report.
    }
}

void TrimResults(TProdSelect& Selector, const TRankSettings& Settings) {
    TLogfileWriter& log = Selector.GetLogfile();
    log.Log("Filtering results", 1);
    if (Settings.ExportTopNResults < 0) return;
    const std::vector<xml::XmlNode> rows = Rows(Selector);
    const int count = static_cast<int>(rows.size());
    const int n = std::min(Settings.ExportTopNResults, count);
    log.LogFmt("Trimming results set from %d to %d rows", count, n);
    for (const xml::XmlNode& row : rows) {
        if (rtl::StrToIntDef(Selector.GetNodeText(row, "@rank", ""), 0) <= n) continue;
        xml::XmlNode parent = row.Parent();
        if (parent) parent.RemoveChild(row);
    }
}

}  // namespace zrv
