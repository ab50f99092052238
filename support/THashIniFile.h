// THashIniFile: a whole INI file held in memory as a table of sections
// whose values are tables of keys. The file is parsed once, on creation;
// every read is two hash look-ups. Changes stay in memory until UpdateFile
// writes the whole file back; nothing is written on destruction.
//
// With IgnoreCase on, section names and keys are stored upper-cased: they
// are compared without regard to case, listed and written back in upper
// case. Values keep their case.
//
// Parsing rules (lines end at CR LF, LF or CR):
//   - empty lines and lines beginning with a blank or ';' are skipped
//     (no other comment form: "#x=1" is a key, "a=b ;c" has the value "b ;c");
//   - "[name]" (first character '[', last ']') starts a section, the name
//     untrimmed; a repeated header discards the earlier section; "[]" makes
//     no section and the key lines up to the next header are ignored;
//   - any other line is a key line: the key is the text before the first
//     '=' without leading blanks and control characters (trailing blanks
//     stay), the value everything after it, untrimmed; no '=' means an empty
//     value; a repeated key keeps its place and takes the last value; key
//     lines before the first header are ignored; an empty key inside a
//     section raises EHashInvalidKeyError.
//
// Every operation given an empty section name or key raises
// EHashInvalidKeyError "Key cannot be an empty string".
// An object is used by one thread at a time.
#pragma once

#include <string>
#include <string_view>

#include "platform/rtl/StringList.h"
#include "support/THash.h"

namespace zrv {

class THashIniFile {
public:
    // Loads FileName when it is not empty and exists (through the
    // case-insensitive resolver); otherwise starts with no sections. Read
    // errors propagate (rtl::EFOpenError).
    THashIniFile(std::string FileName, bool IgnoreCase);
    ~THashIniFile() = default;
    THashIniFile(const THashIniFile&) = delete;
    THashIniFile& operator=(const THashIniFile&) = delete;

    // The name given at creation.
    const std::string& FileName() const { return fileName_; }
    bool IgnoreCase() const { return ignoreCase_; }

    // The key's value, or Default when the section or the key is missing.
    std::string ReadString(std::string_view Section, std::string_view Ident,
                           std::string_view Default) const;
    // Sets the key, creating the section when missing.
    void WriteString(std::string_view Section, std::string_view Ident, std::string Value);
    // Clears Strings and fills it with the section's keys in iteration order
    // (nothing when the section is missing).
    void ReadSection(std::string_view Section, rtl::TStringList& Strings);
    // Clears Strings and fills it with the section names in iteration order.
    void ReadSections(rtl::TStringList& Strings);
    // Clears Strings and fills it with "key=value" per key of the section.
    void ReadSectionValues(std::string_view Section, rtl::TStringList& Strings);
    // Removes the section and its keys when it exists.
    void EraseSection(std::string_view Section);
    // Removes the key when the section and the key exist.
    void DeleteKey(std::string_view Section, std::string_view Ident);
    // Writes every section ("[name]", "key=value" lines in iteration order,
    // then an empty line) to FileName, each line ending in CR LF, replacing
    // the file's content. Comments and the file's order are not kept. Write
    // errors propagate (rtl::EFCreateError).
    void UpdateFile();

    // Conversions over ReadString/WriteString:
    // ReadInteger: "0x"/"0X" followed by at least one character is read as
    // hexadecimal; otherwise rtl::StrToInt rules (leading blanks, a sign,
    // decimal, or hex after "$", "x", "0x"); a text that does not convert
    // (empty, trailing blanks, letters) gives Default.
    int ReadInteger(std::string_view Section, std::string_view Ident, int Default) const;
    void WriteInteger(std::string_view Section, std::string_view Ident, int Value);
    // ReadInteger with 1/0 for Default, compared with 0: "True" gives Default.
    bool ReadBool(std::string_view Section, std::string_view Ident, bool Default) const;
    void WriteBool(std::string_view Section, std::string_view Ident, bool Value);  // "1"/"0"
    // Empty text or no number (current decimal separator) gives Default.
    double ReadFloat(std::string_view Section, std::string_view Ident, double Default) const;
    void WriteFloat(std::string_view Section, std::string_view Ident, double Value);
    // True when the section holds at least one key.
    bool SectionExists(std::string_view Section);
    // True when the section has a key equal to Ident ignoring case.
    bool ValueExists(std::string_view Section, std::string_view Ident);

private:
    void Parse(std::string_view Text);
    // The section's table, or nullptr.
    TStringHash* FindSection(std::string_view Section) const;
    // A new empty section table stored under Section (replacing any).
    TStringHash* NewSection(std::string_view Section);

    std::string fileName_;  // file named at creation, read once and written by UpdateFile
    bool ignoreCase_;       // names and keys upper-cased
    TObjectHash sections_;  // section name -> owned TStringHash of keys
};

}  // namespace zrv
