#include "support/THash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace zrv {
namespace {

std::vector<std::string> Keys(THash& h) {
    std::vector<std::string> keys;
    h.Restart();
    while (h.Next()) keys.push_back(h.CurrentKey());
    return keys;
}

template <class F>
std::string MessageOf(F&& f) {
    try {
        f();
    } catch (const EHashError& e) {
        return e.Message();
    }
    return "<no exception>";
}

TEST(THash, HashOfFollowsShiftAddAndOrFold) {
    // h0 = 0x12345670; per byte h = (h << 4) + b, then top nibble >> 24 ORed in.
    struct Case { std::string key; uint32_t hash; };
    const Case cases[] = {
        {"A", 0x23456761u},      // 0x23456700 + 0x41 = ..41, | 0x20 -> ..61
        {"AB", 0x34567672u},     // 0x34567610 + 0x42 = ..52, | 0x30 -> ..72
        {"ab", 0x34567672u},     // ..61 | 0x20 = ..61; 0x34567610 + 0x62, | 0x30
        {"ABC", 0x45676763u},    // 0x45676720 + 0x43 = ..63, | 0x40 -> ..63
        {"ABCDE", 0x676767E5u},  // 0x67676740 + 0x45 = ..85, | 0x60 -> ..E5
        {"ABCDEFGH", 0x767EFEF8u},
        {"\xFF\xFF", 0x345680FFu},  // bytes unsigned: 0x34567FF0 + 0xFF = 0x345680EF, | 0x30
    };
    for (const Case& c : cases) EXPECT_EQ(THash::HashOf(c.key), c.hash) << c.key;
    EXPECT_EQ(THash::HashOf("A") & THash::BucketMask, 97u);
    EXPECT_EQ(THash::HashOf("AB") & THash::BucketMask, 114u);
    EXPECT_THROW(THash::HashOf(""), EHashInvalidKeyError);
    EXPECT_EQ(MessageOf([] { THash::HashOf(""); }), "Key cannot be an empty string");
}

TEST(THash, IteratesInBucketOrderThenInsertionOrder) {
    // Buckets: "1" 0x31 -> 49, "A" 97, "B" 98, "AB" and "ab" 114.
    TStringHash h;
    for (const char* k : {"B", "AB", "A", "1", "ab"}) h.SetItem(k, std::string("v") + k);
    EXPECT_EQ(Keys(h), (std::vector<std::string>{"1", "A", "B", "AB", "ab"}));

    // Replacing a value during the loop is allowed and does not move the key.
    h.Restart();
    while (h.Next()) h.SetItem(h.CurrentKey(), "x");
    EXPECT_EQ(Keys(h), (std::vector<std::string>{"1", "A", "B", "AB", "ab"}));
    EXPECT_EQ(h.GetItem("AB"), "x");
}

TEST(THash, DeleteMovesTheBucketsLastEntryIntoThePlace) {
    // "A" (0x41), "a" (0x61) and "\xC1" all give low byte 0x61: bucket 97.
    TStringHash h;
    h.SetItem("A", "1");
    h.SetItem("a", "2");
    h.SetItem("\xC1", "3");
    ASSERT_EQ(h.Bucket(97).size(), 3u);
    h.Delete("A");
    EXPECT_EQ(Keys(h), (std::vector<std::string>{"\xC1", "a"}));
    EXPECT_EQ(h.GetItem("\xC1"), "3");
    EXPECT_EQ(h.GetItem("a"), "2");
    EXPECT_FALSE(h.Exists("A"));
}

TEST(THash, IgnoreCaseStoresUpperCase) {
    TStringHash plain;
    plain.SetItem("Alpha", "1");
    plain.SetItem("ALPHA", "2");
    EXPECT_EQ(Keys(plain).size(), 2u);
    EXPECT_FALSE(plain.Exists("alpha"));

    TStringHash folded;
    folded.SetIgnoreCase(true);
    folded.SetItem("Alpha", "1");
    folded.SetItem("ALPHA", "2");
    folded.SetItem("\xE9t\xE9", "3");  // code-page letters fold too: "ÉTÉ"
    EXPECT_EQ(folded.GetItem("alpha"), "2");
    EXPECT_TRUE(folded.Exists("\xC9t\xC9"));
    std::set<std::string> stored;
    for (const auto& k : Keys(folded)) stored.insert(k);
    EXPECT_EQ(stored, (std::set<std::string>{"ALPHA", "\xC9T\xC9"}));
}

TEST(THash, IterationStatesAndMessages) {
    const std::string modifiedNext =
        "Cannot get Next as the hash has been modified since Restart was called";
    const std::string modifiedCurrent =
        "Cannot find CurrentKey as the hash has been modified since Restart was called";
    const std::string beforeNext =
        "Cannot find CurrentKey as Next has not yet been called after Restart";
    TStringHash h;
    h.SetItem("A", "1");
    h.SetItem("B", "2");

    EXPECT_EQ(MessageOf([&] { h.Next(); }), modifiedNext);  // never restarted
    h.Restart();
    EXPECT_EQ(MessageOf([&] { h.CurrentKey(); }), beforeNext);
    ASSERT_TRUE(h.Next());
    ASSERT_TRUE(h.Next());
    EXPECT_FALSE(h.Next());
    EXPECT_FALSE(h.Next());
    EXPECT_EQ(h.CurrentKey(), "B");  // last key reached
    h.Restart();
    EXPECT_EQ(MessageOf([&] { h.CurrentKey(); }), beforeNext);

    ASSERT_TRUE(h.Next());
    h.SetItem("C", "3");  // an added key invalidates
    EXPECT_THROW(h.Next(), EHashIterateError);
    EXPECT_EQ(MessageOf([&] { h.CurrentKey(); }), modifiedCurrent);

    h.Restart();
    ASSERT_TRUE(h.Next());
    EXPECT_EQ(MessageOf([&] { h.Delete("X"); }), "Key \"X\" not found");
    EXPECT_EQ(MessageOf([&] { h.Next(); }), modifiedNext);  // failed delete still invalidates

    EXPECT_THROW(h.GetItem("X"), EHashFindError);
    EXPECT_EQ(h.TryGetItem("X"), nullptr);
    ASSERT_NE(h.TryGetItem("A"), nullptr);
    EXPECT_EQ(*h.TryGetItem("A"), "1");
    EXPECT_EQ(MessageOf([&] { h.GetItem("x"); }), "Key \"x\" not found");
    EXPECT_THROW(h.Exists(""), EHashInvalidKeyError);
    EXPECT_THROW(h.SetItem("", "v"), EHashInvalidKeyError);

    // Clear keeps the iteration valid; it just finds nothing more.
    h.Restart();
    ASSERT_TRUE(h.Next());
    h.Clear();
    EXPECT_FALSE(h.Next());
    EXPECT_TRUE(Keys(h).empty());
}

TEST(THash, FreedSlotsAreReusedLastFirst) {
    TStringHash h;
    h.SetItem("A", "a");  // slot 0
    h.SetItem("B", "b");  // slot 1
    h.SetItem("C", "c");  // slot 2
    h.Delete("A");
    h.Delete("C");
    EXPECT_EQ(h.FreeIndexes(), (std::vector<int32_t>{0, 2}));
    h.SetItem("D", "d");  // takes slot 2, the last freed
    EXPECT_EQ(h.Bucket(THash::HashOf("D") & THash::BucketMask).back().ItemIndex, 2);
    EXPECT_EQ(h.FreeIndexes(), (std::vector<int32_t>{0}));
    EXPECT_EQ(h.GetItem("B"), "b");
    EXPECT_EQ(h.GetItem("D"), "d");
}

std::string KeyNo(int n) { return "Key" + std::to_string(n); }

std::vector<int32_t> AllIndexes(const THash& h) {
    std::vector<int32_t> indexes;
    for (int b = 0; b < THash::BucketCount; ++b)
        for (const THashRecord& r : h.Bucket(b)) indexes.push_back(r.ItemIndex);
    return indexes;
}

TEST(THash, HundredDeletionsCompactTheValueArray) {
    TStringHash all;
    for (int n = 0; n < 100; ++n) all.SetItem(KeyNo(n), std::to_string(n));
    for (int n = 0; n < 99; ++n) all.Delete(KeyNo(n));
    EXPECT_EQ(all.FreeIndexes().size(), 99u);  // below 100: no compaction yet
    all.Delete(KeyNo(99));  // 100 free, 2 * 99 > 100: compaction empties everything
    EXPECT_TRUE(all.FreeIndexes().empty());
    all.SetItem("New", "v");
    EXPECT_EQ(AllIndexes(all), (std::vector<int32_t>{0}));

    // 150 keys, the first 100 deleted: compaction at the 100th deletion packs
    // the 50 survivors (slots 100..149) into slots 0..49.
    TStringHash h;
    for (int n = 0; n < 150; ++n) h.SetItem(KeyNo(n), std::to_string(n));
    for (int n = 0; n < 100; ++n) h.Delete(KeyNo(n));
    EXPECT_TRUE(h.FreeIndexes().empty());
    std::vector<int32_t> indexes = AllIndexes(h);
    std::sort(indexes.begin(), indexes.end());
    std::vector<int32_t> expected(50);
    for (int k = 0; k < 50; ++k) expected[k] = k;
    EXPECT_EQ(indexes, expected);
    for (int n = 100; n < 150; ++n) EXPECT_EQ(h.GetItem(KeyNo(n)), std::to_string(n));

    // With AllowCompact off nothing is packed.
    TStringHash kept;
    kept.SetAllowCompact(false);
    for (int n = 0; n < 100; ++n) kept.SetItem(KeyNo(n), "v");
    for (int n = 0; n < 100; ++n) kept.Delete(KeyNo(n));
    EXPECT_EQ(kept.FreeIndexes().size(), 100u);
}

// An object that counts its destructions.
class Tracked : public rtl::TObject {
public:
    explicit Tracked(int& freed) : freed_(freed) {}
    ~Tracked() override { ++freed_; }

private:
    int& freed_;  // destruction counter
};

TEST(TObjectHash, OwnsItsObjects) {
    int freed = 0;
    {
        TObjectHash h;
        auto* first = new Tracked(freed);
        h.SetItem("k", first);
        h.SetItem("k", first);  // the same object again: stays alive
        EXPECT_EQ(freed, 0);
        EXPECT_EQ(h.GetItem("k"), first);
        h.SetItem("k", new Tracked(freed));  // replaces: first freed
        EXPECT_EQ(freed, 1);
        h.Delete("k");  // frees the second
        EXPECT_EQ(freed, 2);
        h.SetItem("a", new Tracked(freed));
        h.SetItem("b", new Tracked(freed));
        h.SetItem("null", nullptr);
        h.Clear();
        EXPECT_EQ(freed, 4);
        h.SetItem("c", new Tracked(freed));
        EXPECT_NE(h.GetItemAs<Tracked>("c"), nullptr);
    }
    EXPECT_EQ(freed, 5);  // destruction frees the rest
}

TEST(TObjectHash, CompactionKeepsObjectsReachable) {
    int freed = 0;
    {
        TObjectHash h;
        std::vector<Tracked*> objects;
        for (int n = 0; n < 150; ++n) {
            objects.push_back(new Tracked(freed));
            h.SetItem(KeyNo(n), objects.back());
        }
        for (int n = 0; n < 100; ++n) h.Delete(KeyNo(n));
        EXPECT_EQ(freed, 100);
        for (int n = 100; n < 150; ++n) EXPECT_EQ(h.GetItem(KeyNo(n)), objects[n]);
    }
    EXPECT_EQ(freed, 150);  // each freed exactly once
}

}  // namespace
}  // namespace zrv
