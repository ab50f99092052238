/*
 * Builds a two-level lookup from parsed tab lines, from folded section name to phrase to
 * translation, and answers queries by trying the named section before a shared one. Both kinds of
 * query use one helper, which expects a section name that is already folded and compares phrases
 * exactly. Returned pointers refer into the table and are valid only while it lives.
 */
#include "TranslationTable.h"

namespace zrv::webutil {

TranslationTable::TranslationTable(const TabFile& file) {
    for (const TabLine& line : file.Lines) {
        if (line.Fields.size() != 2 || line.Fields[0].empty())
            RaiseTableError("Translation table", file.Path, line.Number,
                            "expected a phrase, a TAB and its translation");
        // emplace leaves an existing entry alone, so a repeated phrase keeps its first translation
        // and is not counted again.
        if (sections_[FoldWide(line.Section)].emplace(line.Fields[0], line.Fields[1]).second)
            ++count_;
    }
}

const std::u16string* TranslationTable::FindIn(const std::u16string& foldedSection,
                                               std::u16string_view text) const {
    auto s = sections_.find(foldedSection);
    if (s == sections_.end()) return nullptr;
    auto p = s->second.find(std::u16string(text));
    return p == s->second.end() ? nullptr : &p->second;
}

const std::u16string* TranslationTable::Find(std::u16string_view text,
                                             std::u16string_view section) const {
    if (!section.empty())
        if (const std::u16string* t = FindIn(FoldWide(section), text)) return t;
    return FindIn(u"", text);
}

const std::u16string* TranslationTable::FindValue(std::u16string_view text,
                                                  std::u16string_view section) const {
    if (!section.empty()) {
        std::u16string name = u"Values.";
        name += section;
        if (const std::u16string* t = FindIn(FoldWide(name), text)) return t;
    }
    // Passed without folding, so this literal must equal what FoldWide gives for the section name
    // "Values".
    return FindIn(u"VALUES", text);
}

}  // namespace zrv::webutil
