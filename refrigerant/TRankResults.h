// Ranking and trimming of the result rows of a selection, shared by the
// selectors that rank rather than sort (condensers, dry coolers).
//
// RankResults scores every row of "//results/row" by its cop, footprint and
// price attributes against the averages of all rows, weighted by the
// product INI file's [Importance] coefficients (COPCoEff 1.5,
// FootprintCoEff 1, PriceCoEff 1.8) and the selector's importances; a
// lower score is better. The rows are sorted by score (ascending, as
// numbers), numbered (rank 1, 2, ...), flagged (best: CC the first row with
// the highest COP when [Importance] ShowBestCOP is true, CR the first row
// with the best energy rating, F every row with the smallest footprint, P
// every row with the lowest price) and, unless all results are shown, the
// rows after the tenth get visible "0" unless they carry a flag. With all
// results shown the rows are sorted once more by the final sort key.
//
// A row that carries an errormessage attribute (it failed while it was
// written) is kept as it is but takes no part: it counts in no average, gets
// no rankscore, rank or best flag, is not hidden, and follows the ranked
// rows after the sort by score.
//
// TrimResults removes every row ranked above ExportTopNResults when that is
// 0 or more.
//
// Both raise what the sort raises; RankResults raises EConvertError for a
// coefficient that is no number. The caller marks its results changed.
#pragma once

#include <string>

#include "selector/TProdSelect.h"
#include "support/THashIniFile.h"

namespace zrv {

// What the selector's requirements say about the ranking.
struct TRankSettings {
    long double COPImportance = 0;
    long double FootPrintImportance = 0;
    long double PriceImportance = 0;
    bool ShowAllResults = false;
    int ExportTopNResults = -1;  // negative: keep all
    std::string FinalSortKey;    // the attribute the rows end sorted by with ShowAllResults
};

// REQUIRES: the selector's results are current (ResultsValid), as after a
// successful DoSelection. ProductIni may be null (every key its default).
// RankScore receives the score of each row in turn (the selector's work
// record).
void RankResults(TProdSelect& Selector, THashIniFile* ProductIni, const TRankSettings& Settings,
                 long double& RankScore);
void TrimResults(TProdSelect& Selector, const TRankSettings& Settings);

// Marks Row as failed while it was written: its errormessage attribute
// gets Message (a general text when Message is empty), so that the ranking
// leaves the row out. Never raises; an empty Row is left alone.
void MarkFailedRow(TProdSelect& Selector, const xml::XmlNode& Row, const std::string& Message);

}  // namespace zrv
