/*
 * Turns text, paths, file dates and hashes into simple results, leaving operating-system work to
 * the rtl layer. NextToken is the shared cutter: it consumes its input string, and the path and
 * version code loop on it until that input is empty. Folder results pass through LongPathName,
 * which puts '/' after every component, so a file name can be appended directly. Nothing is kept
 * between calls, but the two hash writers move the iteration position of the hash they are given.
 */
#include "support/Utilities.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/rtl/Files.h"
#include "platform/rtl/Mask.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Process.h"
#include "platform/rtl/Text.h"
#include "support/THash.h"

namespace zrv {

// --- Boolean texts ---------------------------------------------------------

std::string BoolToStr(bool Value, std::string_view TrueText, std::string_view FalseText) {
    if (Value) return TrueText.empty() ? std::string("True") : std::string(TrueText);
    return FalseText.empty() ? std::string("False") : std::string(FalseText);
}

bool StrToBool(std::string_view Text) {
    // Compared whole because '-' is not among the accepted first characters: "-1" is true, "-10"
    // is false, while "10" passes on its '1'.
    if (Text == "-1") return true;
    if (Text.empty()) return false;
    switch (Text.front()) {
        case '1': case 'T': case 'Y': case 't': case 'y': return true;
        default: return false;
    }
}

// --- Tokens and list texts -------------------------------------------------

void NextToken(std::string& Text, std::string_view Separator, std::string& Token) {
    // An empty separator counts as not found. Searching for it would match at 0 and remove
    // nothing, so a caller looping until Text is empty would never finish.
    const size_t p = Separator.empty() ? std::string::npos : Text.find(Separator);
    if (p == std::string::npos) {
        Token = std::move(Text);
        // A moved-from string has unspecified content, so the clear is what guarantees the empty
        // Text that ends callers' loops.
        Text.clear();
        return;
    }
    // Token must be copied before the erase. With "a,b" p is 1: Token gets "a" and two characters
    // go, leaving "b". With "a," Text ends up empty, so a loop sees no further empty piece.
    Token.assign(Text, 0, p);
    Text.erase(0, p + Separator.size());
}

std::string NextCommaItem(std::string& Text) {
    std::string item;
    NextToken(Text, ",", item);
    return item;
}

void NextTokenTrimLeft(std::string& Text, std::string_view Separator, std::string& Token) {
    NextToken(Text, Separator, Token);
    size_t i = 0;
    while (i < Token.size() && static_cast<unsigned char>(Token[i]) <= ' ') ++i;
    Token.erase(0, i);
}

std::string JoinList(const rtl::TStringList& List, std::string_view Separator) {
    std::string result;
    for (const std::string& item : List.Items()) {
        result.append(Separator);
        result.append(item);
    }
    return result;
}

// Same pieces as taking the rest apart with NextTokenTrimLeft, without
// copying the rest for each piece.
void SplitToList(std::string_view Text, rtl::TStringList& List) {
    if (Text.empty()) return;
    const char separator = Text.front();
    std::string_view rest = Text.substr(1);
    // Clear runs before the pieces are read, so Text must not view storage owned by List.
    List.Clear();
    while (!rest.empty()) {
        const size_t p = rest.find(separator);
        std::string_view piece = rest.substr(0, p);
        // A separator at the very end leaves rest empty and stops the loop, which is why "|a|"
        // yields one item, not two.
        rest = (p == std::string_view::npos) ? std::string_view() : rest.substr(p + 1);
        size_t i = 0;
        while (i < piece.size() && static_cast<unsigned char>(piece[i]) <= ' ') ++i;
        List.Add(std::string(piece.substr(i)));
    }
}

// --- The library, folders and files ----------------------------------------

std::string ModuleFileName() { return rtl::ModuleFileName(); }

std::string ModuleDirectory() { return LongPathName(rtl::ExtractFilePath(ModuleFileName())); }

std::string TempDirectory() { return LongPathName(rtl::TempDirectory()); }

std::string LongPathName(std::string_view Path) {
    std::string rest(Path);
    std::string piece;
    // For an absolute path the first piece is empty and result starts as "/"; for "data/x" it
    // starts as "data/".
    NextToken(rest, "/", piece);
    std::string result = piece + '/';
    while (!rest.empty()) {
        NextToken(rest, "/", piece);
        // Names beginning with a dot are hidden entries: taken as given.
        if (!piece.empty() && piece.front() != '.') {
            // The candidate extends the already corrected prefix, so each component is looked up
            // inside the folder found so far. Empty pieces from doubled slashes skip the lookup
            // but still add their '/'.
            const std::string candidate = result + piece;
            if (rtl::FileExists(candidate) || rtl::DirectoryExists(candidate)) {
                piece = rtl::ExtractFileName(rtl::ResolvePath(candidate));
            }
        }
        result += piece;
        result += '/';
    }
    return result;
}

std::string ReadFileToString(std::string_view FileName) { return rtl::ReadWholeFile(FileName); }

// Date-times count in days, so a difference of 0.5 gives 43200; a Start later than now gives a
// negative result.
double SecondsSince(rtl::TDateTime Start) { return (rtl::Now() - Start) * 86400.0; }

std::string CurrentUserName() { return rtl::CurrentUserName(); }

std::string CurrentComputerName() { return rtl::CurrentComputerName(); }

rtl::TDateTime NewestFileDate(std::string_view Mask) {
    std::string folder = rtl::ExtractFilePath(Mask);
    if (folder.empty()) folder = "./";
    const std::string pattern = rtl::ExtractFileName(Mask);
    if (pattern.empty()) return 0;  // a folder alone names no file
    // As in a Windows file search, a final ".*" also finds
    // names without an extension: "*.*" names every file, "ab.*" also "ab".
    const rtl::TMask mask(pattern);
    std::unique_ptr<rtl::TMask> bare;
    // The size test keeps a pattern of just ".*" from producing an empty second mask. "ab.*" gives
    // the extra mask "ab", and "*.*" gives "*".
    if (pattern.size() > 2 && pattern.ends_with(".*")) {
        bare = std::make_unique<rtl::TMask>(std::string_view(pattern).substr(0, pattern.size() - 2));
    }
    rtl::TDateTime newest = 0;
    // Marks that newest holds a real date. Without it a date below 0 would lose against the
    // starting value.
    bool any = false;
    for (const std::string& name : rtl::ListFiles(folder, "*")) {
        if (!mask.Matches(name) && !(bare && bare->Matches(name))) continue;
        const rtl::TDateTime t = rtl::FileDateTime(folder + name);
        if (!any || t > newest) newest = t;
        any = true;
    }
    return newest;
}

// --- Numbers ---------------------------------------------------------------

Extended StrToFloatDef(std::string_view Text, Extended Default) {
    Extended value;
    // value is uninitialised until the conversion succeeds, so it is read only on that branch.
    return rtl::TryStrToFloat(Text, value) ? value : Default;
}

bool SameWithin(Extended A, Extended B, Extended Tolerance) {
    // The sign of Tolerance is irrelevant. A NaN operand makes the comparison false, and so do two
    // equal infinities, whose difference is NaN.
    return std::fabs(A - B) <= std::fabs(Tolerance);
}

// --- Hash texts ------------------------------------------------------------

std::string HashToXml(TStringHash& Hash, std::string_view Name) {
    std::string xml;
    if (!Name.empty()) {
        xml += '<';
        xml += Name;
        xml += '>';
    }
    Hash.Restart();
    while (Hash.Next()) {
        const std::string& key = Hash.CurrentKey();
        const std::string& value = Hash.GetItem(key);
        // The line feed comes before each element, so with an empty Name a non-empty hash gives
        // text that starts with a line feed.
        xml += '\n';
        xml += '<';
        xml += key;
        if (value.empty()) {
            xml += " />";
        } else {
            xml += '>';
            xml += value;
            xml += "</";
            xml += key;
            xml += '>';
        }
    }
    if (!Name.empty()) {
        xml += "\n</";
        xml += Name;
        xml += '>';
    }
    return xml;
}

std::string HashToParamString(TStringHash& Hash) {
    std::string text;
    Hash.Restart();
    while (Hash.Next()) {
        const std::string& key = Hash.CurrentKey();
        text += key;
        text += '=';
        text += Hash.GetItem(key);
        text += ';';
    }
    // Drops the last ';'. The guard is needed because pop_back on an empty string is undefined.
    if (!text.empty()) text.pop_back();
    return text;
}

// --- Version ---------------------------------------------------------------

namespace {

// Whether FileName names the library's own file (the one file that carries
// version information).
bool IsModuleFile(std::string_view FileName) {
    if (FileName.empty() || !rtl::FileExists(FileName)) return false;
    const std::string module = ModuleFileName();
    if (module.empty()) return false;
    // Both sides are expanded and resolved the same way, so a relative spelling of the module's
    // path can still compare equal.
    return rtl::ResolvePath(rtl::ExpandFileName(FileName)) ==
           rtl::ResolvePath(rtl::ExpandFileName(module));
}

}  // namespace

std::string FileVersionString(std::string_view FileName, uint16_t Parts) {
    if (Parts == 0 || Parts > 4) Parts = 4;
    if (!IsModuleFile(FileName)) return {};

    // "major.minor.release.build", each kept to 16 bits as in a fixed file
    // version; missing numbers count as 0.
    uint32_t numbers[4] = {0, 0, 0, 0};
    std::string rest = rtl::LibraryVersion();
    std::string piece;
    // Stops after four numbers or when the text runs out: "2.5" fills 2 and 5 and leaves two
    // zeros. A piece that does not convert also stays 0, and 65537 is masked to 1.
    for (int k = 0; k < 4 && !rest.empty(); ++k) {
        NextToken(rest, ".", piece);
        int64_t n = 0;
        if (rtl::TryStrToInt64(piece, n)) numbers[k] = static_cast<uint32_t>(n) & 0xFFFFu;
    }
    std::string text;
    for (int k = 0; k < Parts; ++k) {
        if (k > 0) text += '.';
        text += std::to_string(numbers[k]);
    }
    return text;
}

}  // namespace zrv
