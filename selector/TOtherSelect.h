// TOtherSelect: the selector of the selector word "other". It selects
// nothing: it serves prepared catalogue documents, XML files in the shape
// of a results document, one per range, in the product data folder. A
// selection loads the document "<Range>Catalogue.xml" named by the
// requirement Range and hands it out as the results, with its schema
// translated and sorted like any results (its defaults may hold an
// initial-sort).
//
// Its own failures are recorded in the error object with the source
// "TOtherSelect.DoSelection" and make Select return False without raising:
//   1001  the catalogue document does not exist (also for a Range that
//         would lead out of the product folder)
//   1002  the document does not parse (the parse error text)
//   1003  an exception while loading it (its message)
#pragma once

#include <string>

#include "selector/TProdSelect.h"

namespace zrv {

class TOtherSelect : public TProdSelect {
public:
    TOtherSelect() = default;

    // Reads the requirement Model (default empty) and writes it back.
    void CheckRequirements() override;
    // The catalogue documents of the product folder ("*Catalogue.xml"),
    // each listed as its file name without extension in upper case (so
    // ending in CATALOGUE), filtered by RangeNameFilter.
    void PopulateRangeList() override;
    // Loads the catalogue document of the requirement Range into the
    // results; false (with the error recorded) when it cannot.
    bool DoSelection() override;
    // The inherited sort by the parameter SortKeys.
    void FinishSelection() override;

    // The catalogue document of a range: product folder + Range + "Catalogue.xml".
    std::string CatalogueFile(const std::string& Range);

protected:
    // Loads the catalogue document into the results document; false when
    // it does not parse (ParseError tells why). May raise.
    virtual bool LoadCatalogue(const std::string& File);

    struct TRequired {
        std::string Model;  // requirement Model; read and written back only
    };
    TRequired Required;  // the requirements after CheckRequirements
};

}  // namespace zrv
