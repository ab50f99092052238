/*
 * Maps a selector word to a new selector object through a chain of exact, case-sensitive
 * comparisons. "cool" picks a class of its own, while "Cool" or an empty word falls through to the
 * base selector, so the result is never null.
 */
#include "server/SelectorFactory.h"

#include "fluidcoolers/TGlyCSelect.h"
#include "fluidcoolers/TDryCSelect.h"
#include "refrigerant/TCondSelect.h"
#include "refrigerant/TCoolSelect.h"
#include "selector/TDummySelect.h"
#include "selector/TOtherSelect.h"

namespace zrv {

std::unique_ptr<TProdSelect> CreateSelector(std::string_view word) {
    if (word == "dummy") return std::make_unique<TDummySelect>();
    if (word == "cool") return std::make_unique<TCoolSelect>();
    if (word == "cond") return std::make_unique<TCondSelect>();
    if (word == "dryc") return std::make_unique<TDryCSelect>();
    if (word == "glyc") return std::make_unique<TGlyCSelect>();
    if (word == "other") return std::make_unique<TOtherSelect>();
    return std::make_unique<TProdSelect>();
}

}  // namespace zrv
