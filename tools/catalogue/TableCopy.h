// Copying a readable table source into the catalogue's table file form:
// lines ended by CR LF, each optionally in its scrambled form.
#pragma once

#include <string>

namespace zrv::catalogue {

enum class ScrambleMode {
    None,       // every line plain
    All,        // every line that has a scrambled form
    Alternate,  // the first, third, fifth ... line, to mix both forms
};

// The table file for a source text. Source lines may end in CR LF, LF or
// CR; a final line end is optional. Lines that end the table (empty or
// beginning with a blank) and lines without a scrambled form are written
// plain.
std::string CopyTable(const std::string& source, ScrambleMode mode);

}  // namespace zrv::catalogue
