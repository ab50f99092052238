// Reading the web utility library's tables: UTF-8 text files (a leading
// byte-order mark is skipped), one entry a line, fields separated by TAB.
// Blank lines and lines beginning with ';' are skipped; a line "[Name]"
// starts a section. In fields "\t" stands for a TAB, "\n" for a line break
// and "\\" for a backslash.
#pragma once

#include <string>
#include <vector>

namespace zrv::webutil {

struct TabLine {
    int Number;                        // 1-based line number
    std::u16string Section;            // the section the line is in ("" before any)
    std::vector<std::u16string> Fields;
};

struct TabFile {
    bool Found = false;                // the file exists
    std::string Path;                  // the file as found on disk (case resolved)
    std::vector<TabLine> Lines;        // entry lines only
};

// Reads path (matched without regard to case). A missing file gives
// Found = false; a file that cannot be read raises EFOpenError.
TabFile ReadTabFile(const std::string& path);

// Raises EOleSysError (code E_FAIL) with the message "<what> \"<file>\" line
// <n>: <problem>".
[[noreturn]] void RaiseTableError(const char* what, const std::string& file, int line,
                                  const std::string& problem);

// ASCII upper case of a wide text, for names compared without regard to case.
std::u16string FoldWide(std::u16string_view text);

// The data folder of a new object: $ZRV_WEBUTIL_DATA, else the folder
// "Data/WebUtil" beside libZRVWebUtil.so; with a trailing '/'.
std::string DefaultDataPath();

}  // namespace zrv::webutil
