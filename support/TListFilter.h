// TListFilter: filters a list of names through allow and deny groups with
// wildcards.
//
// Write the names first (OriginalString or OriginalList: this throws away
// the filtering done so far), then the filter (FilterString, AllowString,
// DenyString or the lists), and read ResultString or ResultList last. Every
// effect happens when a property is written.
//
// A filter text is split into groups that begin with "+" (allow) or "-"
// (deny); "," continues the current group: "Current" -> "+Current";
// "+a,b-c" -> "+a+b", "-c"; "a-b+c" -> "+a", "-b", "+c". Groups act in
// order, each on what the groups before it left: an allow group removes the
// names matching none of its entries, a deny group the names matching one.
// A name matches an entry when it equals it ignoring case, or else (with
// EnableWildcards) when the first entry that matches it as a mask does.
//
// List texts are split after StringDelimiter (empty by default) is put in
// front of them, so by default every list text begins with its own separator
// ("|a|b"); the sign of a group is thus its separator.
//
// Failures: a group beginning with neither sign (only possible through
// SetFilterList) raises rtl::Exception "Invalid FilterList property"; an
// invalid mask raises rtl::EMaskException while matching.
// An object is used by one thread at a time.
#pragma once

#include <string>
#include <string_view>

#include "platform/rtl/Component.h"
#include "platform/rtl/StringList.h"

namespace zrv {

class TListFilter : public rtl::TComponent {
public:
    explicit TListFilter(rtl::TComponent* Owner = nullptr);
    ~TListFilter() override = default;
    const char* ClassName() const override { return "TListFilter"; }

    // Names or masks to keep: writing copies the list and applies it.
    const rtl::TStringList& AllowList() const { return allowList_; }
    void SetAllowList(const rtl::TStringList& Value);
    // A list text replacing AllowList, applied at once; "" changes nothing.
    void SetAllowString(std::string_view Value);
    // Names or masks to remove: writing copies the list and applies it.
    const rtl::TStringList& DenyList() const { return denyList_; }
    void SetDenyList(const rtl::TStringList& Value);
    // A list text replacing DenyList, applied at once; "" changes nothing.
    void SetDenyString(std::string_view Value);

    // Masks are tried after exact names; true after construction.
    bool EnableWildcards() const { return enableWildcards_; }
    void SetEnableWildcards(bool Value) { enableWildcards_ = Value; }

    // The filter's groups; writing copies and applies them.
    const rtl::TStringList& FilterList() const { return filterList_; }
    void SetFilterList(const rtl::TStringList& Value);
    // A filter text, parsed into FilterList and applied; "" changes nothing.
    void SetFilterString(std::string_view Value);

    // The names to filter; writing copies and resets ResultList to them
    // (OriginalString is not changed).
    const rtl::TStringList& OriginalList() const { return originalList_; }
    void SetOriginalList(const rtl::TStringList& Value);
    // A list text of the names: when it differs (with case) from the current
    // one it is stored and split into OriginalList; in any case ResultList
    // becomes a copy of OriginalList.
    const std::string& OriginalString() const { return originalString_; }
    void SetOriginalString(std::string_view Value);

    // The names that passed so far.
    const rtl::TStringList& ResultList() const { return resultList_; }
    // ResultList joined with the delimiter before every entry: the
    // delimiter is StringDelimiter, or when that is empty the first
    // character of OriginalString (none when that is empty too). An empty
    // ResultList gives "".
    std::string ResultString() const;

    const std::string& StringDelimiter() const { return stringDelimiter_; }
    void SetStringDelimiter(std::string Value) { stringDelimiter_ = std::move(Value); }

private:
    void ApplyFilterList();
    void ApplyAllowList();
    void ApplyDenyList();
    // Removes from ResultList the names whose match against List equals
    // Remove (true: deny, false: allow).
    void RemoveWhere(const rtl::TStringList& List, bool Remove);

    rtl::TStringList originalList_;  // names to filter
    rtl::TStringList allowList_;     // names or masks to keep
    rtl::TStringList denyList_;      // names or masks to remove
    rtl::TStringList filterList_;    // groups, each beginning with its sign
    rtl::TStringList resultList_;    // names passed so far
    std::string originalString_;     // last OriginalString written
    std::string stringDelimiter_;    // put before every list text split
    bool enableWildcards_ = true;    // masks after exact names
};

}  // namespace zrv
