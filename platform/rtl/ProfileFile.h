// TIniFile: a read-mostly settings file with the Windows private-profile
// rules: section and key names compared without regard to case (ANSI), the
// first occurrence of a section or key wins, values trimmed of blanks and one
// pair of surrounding quotes (" or '), lines beginning with ';' are comments,
// lines without '=' inside a section are ignored. The file is read when the
// object is made (a missing file reads as empty) and again by Reload.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/StringList.h"

namespace zrv::rtl {

class TIniFile {
public:
    explicit TIniFile(std::string fileName);
    const std::string& FileName() const { return fileName_; }
    void Reload();

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view def) const;
    // Integers as the original: StrToIntDef of the value text.
    int ReadInteger(std::string_view section, std::string_view key, int def) const;
    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    // Keys of one section in file order; names of all sections in file order.
    void ReadSection(std::string_view section, TStringList& keys) const;
    void ReadSections(TStringList& sections) const;

private:
    struct Entry { std::string key, value; };
    struct Section { std::string name; std::vector<Entry> entries; };
    const Section* FindSection(std::string_view name) const;

    std::string fileName_;           // the file as given
    std::vector<Section> sections_;  // parsed content, file order
};

}  // namespace zrv::rtl
