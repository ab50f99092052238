// The class choice of a ProductSelector: a selector word (already
// lower-cased) names the selector class; any word the list does not hold
// makes the base selector. The one place where a new selector class joins.
#pragma once

#include <memory>
#include <string_view>

#include "selector/TProdSelect.h"

namespace zrv {

// A new selector of the class the word picks: "dummy" TDummySelect,
// "other" TOtherSelect, "cool" TCoolSelect, "cond" TCondSelect, "dryc"
// TDryCSelect, "glyc" TGlyCSelect, any other word the base TProdSelect.
// Raises what the selector's construction raises.
std::unique_ptr<TProdSelect> CreateSelector(std::string_view word);

}  // namespace zrv
