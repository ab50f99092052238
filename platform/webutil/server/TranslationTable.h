// The phrases of one language: "<DataPath>/Translations/<Language>.txt",
// lines "phrase<TAB>translation", grouped by "[Section]" lines; entries
// before the first section serve every section. Phrases match exactly;
// section names without regard to case. The first entry of a phrase in a
// section wins.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "TabFile.h"

namespace zrv::webutil {

class TranslationTable {
public:
    TranslationTable() = default;
    // Raises for a line that is not phrase, TAB, translation.
    explicit TranslationTable(const TabFile& file);

    // Translate: the section's entry, else the general entry, else null.
    const std::u16string* Find(std::u16string_view text, std::u16string_view section) const;
    // TranslateValue: the entry of section "Values.<section>" (when section
    // is not empty), else of section "Values", else null.
    const std::u16string* FindValue(std::u16string_view text, std::u16string_view section) const;
    size_t Count() const { return count_; }

private:
    using Phrases = std::unordered_map<std::u16string, std::u16string>;
    const std::u16string* FindIn(const std::u16string& foldedSection,
                                 std::u16string_view text) const;
    std::unordered_map<std::u16string, Phrases> sections_;  // by folded section name
    size_t count_ = 0;                                      // entries kept
};

}  // namespace zrv::webutil
