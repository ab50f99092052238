/*
 * Parses the table files and keeps the load state of the objects that answer from them.
 * EnsureLoaded calls the descendant's LoadTable, which gets split, unescaped lines from
 * ReadTabFile and reports a bad one through RaiseTableError. The locking methods are the public
 * ones; EnsureLoaded expects mutex_ to be held already.
 */
#include "TabFile.h"

#include "platform/com/ErrorInfo.h"
#include "platform/com/Server.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Process.h"
#include "platform/rtl/Text.h"

namespace zrv::webutil {

namespace {

// A backslash before any character other than 't' or 'n' yields that character, and one at the
// very end of a field is kept.
std::u16string UnescapeField(std::u16string_view raw) {
    std::u16string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        char16_t c = raw[i];
        if (c == u'\\' && i + 1 < raw.size()) {
            char16_t e = raw[++i];
            out += e == u't' ? u'\t' : e == u'n' ? u'\n' : e;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

TabFile ReadTabFile(const std::string& path) {
    TabFile file;
    file.Path = rtl::ResolvePath(path);
    if (!rtl::FileExists(file.Path)) return file;
    file.Found = true;
    std::string bytes = rtl::ReadWholeFile(file.Path);
    // Removed before conversion, as the mark would otherwise become part of the first line and
    // hide a leading ';' or '['.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
    std::u16string text = rtl::Utf8ToWide(bytes);

    std::u16string section;
    int number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos) end = text.size();
        std::u16string_view line(text.data() + start, end - start);
        start = end + 1;
        // Counted before any line is skipped, so error messages give the position in the file.
        ++number;
        if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
        if (line.empty() || line[0] == u';') continue;
        if (line[0] == u'[' && line.back() == u']') {
            section = std::u16string(line.substr(1, line.size() - 2));
            continue;
        }
        TabLine entry{number, section, {}};
        size_t fieldStart = 0;
        for (;;) {
            size_t tab = line.find(u'\t', fieldStart);
            // Splitting comes before unescaping, so a written "\t" never separates fields. At the
            // last field tab is npos and substr stops at the end of the line; "a<TAB>" gives "a"
            // and "".
            entry.Fields.push_back(UnescapeField(line.substr(fieldStart, tab - fieldStart)));
            if (tab == std::u16string_view::npos) break;
            fieldStart = tab + 1;
        }
        file.Lines.push_back(std::move(entry));
    }
    return file;
}

void RaiseTableError(const char* what, const std::string& file, int line,
                     const std::string& problem) {
    throw com::EOleSysError(std::string(what) + " \"" + file + "\" line " + std::to_string(line) +
                                ": " + problem,
                            com::E_FAIL);
}

std::u16string FoldWide(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - (u'a' - u'A'));
    return out;
}

std::string DefaultDataPath() {
    std::string env = rtl::GetEnv("ZRV_WEBUTIL_DATA");
    if (!env.empty()) return rtl::IncludeTrailingPathDelimiter(env);
    return rtl::ExtractFilePath(com::ThisModulePath()) + "Data/WebUtil/";
}

}  // namespace zrv::webutil

namespace zrv::webutil {

void TableBacked::ChangeDataPath(std::u16string_view path) {
    std::lock_guard<std::mutex> hold(mutex_);
    dataPath_ = path.empty() ? DefaultDataPath()
                             : rtl::IncludeTrailingPathDelimiter(rtl::WideToAnsi(path));
    // Only marks the table stale: a bad table in the new folder shows up at the next use, not
    // here.
    loaded_ = false;
}

std::u16string TableBacked::CurrentDataPath() {
    std::lock_guard<std::mutex> hold(mutex_);
    return rtl::AnsiToWide(dataPath_);
}

void TableBacked::ReloadTable() {
    std::lock_guard<std::mutex> hold(mutex_);
    // Without this EnsureLoaded would return at once. The file is read within this call, so its
    // errors reach the caller of Reload.
    loaded_ = false;
    EnsureLoaded();
}

void TableBacked::EnsureLoaded() {
    if (loaded_) return;
    LoadTable(dataPath_);
    // Set only after LoadTable returns; if it raises, the next use tries again.
    loaded_ = true;
}

}  // namespace zrv::webutil
