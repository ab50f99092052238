#include "platform/rtl/ProfileFile.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Text.h"

namespace zrv::rtl {

namespace {

// A value without its surrounding blanks and one pair of matching quotes.
std::string Unquote(std::string_view raw) {
    std::string v = Trim(raw);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName)) { Reload(); }

void TIniFile::Reload() {
    sections_.clear();
    std::string text;
    try {
        text = ReadWholeFile(fileName_);
    } catch (const EStreamError&) {
        return;  // a missing or unreadable file reads as empty
    }
    std::string_view rest = text;
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
    Section* current = nullptr;
    while (!rest.empty()) {
        size_t end = rest.find_first_of("\r\n");
        std::string_view raw = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        std::string line = Trim(raw);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            size_t close = line.find(']');
            std::string name = Trim(std::string_view(line).substr(
                1, close == std::string::npos ? std::string::npos : close - 1));
            // A section named again is ignored: the first occurrence wins.
            current = FindSection(name) ? nullptr : &sections_.emplace_back(Section{name, {}});
            continue;
        }
        size_t eq = line.find('=');
        if (!current || eq == std::string::npos) continue;
        std::string key = Trim(std::string_view(line).substr(0, eq));
        if (key.empty()) continue;
        bool known = false;
        for (const auto& e : current->entries)
            if (AnsiSameText(e.key, key)) known = true;
        if (!known) current->entries.push_back(Entry{key, Unquote(std::string_view(line).substr(eq + 1))});
    }
}

const TIniFile::Section* TIniFile::FindSection(std::string_view name) const {
    for (const auto& s : sections_)
        if (AnsiSameText(s.name, name)) return &s;
    return nullptr;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view def) const {
    if (const Section* s = FindSection(section))
        for (const auto& e : s->entries)
            if (AnsiSameText(e.key, key)) return e.value;
    return std::string(def);
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
    std::string v = ReadString(section, key, "");
    return v.empty() ? def : StrToIntDef(v, def);
}

bool TIniFile::SectionExists(std::string_view section) const {
    return FindSection(section) != nullptr;
}

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const {
    if (const Section* s = FindSection(section))
        for (const auto& e : s->entries)
            if (AnsiSameText(e.key, key)) return true;
    return false;
}

void TIniFile::ReadSection(std::string_view section, TStringList& keys) const {
    keys.Clear();
    if (const Section* s = FindSection(section))
        for (const auto& e : s->entries) keys.Add(e.key);
}

void TIniFile::ReadSections(TStringList& sections) const {
    sections.Clear();
    for (const auto& s : sections_) sections.Add(s.name);
}

}  // namespace zrv::rtl
