/*
 * Turns the word "dummy" into a dummy selector and any other word into the base selector.
 */
#include "selector/factory/SelectorFactory.h"

#include "selector/TDummySelect.h"

namespace zrv {

std::unique_ptr<TProdSelect> CreateSelector(std::string_view word) {
    if (word == "dummy") return std::make_unique<TDummySelect>();
    return std::make_unique<TProdSelect>();
}

}  // namespace zrv
