// String-keyed hash tables with restartable iteration.
//
// THash keeps the keys in 128 fixed buckets; TStringHash and TObjectHash add
// the values. The order in which iteration visits the keys is visible
// outside the system (attribute order of the parameters and requirements,
// list and XML texts made from a hash, sections and keys of an INI file
// written back), so the hash function and the bucket layout are fixed:
//   - keys come in ascending bucket order, bucket = HashOf(stored key) & 127;
//   - inside a bucket in insertion order, except that deleting a key moves
//     the bucket's last entry into the deleted entry's place;
//   - replacing the value of an existing key does not move it.
//
// Iterate with Restart, then while Next() is true, CurrentKey(). Replacing
// values during such a loop is allowed; adding or deleting a key makes the
// following Next raise EHashIterateError until the next Restart.
//
// A table is used by one thread at a time; there is no locking.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Exceptions.h"

namespace zrv {

class EHashError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* ClassName() const noexcept override { return "EHashError"; }
};
// "Key "%s" not found"
ZRV_DECLARE_EXCEPTION(EHashFindError, EHashError);
// Next or CurrentKey while no iteration is valid or positioned.
ZRV_DECLARE_EXCEPTION(EHashIterateError, EHashError);
// "Key cannot be an empty string"
ZRV_DECLARE_EXCEPTION(EHashInvalidKeyError, EHashError);

// One entry of a bucket.
struct THashRecord {
    uint32_t Hash;      // HashOf(Key), set when the entry is made
    int32_t ItemIndex;  // index of the entry's value in the value array
    std::string Key;    // the key as stored (upper case when IgnoreCase)
};

class THash : public rtl::TObject {
public:
    static constexpr uint32_t HashBits = 7;
    static constexpr int32_t BucketCount = 1 << HashBits;  // 128
    static constexpr int32_t BucketMask = BucketCount - 1;  // 127
    static constexpr int32_t HighBucket = BucketCount - 1;  // 127
    // Deletions compact the value array once this many slots are free.
    static constexpr size_t CompactThreshold = 100;

    THash() = default;
    ~THash() override = default;

    // The hash function: h = 0x12345670; per byte b: h = (h << 4) + b
    // (32 bits), then the top four bits, when not all zero, shifted right by
    // 24 are ORed into h. "A" -> 0x23456761, "AB" and "ab" -> 0x34567672.
    // Raises EHashInvalidKeyError for an empty key.
    static uint32_t HashOf(std::string_view Key);

    // Whether an entry with the key exists. Raises EHashInvalidKeyError for "".
    bool Exists(std::string_view Key) const;
    // Removes the entry. Invalidates a running iteration first, also when
    // the key then proves missing; a missing key raises EHashFindError.
    void Delete(std::string_view Key);
    // Removes all entries. A running iteration stays valid and finds no more
    // keys.
    void Clear();

    void Restart();
    // The next key in iteration order; false once all are visited (and on
    // every later call until Restart). Raises EHashIterateError when the
    // table was modified since Restart or Restart was never called.
    bool Next();
    // The key the last successful Next reached (still given after Next
    // returned false). Raises EHashIterateError after a modification or
    // before the first successful Next after Restart. The reference is
    // valid until the next Restart or Next.
    const std::string& CurrentKey() const;

    // Packs the value array (normally run by Delete itself). Does nothing
    // while AllowCompact is off.
    void Compact();

    // Keys are upper-cased (ANSI code page) before they are stored or looked
    // up. Set right after construction; keys stored earlier keep their case.
    bool IgnoreCase() const { return ignoreCase_; }
    void SetIgnoreCase(bool Value) { ignoreCase_ = Value; }
    bool AllowCompact() const { return allowCompact_; }
    void SetAllowCompact(bool Value) { allowCompact_ = Value; }

    // Value slots freed by deletions and not yet reused, most recent last.
    const std::vector<int32_t>& FreeIndexes() const { return freeIndexes_; }
    // Bucket b's entries in order (0 <= b <= HighBucket).
    const std::vector<THashRecord>& Bucket(int32_t b) const { return buckets_.at(b); }

protected:
    // The value array, supplied by each descendant.
    virtual void DeleteIndex(int32_t Index) = 0;
    virtual void MoveIndex(int32_t FromIndex, int32_t ToIndex) = 0;
    virtual void SetIndexCount(int32_t Count) = 0;
    virtual void ClearIndexes() = 0;
    virtual int32_t IndexHigh() const = 0;

    // The key as stored: upper-cased when IgnoreCase is on.
    std::string StoredKey(std::string_view Key) const;
    // The entry for a stored key, or nullptr. Raises for an empty key.
    const THashRecord* Find(std::string_view Stored) const;
    // Value index of an existing entry, or -1.
    int32_t IndexOf(std::string_view Key) const;
    // Makes an entry for a stored key known to be missing and returns its
    // value index; the slot exists in the value array when this returns.
    int32_t AddEntry(std::string Stored);
    // Raises EHashFindError for Key (as the caller gave it).
    [[noreturn]] static void RaiseNotFound(std::string_view Key);

private:
    std::array<std::vector<THashRecord>, BucketCount> buckets_;  // entries per bucket
    std::vector<int32_t> freeIndexes_;  // freed value slots, most recent last
    bool iterationValid_ = false;       // set by Restart, cleared on add/delete
    bool hasIterationKey_ = false;      // a Next succeeded since Restart
    std::string iterationKey_;          // key reached by the last good Next
    bool allowCompact_ = true;          // Delete may compact
    int32_t iterationBucket_ = -1;      // bucket of the iteration, -1 before Next
    int32_t iterationPosition_ = 0;     // next entry in that bucket
    bool ignoreCase_ = false;           // keys upper-cased
};

// Keys to strings.
class TStringHash : public THash {
public:
    TStringHash() = default;
    ~TStringHash() override = default;

    // The key's value; raises EHashFindError "Key "K" not found". The
    // reference is valid until the table is next modified.
    const std::string& GetItem(std::string_view Key) const;
    // The key's value, or nullptr when the key is missing (one look-up).
    // Valid until the table is next modified.
    const std::string* TryGetItem(std::string_view Key) const;
    // Replaces the value of an existing entry (not moving it) or adds one.
    void SetItem(std::string_view Key, std::string Value);

protected:
    void DeleteIndex(int32_t Index) override;
    void MoveIndex(int32_t FromIndex, int32_t ToIndex) override;
    void SetIndexCount(int32_t Count) override;
    void ClearIndexes() override;
    int32_t IndexHigh() const override;

private:
    std::vector<std::string> values_;  // value per slot; free slots empty
};

// Keys to objects, which the table owns: an object is freed when its key is
// deleted, when another object is stored under its key, when the table is
// cleared and when the table is destroyed. Storing the object a key already
// holds keeps it alive. A null object may be stored.
class TObjectHash : public THash {
public:
    TObjectHash() = default;
    ~TObjectHash() override;

    // The key's object (still owned by the table; valid until its key is
    // deleted, replaced or the table cleared or destroyed). Raises
    // EHashFindError "Key "K" not found".
    rtl::TObject* GetItem(std::string_view Key) const;
    // The key's object, or nullptr when the key is missing (or holds none).
    rtl::TObject* TryGetItem(std::string_view Key) const;
    template <class T>
    T* GetItemAs(std::string_view Key) const {
        return dynamic_cast<T*>(GetItem(Key));
    }
    // Stores Object under Key and takes ownership of it. When the call
    // raises (empty key), ownership stays with the caller.
    void SetItem(std::string_view Key, rtl::TObject* Object);

protected:
    void DeleteIndex(int32_t Index) override;
    void MoveIndex(int32_t FromIndex, int32_t ToIndex) override;
    void SetIndexCount(int32_t Count) override;
    void ClearIndexes() override;
    int32_t IndexHigh() const override;

private:
    std::vector<rtl::TObject*> values_;  // owned object per slot; free slots null
};

}  // namespace zrv
