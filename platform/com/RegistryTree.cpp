/*
 * Keeps one hive as a flat sorted map from folded full path to key, with no tree of nodes. The
 * hierarchy lies in the paths: CreateKey stores every parent along with a key, and SubKeys and
 * DeleteKey find descendants as the range of entries that begin with "key\". Every lookup first
 * passes through Normalise and Fold, while the spelling used at creation is kept for display and
 * saving. Parse and Save convert to and from text, with Escape and Unescape as a matching pair.
 */
#include "platform/com/RegistryTree.h"

#include "platform/com/ErrorInfo.h"
#include "platform/rtl/Text.h"

namespace zrv::com {

namespace {

std::string Escape(std::string_view text, bool isName) {
    std::string out;
    out.reserve(text.size() + 2);
    // A name beginning with one of these would otherwise be read back as the default value, a key
    // line or a comment.
    if (isName && !text.empty() && (text[0] == '@' || text[0] == '[' || text[0] == ';'))
        out += '\\';
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '=':
                // Only names need this: the first unescaped '=' ends the name, and the value runs
                // to the end of the line.
                if (isName) out += '\\';
                out += '=';
                break;
            default: out += c; break;
        }
    }
    return out;
}

// Reads an escaped text up to an unescaped stop character (or the end);
// `pos` ends on the stop character or at the end.
std::string Unescape(std::string_view line, size_t& pos, char stop) {
    std::string out;
    while (pos < line.size() && line[pos] != stop) {
        char c = line[pos++];
        if (c == '\\' && pos < line.size()) {
            char e = line[pos++];
            // Any character other than n and r stands for itself, which covers "\\", "\=" and
            // "\@". As the pair is consumed together, an escaped stop character does not end the
            // text. A lone '\' at the end of the line is kept.
            out += e == 'n' ? '\n' : e == 'r' ? '\r' : e;
        } else {
            out += c;
        }
    }
    return out;
}

// Save writes key paths unescaped, so a line break in one would split its line. The cast to
// unsigned keeps bytes from 128 up from counting as negative where char is signed.
void CheckKeyName(std::string_view key) {
    for (char c : key)
        if (static_cast<unsigned char>(c) < 32)
            throw EOleError("Invalid registry key name \"" + std::string(key) + "\"");
}

}  // namespace

std::string RegistryTree::Normalise(std::string_view key) {
    std::string out;
    size_t start = 0;
    while (start <= key.size()) {
        size_t end = key.find('\\', start);
        if (end == std::string_view::npos) end = key.size();
        if (end > start) {
            if (!out.empty()) out += '\\';
            out.append(key.substr(start, end - start));
        }
        start = end + 1;
    }
    return out;
}

std::string RegistryTree::Fold(std::string_view text) { return rtl::AnsiUpperCase(text); }

RegistryTree::Key* RegistryTree::FindKey(std::string_view key) {
    auto it = keys_.find(Fold(Normalise(key)));
    return it == keys_.end() ? nullptr : &it->second;
}

const RegistryTree::Key* RegistryTree::FindKey(std::string_view key) const {
    auto it = keys_.find(Fold(Normalise(key)));
    return it == keys_.end() ? nullptr : &it->second;
}

bool RegistryTree::KeyExists(std::string_view key) const {
    // The root exists even when it has no entry in the map.
    return Normalise(key).empty() || FindKey(key) != nullptr;
}

const std::string* RegistryTree::Value(std::string_view key, std::string_view name) const {
    const Key* k = FindKey(key);
    if (!k) return nullptr;
    std::string folded = Fold(name);
    for (const auto& [n, v] : k->Values)
        if (Fold(n) == folded) return &v;
    return nullptr;
}

std::vector<std::string> RegistryTree::SubKeys(std::string_view key) const {
    std::string prefix = Fold(Normalise(key));
    // The added '\' keeps "AB" from passing as a subkey of "A". For the root the prefix stays
    // empty and the scan covers the whole map.
    if (!prefix.empty()) prefix += '\\';
    std::vector<std::string> names;
    for (auto it = keys_.lower_bound(prefix); it != keys_.end(); ++it) {
        const std::string& folded = it->first;
        if (folded.compare(0, prefix.size(), prefix) != 0) break;
        if (folded.size() == prefix.size()) continue;  // the root's own entry
        // Another '\' after the prefix marks a deeper descendant, not a direct subkey.
        if (folded.find('\\', prefix.size()) != std::string::npos) continue;
        // For "Software" the prefix is "SOFTWARE\", 9 characters, so "Software\Classes" yields
        // "Classes". The cut in Path relies on Fold leaving the length unchanged.
        names.push_back(it->second.Path.substr(prefix.size()));
    }
    return names;
}

std::vector<std::string> RegistryTree::ValueNames(std::string_view key) const {
    std::vector<std::string> names;
    if (const Key* k = FindKey(key))
        for (const auto& [n, v] : k->Values) names.push_back(n);
    return names;
}

void RegistryTree::CreateKey(std::string_view key) {
    std::string path = Normalise(key);
    CheckKeyName(path);
    size_t end = 0;
    while (end != std::string::npos && !path.empty()) {
        // For "A\B" the first round finds the '\' at 1 and creates "A"; the second finds none, so
        // substr takes the whole path, creates "A\B" and the loop ends. Searching from 1 skips
        // nothing, as a normalised path never begins with '\'.
        end = path.find('\\', end + 1);
        std::string prefix = path.substr(0, end);
        std::string folded = Fold(prefix);
        if (keys_.find(folded) == keys_.end()) keys_.emplace(folded, Key{prefix, {}});
    }
    // The root gets an entry of its own, with an empty path, so that it can hold values.
    if (path.empty() && keys_.find("") == keys_.end()) keys_.emplace("", Key{"", {}});
}

void RegistryTree::SetValue(std::string_view key, std::string_view name, std::string_view value) {
    CreateKey(key);
    // Cannot be null, since CreateKey has just made sure of the key.
    Key* k = FindKey(key);
    std::string folded = Fold(name);
    for (auto& [n, v] : k->Values) {
        if (Fold(n) == folded) {
            // Only the value changes; the name keeps its earlier spelling and place.
            v = value;
            return;
        }
    }
    k->Values.emplace_back(std::string(name), std::string(value));
}

bool RegistryTree::DeleteValue(std::string_view key, std::string_view name) {
    Key* k = FindKey(key);
    if (!k) return false;
    std::string folded = Fold(name);
    for (auto it = k->Values.begin(); it != k->Values.end(); ++it) {
        if (Fold(it->first) == folded) {
            k->Values.erase(it);
            return true;
        }
    }
    return false;
}

bool RegistryTree::DeleteKey(std::string_view key) {
    std::string folded = Fold(Normalise(key));
    // The root cannot be deleted.
    if (folded.empty()) return false;
    auto it = keys_.find(folded);
    if (it == keys_.end()) return false;
    keys_.erase(it);
    // Subkeys sort together after the prefix "key\", but not necessarily
    // right after the key itself: "A B" and "A.1" sort between "A" and "A\B".
    std::string prefix = folded + '\\';
    it = keys_.lower_bound(prefix);
    while (it != keys_.end() && it->first.compare(0, prefix.size(), prefix) == 0)
        it = keys_.erase(it);
    return true;
}

bool RegistryTree::Parse(std::string_view text, int& badLine) {
    // Earlier contents are dropped first. After a failure the tree holds the keys and values read
    // before the bad line.
    keys_.clear();
    Key* current = nullptr;
    int number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        // Accepts files with CR LF line ends. A carriage return that belongs to a value is not
        // lost, because Save writes it as an escape.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            if (line.back() != ']') return badLine = number, false;
            std::string path = Normalise(line.substr(1, line.size() - 2));
            // Checked here so that a bad name is reported with its line number; CreateKey would
            // raise instead.
            for (char c : path)
                if (static_cast<unsigned char>(c) < 32) return badLine = number, false;
            CreateKey(path);
            current = FindKey(path);
            continue;
        }
        if (!current) return badLine = number, false;
        size_t pos = 0;
        std::string name;
        // Tested before unescaping: "@=x" sets the default value, while "\@=x" sets a value named
        // "@".
        if (line.size() >= 2 && line[0] == '@' && line[1] == '=') {
            pos = 1;
        } else {
            // The line "a\=b=c=d" gives the name "a=b" and the value "c=d".
            name = Unescape(line, pos, '=');
            if (name.empty()) return badLine = number, false;
        }
        if (pos >= line.size()) return badLine = number, false;
        ++pos;  // the '='
        // The line holds no line break, so this reads to its end.
        std::string value = Unescape(line, pos, '\n');
        current->Values.emplace_back(std::move(name), std::move(value));
    }
    return true;
}

// Builds the text from the map alone, so comments and blank lines of a file that was parsed are
// not carried over. An entry for the root comes first, as "[]", which Parse reads back as the
// root.
std::string RegistryTree::Save() const {
    std::string out = "; ZRV registry hive\n";
    for (const auto& [folded, key] : keys_) {
        out += "\n[" + key.Path + "]\n";
        for (const auto& [name, value] : key.Values) {
            out += name.empty() ? std::string("@") : Escape(name, true);
            out += '=';
            out += Escape(value, false);
            out += '\n';
        }
    }
    return out;
}

}  // namespace zrv::com
