/*
 * Keeps an INI text as a two-level hash: one table maps section names to the key tables it owns,
 * and the constructor fills both levels by parsing the file. Key operations check the key, find
 * the section's table and then work on it; the typed readers and writers all go through ReadString
 * and WriteString. Listing and saving walk a table with Restart and Next, and that position
 * belongs to the table itself, so two walks over one table must not be nested. Changes reach the
 * disk only through UpdateFile.
 */
#include "support/THashIniFile.h"

#include "platform/rtl/CheckedMath.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Text.h"

namespace zrv {

namespace {

const char kEmptyKey[] = "Key cannot be an empty string";

void CheckName(std::string_view Name) {
    if (Name.empty()) throw EHashInvalidKeyError(kEmptyKey);
}

}  // namespace

THashIniFile::THashIniFile(std::string FileName, bool IgnoreCase)
    : fileName_(std::move(FileName)), ignoreCase_(IgnoreCase) {
    // Has to come before Parse, so that section names loaded from the file follow the same case
    // rule as later look-ups.
    sections_.SetIgnoreCase(ignoreCase_);
    if (!fileName_.empty() && rtl::FileExists(fileName_)) Parse(rtl::ReadWholeFile(fileName_));
}

TStringHash* THashIniFile::FindSection(std::string_view Section) const {
    CheckName(Section);
    // The cast relies on NewSection being the one place that stores into sections_, and on it
    // storing nothing but TStringHash objects.
    return static_cast<TStringHash*>(sections_.TryGetItem(Section));
}

TStringHash* THashIniFile::NewSection(std::string_view Section) {
    auto* table = new TStringHash;
    table->SetIgnoreCase(ignoreCase_);
    // Until SetItem returns, this function is the table's only holder, so an exception here would
    // leak it without the delete.
    try {
        sections_.SetItem(Section, table);
    } catch (...) {
        delete table;
        throw;
    }
    return table;
}

void THashIniFile::Parse(std::string_view Text) {
    sections_.Clear();
    // Table that receives the key lines. It is null before the first header and after "[]", which
    // is how the lines there get dropped.
    TStringHash* current = nullptr;
    size_t pos = 0;
    while (pos < Text.size()) {
        // One line, ending at CR LF, LF or CR.
        size_t end = Text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = Text.size();
        const std::string_view line = Text.substr(pos, end - pos);
        pos = end;
        // Steps over the line end: in "a\r\nb" the line ends at 1 and pos moves to 3, while a lone
        // CR or LF moves it by 1. A last line without a line end leaves pos at the end of the
        // text.
        if (pos < Text.size()) {
            pos += (Text[pos] == '\r' && pos + 1 < Text.size() && Text[pos + 1] == '\n') ? 2 : 1;
        }

        // Only a space counts as the leading blank here; a line starting with a tab goes on and
        // loses the tab from its key below.
        if (line.empty() || line.front() == ' ' || line.front() == ';') continue;
        // Both brackets are needed: "[a]=1" ends in '1' and is therefore taken as a key line.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            const std::string_view name = line.substr(1, line.size() - 2);
            current = name.empty() ? nullptr : NewSection(name);
            continue;
        }
        if (current == nullptr) continue;
        const size_t eq = line.find('=');
        // Without '=' eq is npos, and substr then takes the whole line as the key.
        std::string_view key = line.substr(0, eq);
        // The unsigned cast keeps bytes from 0x80 up from comparing as negative and being stripped
        // as blanks. "\tname=1" gives the key "name".
        size_t i = 0;
        while (i < key.size() && static_cast<unsigned char>(key[i]) <= ' ') ++i;
        key.remove_prefix(i);
        std::string value = eq == std::string_view::npos ? std::string() : std::string(line.substr(eq + 1));
        current->SetItem(key, std::move(value));
    }
}

std::string THashIniFile::ReadString(std::string_view Section, std::string_view Ident,
                                     std::string_view Default) const {
    // Checked first, so an empty key raises even when the section is missing.
    CheckName(Ident);
    const TStringHash* table = FindSection(Section);
    const std::string* value = table ? table->TryGetItem(Ident) : nullptr;
    return value ? *value : std::string(Default);
}

void THashIniFile::WriteString(std::string_view Section, std::string_view Ident, std::string Value) {
    // Checked before NewSection can run, so an empty key does not leave a new empty section
    // behind.
    CheckName(Ident);
    TStringHash* table = FindSection(Section);
    if (table == nullptr) table = NewSection(Section);
    table->SetItem(Ident, std::move(Value));
}

void THashIniFile::ReadSection(std::string_view Section, rtl::TStringList& Strings) {
    Strings.Clear();
    TStringHash* table = FindSection(Section);
    if (table == nullptr) return;
    table->Restart();
    while (table->Next()) Strings.Add(table->CurrentKey());
}

void THashIniFile::ReadSections(rtl::TStringList& Strings) {
    Strings.Clear();
    sections_.Restart();
    while (sections_.Next()) Strings.Add(sections_.CurrentKey());
}

void THashIniFile::ReadSectionValues(std::string_view Section, rtl::TStringList& Strings) {
    Strings.Clear();
    TStringHash* table = FindSection(Section);
    if (table == nullptr) return;
    table->Restart();
    while (table->Next()) {
        const std::string& key = table->CurrentKey();
        Strings.Add(key + '=' + table->GetItem(key));
    }
}

void THashIniFile::EraseSection(std::string_view Section) {
    TStringHash* table = FindSection(Section);
    if (table == nullptr) return;
    table->Clear();
    sections_.Delete(Section);
}

void THashIniFile::DeleteKey(std::string_view Section, std::string_view Ident) {
    CheckName(Ident);
    TStringHash* table = FindSection(Section);
    if (table != nullptr && table->Exists(Ident)) table->Delete(Ident);
}

// The whole text is built before the file is touched, so an exception while collecting leaves the
// old content in place. The inner walk uses the section table's own position and does not disturb
// the outer one. A section without keys still gets its header line.
void THashIniFile::UpdateFile() {
    std::string text;
    sections_.Restart();
    while (sections_.Next()) {
        const std::string& name = sections_.CurrentKey();
        auto* table = static_cast<TStringHash*>(sections_.GetItem(name));
        text += '[';
        text += name;
        text += "]\r\n";
        table->Restart();
        while (table->Next()) {
            const std::string& key = table->CurrentKey();
            text += key;
            text += '=';
            text += table->GetItem(key);
            text += "\r\n";
        }
        text += "\r\n";
    }
    rtl::WriteWholeFile(fileName_, text);
}

// --- Conversions -----------------------------------------------------------

int THashIniFile::ReadInteger(std::string_view Section, std::string_view Ident, int Default) const {
    std::string text = ReadString(Section, Ident, "");
    // "0x1F" becomes "$1F" before conversion. "0x" alone has only two characters and is passed on
    // unchanged.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text = "$" + text.substr(2);
    }
    return rtl::StrToIntDef(text, Default);
}

void THashIniFile::WriteInteger(std::string_view Section, std::string_view Ident, int Value) {
    WriteString(Section, Ident, rtl::IntToStr(Value));
}

bool THashIniFile::ReadBool(std::string_view Section, std::string_view Ident, bool Default) const {
    // Any non-zero number counts as true, so "2" and "-1" do as well as "1".
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void THashIniFile::WriteBool(std::string_view Section, std::string_view Ident, bool Value) {
    WriteString(Section, Ident, Value ? "1" : "0");
}

double THashIniFile::ReadFloat(std::string_view Section, std::string_view Ident, double Default) const {
    const std::string text = ReadString(Section, Ident, "");
    if (text.empty()) return Default;
    rtl::Extended value;
    if (!rtl::TryStrToFloat(text, value)) return Default;
    // A number beyond the range of a Double raises EOverflow rather than
    // giving an infinity.
    return rtl::CheckedDouble(value);
}

void THashIniFile::WriteFloat(std::string_view Section, std::string_view Ident, double Value) {
    WriteString(Section, Ident, rtl::FloatToStr(Value));
}

bool THashIniFile::SectionExists(std::string_view Section) {
    rtl::TStringList keys;
    ReadSection(Section, keys);
    return keys.Count() > 0;
}

bool THashIniFile::ValueExists(std::string_view Section, std::string_view Ident) {
    rtl::TStringList keys;
    ReadSection(Section, keys);
    // The search runs on the copied key list, whose comparison ignores case whatever ignoreCase_
    // says.
    return keys.IndexOf(Ident) >= 0;
}

}  // namespace zrv
