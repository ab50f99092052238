/*
 * Loads one prepared catalogue document as the results instead of computing them. DoSelection
 * builds the file name from the requirement Range, loads the file into ResultsDOM, then sets
 * ResultsNode and translates the schema. A missing file or a failed load is recorded as an error
 * and ends the selection with false.
 */
#include "selector/TOtherSelect.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"

namespace zrv {

namespace {

constexpr const char* kSource = "TOtherSelect.DoSelection";

}  // namespace

void TOtherSelect::CheckRequirements() {
    Logfile->Log("TOtherSelect.CheckRequirements", 1);
    Required.Model = GetRequirement("Model");
    SetRequirement("Model", Required.Model);
}

void TOtherSelect::PopulateRangeList() {
    Logfile->Log("TOtherSelect.PopulateRangeList", 1);
    ListRangeFiles("*Catalogue.xml");
}

std::string TOtherSelect::CatalogueFile(const std::string& Range) {
    return GetProductDataPath() + Range + "Catalogue.xml";
}

bool TOtherSelect::DoSelection() {
    Logfile->Log("TOtherSelect.DoSelection", 1);
    const std::string range = GetRequirement("Range");
    // An empty range skips the name check and stands for the file "Catalogue.xml". A refused range
    // settles the condition below before FileExists is asked.
    const std::string file = CatalogueFile(range);
    // A range is one part of a file name: one that would lead out of the
    // product folder names no catalogue document.
    if ((!range.empty() && !rtl::IsSafeName(range)) || !rtl::FileExists(file)) {
        ReportError(1001, "Catalogue file '" + file + "' not found.", kSource);
        return false;
    }
    try {
        Logfile->Log("Loading: " + file, 1);
        if (!LoadCatalogue(file)) {
            const std::string message = FormatParseError(ResultsDOM->ParseError());
            Logfile->Log(message, 1);
            ReportError(1002, message, kSource);
            return false;
        }
    } catch (const rtl::Exception& e) {
        Logfile->Log(e.Message(), 1);
        ReportError(1003, e.Message(), kSource);
        return false;
    }
    // Fetched after the load, because the load replaces the content that an earlier ResultsNode
    // handle pointed into.
    ResultsNode = ResultsDOM->SelectSingleNode("//results");
    TranslateSchema();
    Logfile->LogFmt("Selected %d models.",
                    static_cast<int>(ResultsDOM->SelectNodes("//results/row").size()));
    return true;
}

bool TOtherSelect::LoadCatalogue(const std::string& File) { return ResultsDOM->Load(File); }

void TOtherSelect::FinishSelection() { TProdSelect::FinishSelection(); }

}  // namespace zrv
