/*
 * Narrows a working list of names step by step: setting the original names copies them into
 * resultList_, and each allow or deny list applied afterwards deletes names from it. A filter text
 * is cut into signed groups, which are fed one by one through SetAllowString and SetDenyString and
 * end in RemoveWhere. Deleted names come back only when the original names are set again, so the
 * order of calls decides the result.
 */
#include "support/TListFilter.h"

#include <memory>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Mask.h"
#include "support/Utilities.h"

namespace zrv {

TListFilter::TListFilter(rtl::TComponent* Owner) : rtl::TComponent(Owner) {}

void TListFilter::SetAllowList(const rtl::TStringList& Value) {
    allowList_.Assign(Value);
    ApplyAllowList();
}

void TListFilter::SetAllowString(std::string_view Value) {
    if (Value.empty()) return;
    SplitToList(stringDelimiter_ + std::string(Value), allowList_);
    ApplyAllowList();
}

void TListFilter::SetDenyList(const rtl::TStringList& Value) {
    denyList_.Assign(Value);
    ApplyDenyList();
}

void TListFilter::SetDenyString(std::string_view Value) {
    if (Value.empty()) return;
    SplitToList(stringDelimiter_ + std::string(Value), denyList_);
    ApplyDenyList();
}

void TListFilter::SetFilterList(const rtl::TStringList& Value) {
    filterList_.Assign(Value);
    ApplyFilterList();
}

// Groups begin with their sign; "," continues the current group with the
// group's own sign; the other sign starts a new group.
void TListFilter::SetFilterString(std::string_view Value) {
    if (Value.empty()) return;
    filterList_.Clear();
    std::string group = (Value.front() == '+' || Value.front() == '-') ? "" : "+";
    for (const char c : Value) {
        if (c != '+' && c != ',' && c != '-') {
            group += c;
        } else if (group.empty() || group.front() == c) {
            group += c;
        } else if (c == ',') {
            group += group.front();
        } else {
            filterList_.Add(group);
            group.assign(1, c);
        }
    }
    if (!group.empty()) filterList_.Add(group);
    ApplyFilterList();
}

void TListFilter::ApplyFilterList() {
    // Applying a group changes the allow or deny list, never FilterList.
    for (const std::string& group : filterList_.Items()) {
        if (group.empty()) continue;
        if (group.front() == '+') {
            // The group is passed with its sign, which serves as the separator when
            // StringDelimiter is empty: "+a+b" gives the entries a and b. Each group replaces the
            // list left by the previous group of its kind.
            SetAllowString(group);
        } else if (group.front() == '-') {
            SetDenyString(group);
        } else {
            throw rtl::Exception("Invalid FilterList property");
        }
    }
}

void TListFilter::SetOriginalList(const rtl::TStringList& Value) {
    originalList_.Assign(Value);
    resultList_.Assign(originalList_);
}

void TListFilter::SetOriginalString(std::string_view Value) {
    if (Value != originalString_) {
        originalString_.assign(Value);
        SplitToList(stringDelimiter_ + originalString_, originalList_);
    }
    // Done even for an unchanged text, so writing the same names again restarts the filtering.
    resultList_.Assign(originalList_);
}

std::string TListFilter::ResultString() const {
    std::string delimiter = stringDelimiter_;
    // With "|a|b" as the original text and b removed, this gives "|a".
    if (delimiter.empty() && !originalString_.empty()) delimiter.assign(1, originalString_.front());
    return JoinList(resultList_, delimiter);
}

void TListFilter::ApplyAllowList() {
    // An empty allow list means no restriction. Without this test no name would match and the
    // whole result would be deleted.
    if (allowList_.Count() > 0) RemoveWhere(allowList_, false);
}

void TListFilter::ApplyDenyList() {
    if (denyList_.Count() > 0) RemoveWhere(denyList_, true);
}

void TListFilter::RemoveWhere(const rtl::TStringList& List, bool Remove) {
    // Masks are compiled once per application, each when first needed, so
    // an invalid mask raises only when matching reaches it.
    std::vector<std::unique_ptr<rtl::TMask>> masks(static_cast<size_t>(List.Count()));
    auto matches = [&](const std::string& name) {
        // The exact comparison comes first, so a name found this way needs no mask compiled.
        if (List.IndexOf(name) >= 0) return true;
        if (!enableWildcards_) return false;
        for (int k = 0; k < List.Count(); ++k) {
            if (!masks[k]) masks[k] = std::make_unique<rtl::TMask>(List[k]);
            if (masks[k]->Matches(name)) return true;
        }
        return false;
    };
    int i = 0;
    while (i < resultList_.Count()) {
        // With the entry "a*", the names "ab" and "b" match true and false: allowing (Remove
        // false) deletes "b", denying (Remove true) deletes "ab".
        if (matches(resultList_[i]) == Remove) {
            // The next name slides into position i, so i must stay or that name would be skipped.
            resultList_.Delete(i);
        } else {
            ++i;
        }
    }
}

}  // namespace zrv
