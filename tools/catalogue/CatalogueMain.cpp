// catalogue: writes files of the sample catalogue from readable sources.
//
//   catalogue table [--scramble | --scramble-alternate] [--no-check] SOURCE OUTPUT
//   catalogue records LAYOUT SOURCE OUTPUT
//   catalogue scale TIMES SOURCE OUTPUT
//
// "table" writes a table file (CR LF lines, optionally scrambled) and, unless
// --no-check, loads the result as a lookup table to prove it reads back.
// "records" writes one binary record per line of SOURCE in the layout that
// LAYOUT describes (see RecordLayout.h). "scale" copies a built data folder
// with every model file's records repeated TIMES times (ScaledCatalogue.h).
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "coilcalc/TLookup.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/NumberText.h"
#include "tools/catalogue/RecordLayout.h"
#include "tools/catalogue/ScaledCatalogue.h"
#include "tools/catalogue/TableCopy.h"

namespace {

using namespace zrv;

int Usage() {
    std::fputs(
        "usage: catalogue table [--scramble | --scramble-alternate] [--no-check] SOURCE OUTPUT\n"
        "       catalogue records LAYOUT SOURCE OUTPUT\n"
        "       catalogue scale TIMES SOURCE OUTPUT\n",
        stderr);
    return 2;
}

void WriteOutput(const std::string& path, const std::string& content) {
    const std::string folder = rtl::ExtractFileDir(path);
    if (!folder.empty()) rtl::ForceDirectories(folder);
    rtl::WriteFileAtomically(path, content);
}

int RunTable(const std::vector<std::string>& args) {
    catalogue::ScrambleMode mode = catalogue::ScrambleMode::None;
    bool check = true;
    std::vector<std::string> files;
    for (const std::string& a : args) {
        if (a == "--scramble") mode = catalogue::ScrambleMode::All;
        else if (a == "--scramble-alternate") mode = catalogue::ScrambleMode::Alternate;
        else if (a == "--no-check") check = false;
        else if (!a.empty() && a[0] == '-') return Usage();
        else files.push_back(a);
    }
    if (files.size() != 2) return Usage();
    WriteOutput(files[1], catalogue::CopyTable(rtl::ReadWholeFile(files[0]), mode));
    if (check) {
        TLookup lookup;
        lookup.SetDataFile(files[1]);  // raises when the table does not load
    }
    return 0;
}

int RunRecords(const std::vector<std::string>& args) {
    if (args.size() != 3) return Usage();
    const catalogue::RecordLayout layout = catalogue::RecordLayout::Parse(rtl::ReadWholeFile(args[0]));
    WriteOutput(args[2], layout.WriteTable(rtl::ReadWholeFile(args[1])));
    return 0;
}

int RunScale(const std::vector<std::string>& args) {
    if (args.size() != 3) return Usage();
    int32_t times = 0;
    if (!rtl::TryStrToInt(args[0], times) || times < 1) return Usage();
    catalogue::WriteScaledCatalogue(args[1], args[2], times);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    try {
        if (command == "table") return RunTable(args);
        if (command == "records") return RunRecords(args);
        if (command == "scale") return RunScale(args);
        return Usage();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "catalogue %s: %s\n", command.c_str(), e.what());
        return 1;
    }
}
