// RegistryTree: one hive in memory, and its text form. Used by the registry
// functions (Registry.h), which read and write hive files through it.
//
// Text form, one line each, in key order (case ignored):
//   [Software\Classes\CLSID\{...}]      a key
//   @=value                              its default value
//   name=value                           a named value
// In names and values '\' is written "\\", a line break "\n", a carriage
// return "\r"; in names '=' is written "\=" and a name "@" is written "\@".
// Blank lines and lines beginning with ';' are ignored.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zrv::com {

class RegistryTree {
public:
    // Parses the text form. Returns false and sets badLine (1-based) when a
    // line is neither a key, a value, blank nor a comment, or a value comes
    // before the first key.
    bool Parse(std::string_view text, int& badLine);
    std::string Save() const;

    bool KeyExists(std::string_view key) const;
    // Null when the key or value is missing; valid until the next change.
    const std::string* Value(std::string_view key, std::string_view name) const;
    // Names of the direct subkeys, as created, sorted ignoring case.
    std::vector<std::string> SubKeys(std::string_view key) const;
    // Value names in the order written ("" for the default value).
    std::vector<std::string> ValueNames(std::string_view key) const;

    // Creates the key and its parents (existing keys are kept). Raises
    // EOleError for a name holding control characters.
    void CreateKey(std::string_view key);
    void SetValue(std::string_view key, std::string_view name, std::string_view value);
    // True when something was removed.
    bool DeleteValue(std::string_view key, std::string_view name);
    bool DeleteKey(std::string_view key);  // with its subkeys

    // The key path with empty components dropped ("\a\\b\" -> "a\b").
    static std::string Normalise(std::string_view key);

private:
    struct Key {
        std::string Path;                                        // as created
        std::vector<std::pair<std::string, std::string>> Values;  // name, value
    };
    static std::string Fold(std::string_view text);  // case-folded lookup form
    Key* FindKey(std::string_view key);
    const Key* FindKey(std::string_view key) const;
    std::map<std::string, Key> keys_;  // by folded normalised path
};

}  // namespace zrv::com
