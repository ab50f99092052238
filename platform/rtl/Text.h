// Text handling. Inside the system text is single-byte ANSI (code page
// 1252 unless configured otherwise) in std::string; wide text is UTF-16 in
// std::u16string; libxml2 takes UTF-8. This module is the only place that
// converts between them (through iconv).
//
// Case rules: UpperCase/LowerCase/CompareText/SameText touch ASCII only;
// the Ansi* functions follow the code page (Windows-1252 letters included).
// Nothing here reads the C locale.
#pragma once

#include <string>
#include <string_view>

namespace zrv::rtl {

// The process's ANSI code page (default 1252). A code page the converter
// does not know (IsValidCodePage false) is converted and cased as 1252.
int AnsiCodePage();
void SetAnsiCodePage(int codePage);

// Conversions. Characters that the target cannot hold become '?'. Invalid
// input sequences are replaced, never cause a failure.
std::u16string AnsiToWide(std::string_view ansi);
std::u16string AnsiToWide(std::string_view ansi, int codePage);
std::string WideToAnsi(std::u16string_view wide);
std::string WideToAnsi(std::u16string_view wide, int codePage);
std::u16string Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::u16string_view wide);
std::string AnsiToUtf8(std::string_view ansi);
std::string AnsiToUtf8(std::string_view ansi, int codePage);
std::string Utf8ToAnsi(std::string_view utf8);
std::string Utf8ToAnsi(std::string_view utf8, int codePage);
// True when the code page is known to the converter.
bool IsValidCodePage(int codePage);

// ASCII-only case.
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
int CompareStr(std::string_view a, std::string_view b);   // byte order, <0/0/>0
int CompareText(std::string_view a, std::string_view b);  // ASCII case ignored
bool SameText(std::string_view a, std::string_view b);

// Code-page case (current ANSI code page). AnsiCompareText compares the
// lower-case forms byte by byte, so it is 0 for texts that differ only in
// case; AnsiCompareStr does the same and then, for such texts, orders by the
// exact bytes ("A" < "a" < "B"). Double-byte code pages and UTF-8 (65001)
// are changed through UTF-16, whole characters only; AnsiUpperChar and
// AnsiLowerChar change only ASCII letters there.
std::string AnsiUpperCase(std::string_view s);
std::string AnsiLowerCase(std::string_view s);
int AnsiCompareText(std::string_view a, std::string_view b);
int AnsiCompareStr(std::string_view a, std::string_view b);
bool AnsiSameText(std::string_view a, std::string_view b);
char AnsiUpperChar(char c);
char AnsiLowerChar(char c);

// Trim removes every character up to and including the blank (code <= 32).
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// 1-based position of sub in s, 0 when absent (the original's Pos).
size_t Pos(std::string_view sub, std::string_view s);
bool StartsText(std::string_view prefix, std::string_view s);  // ASCII case ignored
bool EndsText(std::string_view suffix, std::string_view s);

enum ReplaceFlags { rfNone = 0, rfReplaceAll = 1, rfIgnoreCase = 2 };
std::string StringReplace(std::string_view s, std::string_view from, std::string_view to,
                          int flags);
std::string StringOfChar(char c, size_t count);
// "'" + s with quotes doubled + "'".
std::string QuotedStr(std::string_view s);

}  // namespace zrv::rtl
