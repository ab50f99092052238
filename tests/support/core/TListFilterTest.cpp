/*
 * Feeds TListFilter with names and filters, as texts or as lists, and checks which names survive.
 * A text is split at its first character unless a delimiter has been set. A filter text is cut
 * into signed groups that run one after another on the current result: "+" keeps only matching
 * names, "-" removes them. Setting the original starts again from the full list, so it has to come
 * before the filters.
 */
#include "support/TListFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"

namespace zrv {
namespace {

// The original must be set first, because setting it discards what earlier filters did.
std::string Filtered(const std::string& original, const std::string& filter) {
    TListFilter f;
    f.SetOriginalString(original);
    f.SetFilterString(filter);
    return f.ResultString();
}

rtl::TStringList ListOf(std::initializer_list<const char*> items) {
    rtl::TStringList list;
    for (const char* s : items) list.Add(s);
    return list;
}

TEST(TListFilter, FilterTexts) {
    struct Case { const char* original; const char* filter; const char* result; };
    // In the case "+a,b,c-b" the group "+a+b+c" keeps all three names and "-b" then removes b,
    // leaving "|a|c". The text "+R-22" is cut into "+R", which keeps R, and "-22", which finds
    // nothing left to remove.
    const Case cases[] = {
        {"|Current", "+Current", "|Current"},
        {"|Current", "current", "|Current"},  // no sign means allow; case ignored
        {"|Current", "-Current", ""},
        {"|Obsolete", "+Current", ""},
        {"|Obsolete", "-Old*", "|Obsolete"},
        {"|A1|A2|B1", "+A*-A2", "|A1"},
        {"|A1|A2|B1", "", "|A1|A2|B1"},  // empty filter: everything
        {"|A1|A2|B1", "+B1,A2", "|A2|B1"},  // "," continues the group, list order kept
        {"|a|b|c", "+a,b,c-b", "|a|c"},
        {"|a|b|c", "a-b+c", ""},  // "+a" keeps a, "-b", then "+c" removes a
        {"|R|22|R-22", "+R-22", "|R"},  // a name with "-" cannot be written
        {",x,y,z", "-x,y", ",z"},  // "-x-y": the separator comes from the names
        {"|A1|B1|C1|AB1", "+[ab]?", "|A1|B1"},
        {"|Ax|ay", "+A?", "|Ax|ay"},  // masks ignore case
        {"|A[", "+A[", "|A["},  // exact match first: the bad mask is never tried
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Filtered(c.original, c.filter), c.result) << c.original << " " << c.filter;
    }
    // Here "B" does not equal "A[", so the text is tried as a mask and its open bracket raises.
    EXPECT_THROW(Filtered("|B", "+A["), rtl::EMaskException);
}

TEST(TListFilter, FilterStringGroups) {
    struct Case { const char* filter; std::vector<std::string> groups; };
    // A comma turns into the sign of its group. Each group is thus itself a list text whose first
    // character separates the names: "-x,y" becomes "-x-y".
    const Case cases[] = {
        {"Current", {"+Current"}},
        {"+a,b-c", {"+a+b", "-c"}},
        {"a-b+c", {"+a", "-b", "+c"}},
        {"-x,y", {"-x-y"}},
        {"++a", {"++a"}},
    };
    for (const Case& c : cases) {
        TListFilter f;
        f.SetFilterString(c.filter);
        EXPECT_EQ(f.FilterList().Items(), c.groups) << c.filter;
    }
    TListFilter f;
    f.SetOriginalString("|a");
    f.SetFilterString("+a");
    f.SetFilterString("");  // changes nothing
    EXPECT_EQ(f.FilterList().Items(), std::vector<std::string>{"+a"});
}

TEST(TListFilter, InvalidGroupRaises) {
    TListFilter f;
    f.SetOriginalString("|a|b");
    f.SetFilterList(ListOf({"", "-a"}));  // empty groups are skipped
    EXPECT_EQ(f.ResultString(), "|b");
    try {
        // A group in a list needs its sign. The missing "+" is supplied only for filter texts, so
        // "x" raises here although SetFilterString accepts it.
        f.SetFilterList(ListOf({"x"}));
        FAIL() << "no exception";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid FilterList property");
    }
}

TEST(TListFilter, OriginalResetsTheResult) {
    TListFilter f;
    f.SetOriginalString("|a|b");
    f.SetFilterString("-a");
    EXPECT_EQ(f.ResultString(), "|b");
    f.SetOriginalString("|a|b");  // same text: still resets the result
    EXPECT_EQ(f.ResultString(), "|a|b");

    f.SetOriginalString("");  // the split of "" changes nothing
    EXPECT_EQ(f.OriginalList().Items(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(f.ResultList().Items(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(f.ResultString(), "ab");  // no delimiter to put between them

    f.SetOriginalList(ListOf({"x", "y"}));
    EXPECT_EQ(f.OriginalString(), "");
    f.SetAllowList(ListOf({"y"}));
    EXPECT_EQ(f.ResultList().Items(), std::vector<std::string>{"y"});
    // The allow list left only "y" in the result. Without this reset, denying "Y" would leave
    // nothing.
    f.SetOriginalList(ListOf({"x", "y"}));
    f.SetDenyList(ListOf({"Y"}));
    EXPECT_EQ(f.ResultList().Items(), std::vector<std::string>{"x"});
}

TEST(TListFilter, WildcardsOff) {
    TListFilter f;
    f.SetEnableWildcards(false);
    // With wildcards off "*" is an ordinary character, so "AB" no longer matches; "a*" still does
    // because case is ignored.
    f.SetOriginalString("|A*|AB|a*");
    f.SetFilterString("+A*");
    EXPECT_EQ(f.ResultString(), "|A*|a*");
}

TEST(TListFilter, StringDelimiterGoesBeforeEveryListText) {
    TListFilter f;
    f.SetStringDelimiter(",");
    // The text needs no leading separator once a delimiter is set. Without one, "a" itself would
    // be taken as the separator.
    f.SetOriginalString("a,b,c");
    EXPECT_EQ(f.OriginalList().Items(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(f.ResultString(), ",a,b,c");
    f.SetDenyString("b");
    EXPECT_EQ(f.ResultString(), ",a,c");
    // The deny step already left a and c, so allowing c and x keeps c alone: a filter never brings
    // back a name. The blank before x is trimmed.
    f.SetAllowString("c, x");
    EXPECT_EQ(f.AllowList().Items(), (std::vector<std::string>{"c", "x"}));
    EXPECT_EQ(f.ResultString(), ",c");
    f.SetAllowString("");  // changes nothing
    EXPECT_EQ(f.AllowList().Items(), (std::vector<std::string>{"c", "x"}));
}

}  // namespace
}  // namespace zrv
