// The string list: sorted insertion, case rules, texts and name=value items.
#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"

using namespace zrv::rtl;

namespace {
// Drives TStringList as a plain list, a sorted list, a text splitter, a name=value table and an
// owner of objects. The modes are settings on the list that later calls obey, so the order of the
// steps within a test matters. Most checks compare the complete contents, which shows order and
// count at once.
std::vector<std::string> Items(const TStringList& l) { return l.Items(); }
using V = std::vector<std::string>;
}  // namespace

TEST(StringList, UnsortedKeepsOrderAndSearchesIgnoringCase) {
    TStringList l;
    l.Add("b");
    l.Add("A");
    l.Add("c");
    EXPECT_EQ(Items(l), (V{"b", "A", "c"}));
    EXPECT_EQ(l.IndexOf("a"), 1);
    EXPECT_EQ(l.IndexOf("\xE9"), -1);
    l.Add("\xC9");
    EXPECT_EQ(l.IndexOf("\xE9"), 3);  // code-page case
    l.SetCaseSensitive(true);
    EXPECT_EQ(l.IndexOf("a"), -1);
    l.Insert(0, "z");
    // The item is taken out first and then put at its final index, so "z" ends at 2.
    l.Move(0, 2);
    EXPECT_EQ(Items(l), (V{"b", "A", "z", "c", "\xC9"}));
    l.Exchange(0, 1);
    l.Delete(4);
    EXPECT_EQ(Items(l), (V{"A", "b", "z", "c"}));
    try {
        // Four items are left, so 4 is the first index past the end.
        l.Delete(4);
        FAIL();
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (4)");
    }
    EXPECT_THROW(l[-1], EListError);
}

TEST(StringList, SortedListsAndDuplicates) {
    TStringList l;
    l.SetSorted(true);
    EXPECT_EQ(l.Add("m"), 0);
    // Add returns where the item landed: "B" sorts before "m", so 0.
    EXPECT_EQ(l.Add("B"), 0);
    EXPECT_EQ(l.Add("z"), 2);
    EXPECT_EQ(l.Add("b"), 0);  // Ignore: the existing "B" is found
    EXPECT_EQ(Items(l), (V{"B", "m", "z"}));
    int index = -1;
    EXPECT_TRUE(l.Find("M", index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(l.Find("n", index));
    EXPECT_EQ(index, 2);  // insertion point
    // In a sorted list the order decides the place, so a position chosen by the caller is refused.
    EXPECT_THROW(l.Insert(0, "a"), EListError);
    l.SetDuplicates(Duplicates::Error);
    EXPECT_THROW(l.Add("Z"), EListError);
    l.SetDuplicates(Duplicates::Accept);
    l.Add("M");
    // Three items plus the accepted "M"; the refused "Z" left nothing behind.
    EXPECT_EQ(l.Count(), 4);
    TStringList u;
    u.Add("c");
    u.Add("a");
    u.Add("B");
    u.Sort();
    // Sorting ignores case; by byte value "B" would come before "a".
    EXPECT_EQ(Items(u), (V{"a", "B", "c"}));
}

TEST(StringList, TextSplitsAtEveryLineEnd) {
    TStringList l;
    // A CR LF pair ends one line, not two, and a lone CR or LF also ends one. The doubled pair
    // after "d" therefore gives a single empty item.
    l.SetText("a\r\nb\nc\rd\r\n\r\ne");
    EXPECT_EQ(Items(l), (V{"a", "b", "c", "d", "", "e"}));
    EXPECT_EQ(l.Text(), "a\r\nb\r\nc\r\nd\r\n\r\ne\r\n");
    l.SetText("");
    EXPECT_EQ(l.Count(), 0);
}

TEST(StringList, CommaAndDelimitedText) {
    TStringList l;
    l.SetCommaText("a, \"b c\",d,\"q\"\"x\"");
    EXPECT_EQ(Items(l), (V{"a", "b c", "d", "q\"x"}));
    l.SetCommaText("a,");
    // A comma at the end announces one more item, which is empty.
    EXPECT_EQ(Items(l), (V{"a", ""}));
    l.SetCommaText("a b");  // a blank separates items too
    EXPECT_EQ(Items(l), (V{"a", "b"}));
    l.Clear();
    for (const char* s : {"a", "b c", "", "q\"x"}) l.Add(s);
    // Quotes appear only where an item needs them, for a blank or a quote inside; an empty item is
    // just nothing between two commas.
    EXPECT_EQ(l.CommaText(), "a,\"b c\",,\"q\"\"x\"");
    l.SetDelimiter('|');
    l.SetQuoteChar('\'');
    // With ' as the quote sign, the " in the last item is an ordinary character and needs no
    // quoting.
    EXPECT_EQ(l.DelimitedText(), "a|'b c'||q\"x");
    l.SetDelimitedText("x|'y|z'");
    EXPECT_EQ(Items(l), (V{"x", "y|z"}));
}

TEST(StringList, NameValueItems) {
    TStringList l;
    l.Add("Key=1");
    l.Add("plain");
    // Only the first '=' splits name from value, so the value is "a=b".
    l.Add("Other=a=b");
    EXPECT_EQ(l.Values("KEY"), "1");
    EXPECT_EQ(l.Values("other"), "a=b");
    EXPECT_EQ(l.Names(1), "");
    EXPECT_EQ(l.ValueFromIndex(2), "a=b");
    l.SetValue("key", "2");
    // The whole item is rewritten, so the name takes the spelling of the call.
    EXPECT_EQ(l[0], "key=2");
    l.SetValue("new", "3");
    EXPECT_EQ(l.IndexOfName("NEW"), 3);
    l.SetValue("Other", "");  // an empty value removes the item
    EXPECT_EQ(Items(l), (V{"key=2", "plain", "new=3"}));
}

TEST(StringList, OwnedObjectsAreDeletedWithTheirItems) {
    int deleted = 0;
    {
        TStringList l;
        // The list knows only void pointers, so the callback has to cast back to the type that was
        // allocated. It also runs from the list's destructor, so the counter must outlive the
        // list.
        l.SetOwnsObjects(true, [&](void* p) { ++deleted; delete static_cast<int*>(p); });
        l.AddObject("a", new int(1));
        l.AddObject("b", new int(2));
        l.AddObject("c", new int(3));
        EXPECT_EQ(*static_cast<int*>(l.Objects(1)), 2);
        l.Delete(0);
        EXPECT_EQ(deleted, 1);
        TStringList copy(l);  // a copy shares the pointers and owns nothing
        EXPECT_FALSE(copy.OwnsObjects());
        EXPECT_EQ(copy.Objects(0), l.Objects(0));
    }
    // One from Delete and two from the destructor of the list; had the copy owned them too, they
    // would be deleted twice.
    EXPECT_EQ(deleted, 3);
}
