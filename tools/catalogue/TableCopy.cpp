#include "tools/catalogue/TableCopy.h"

#include <vector>

#include "coilcalc/Descramble.h"

namespace zrv::catalogue {

namespace {

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t stop = text.find_first_of("\r\n", start);
        if (stop == std::string::npos) stop = text.size();
        lines.push_back(text.substr(start, stop - start));
        if (stop < text.size() && text[stop] == '\r') ++stop;
        if (stop < text.size() && text[stop] == '\n') ++stop;
        start = stop;
    }
    return lines;
}

}  // namespace

std::string CopyTable(const std::string& source, ScrambleMode mode) {
    std::string out;
    out.reserve(source.size() + source.size() / 16);
    std::string stored;
    size_t index = 0;
    for (const std::string& line : SplitLines(source)) {
        const bool endsTable = line.empty() || line[0] == ' ';
        const bool wanted = mode == ScrambleMode::All || (mode == ScrambleMode::Alternate && index % 2 == 0);
        if (!endsTable && wanted && Scramble(line, stored))
            out += stored;
        else
            out += line;
        out += "\r\n";
        ++index;
    }
    return out;
}

}  // namespace zrv::catalogue
