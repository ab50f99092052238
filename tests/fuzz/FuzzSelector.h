// A ProductSelector of the dummy type for the fuzz targets that drive
// results requests (Reload, SortResults, FilterResults): its own registry
// with this build's web utility library, a library data folder with the
// sample sort stylesheet, and results documents to start from.
#pragma once

#include <string>

#include "platform/com/ComObject.h"
#include "selector/TProductSelector.h"

namespace zrv::fuzz {

// The selector, made once per process.
TProductSelector& Selector();
// A results document of a few rows with numbers, texts and a group.
const std::string& SampleResults();
// The Results in "text/xml", as ANSI text (the form Reload takes).
std::string ResultsText();
// Checks that hold after every request: a false one leaves an error number
// and description; the results are free of NaN and infinity unless the
// input (`input`) spelled them, and, when `document` is set, a text with
// markup in it is a well-formed document.
void CheckAfterRequest(bool ok, std::string_view input, bool document = true);

}  // namespace zrv::fuzz
