// Reading the web utility library's tables: UTF-8 text files (a leading
// byte-order mark is skipped), one entry a line, fields separated by TAB.
// Blank lines and lines beginning with ';' are skipped; a line "[Name]"
// starts a section. In fields "\t" stands for a TAB, "\n" for a line break
// and "\\" for a backslash.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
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

namespace zrv::webutil {

// The data folder and load state shared by the objects that answer from one
// table of that folder. A descendant reads its table in LoadTable; the table
// is read on first use and again after the folder changes or on Reload.
// Every public call takes mutex_, which also guards the descendant's table.
class TableBacked {
public:
    virtual ~TableBacked() = default;
    // An empty path goes back to DefaultDataPath(); the table is read anew.
    void ChangeDataPath(std::u16string_view path);
    std::u16string CurrentDataPath();
    void ReloadTable();

protected:
    // Reads the table from folder (with a trailing '/'); raises on a bad
    // table, leaving the state stale so the next use tries again.
    // REQUIRES: mutex_ held.
    virtual void LoadTable(const std::string& folder) = 0;
    // REQUIRES: mutex_ held.
    void EnsureLoaded();

    std::mutex mutex_;  // guards the state below and the descendant's table

private:
    std::string dataPath_ = DefaultDataPath();  // with a trailing '/'
    bool loaded_ = false;                       // the table has been read
};

}  // namespace zrv::webutil
