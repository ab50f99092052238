// Small stateless helpers used throughout the system: Boolean texts, token
// splitting and list texts, the library's own file and folder, the temporary
// folder, long path names, whole-file reading, elapsed seconds, user and
// computer names, the newest file date of a folder, tolerant number
// conversion and comparison, two text forms of a string hash and the
// library's version text.
//
// Paths use '/'. Every folder these functions return ends in '/'.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"

namespace zrv {

using Extended = long double;

class TStringHash;

// --- Boolean texts ---------------------------------------------------------

// True: TrueText when it is not empty, else "True"; False: FalseText when it
// is not empty, else "False".
std::string BoolToStr(bool Value, std::string_view TrueText = {},
                      std::string_view FalseText = {});
// True for exactly "-1" or a text whose first character is one of "1TYty";
// False otherwise (also for "" and for a text beginning with a blank).
bool StrToBool(std::string_view Text);

// --- Tokens and list texts -------------------------------------------------

// Cuts Text at the first occurrence of Separator: Token gets the text before
// it, Text the text after it. Without an occurrence (or with an empty
// Separator) Token gets the whole Text and Text becomes empty. Token is not
// trimmed; an empty piece gives an empty token.
// REQUIRES: Text and Token are different objects.
void NextToken(std::string& Text, std::string_view Separator, std::string& Token);
// The next item of a comma list: NextToken on ",", the item returned
// exactly as written (empty when none is left).
std::string NextCommaItem(std::string& Text);
// NextToken, then leading blanks and control characters are removed from
// Token (trailing ones stay).
void NextTokenTrimLeft(std::string& Text, std::string_view Separator, std::string& Token);

// Separator before every item, none at the end: ("a","b"),"|" -> "|a|b".
// An empty list gives "".
std::string JoinList(const rtl::TStringList& List, std::string_view Separator);
// Splits a list text whose first character is its separator into List:
// "|a| b|" -> "a","b"; "|a||b" -> "a","","b"; "|" clears List. Items lose
// leading blanks and control characters. An empty Text leaves List as it was.
void SplitToList(std::string_view Text, rtl::TStringList& List);

// --- The library, folders and files ----------------------------------------

// Full path of the library's own file (not the host's program).
std::string ModuleFileName();
// The folder of ModuleFileName, through LongPathName (ends in '/').
std::string ModuleDirectory();
// The temporary folder through LongPathName (ends in '/').
std::string TempDirectory();
// The path with each component after the first replaced by the name of the
// entry on disk that it names without regard to case (names beginning with a
// dot are taken as given); components that name nothing stay as given. Every
// component, the last one included, is followed by '/': "/TMP/x.TXT" gives
// "/tmp/x.txt/" when that file exists, "/a/b/" gives "/a/b/", and "" gives
// "/" (the first component is always taken unchanged).
std::string LongPathName(std::string_view Path);
// The whole file as bytes, found through the case-insensitive resolver.
// Raises rtl::EFOpenError when it cannot be opened.
std::string ReadFileToString(std::string_view FileName);
// (now - Start) * 86400: seconds from Start to the local time now.
double SecondsSince(rtl::TDateTime Start);
std::string CurrentUserName();      // user of the calling thread
std::string CurrentComputerName();  // host name
// The latest last-write time (local date-time) of the normal files matching
// Mask, a path whose last component may hold wildcards ("dir/*.mod"; no
// folder part means the current folder). As in a Windows file
// search, a final ".*" also matches names without an extension ("*.*" is
// every file); a Mask without a name part matches nothing. Folders and names
// beginning with a dot do not count. 0 when nothing matches. Raises
// rtl::EInOutError when a listed file vanishes before its date is read.
rtl::TDateTime NewestFileDate(std::string_view Mask);

// --- Numbers ---------------------------------------------------------------

// Text converted with the process's current decimal separator; Default when
// it is no valid number.
Extended StrToFloatDef(std::string_view Text, Extended Default);
// |A - B| <= |Tolerance|.
bool SameWithin(Extended A, Extended B, Extended Tolerance);

// --- Hash texts ------------------------------------------------------------
// Both walk the hash in its iteration order (Restart/Next), so they restart
// any iteration the caller had running over it.

// "<Name>" (when Name is not empty), then per key LF "<KEY>value</KEY>" or,
// for an empty value, LF "<KEY />", then LF "</Name>" (when Name is not
// empty). Nothing is escaped.
std::string HashToXml(TStringHash& Hash, std::string_view Name);
// "KEY=value;KEY2=value2" (no ";" at the end); "" for an empty hash.
std::string HashToParamString(TStringHash& Hash);

// --- Version ---------------------------------------------------------------

// The file version of FileName as decimal numbers joined by ".", the first
// Parts of its four numbers (Parts 0 or above 4 counts as 4): "2.5.0.7" with
// Parts 4, "2.5" with Parts 2. Only the library's own file (ModuleFileName)
// carries version information, namely rtl::LibraryVersion(); every other
// file, and a missing one, gives "".
std::string FileVersionString(std::string_view FileName, uint16_t Parts);

}  // namespace zrv
