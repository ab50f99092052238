#include "support/THash.h"

#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"

namespace zrv {

namespace {

const char kEmptyKey[] = "Key cannot be an empty string";
const char kNextModified[] =
    "Cannot get Next as the hash has been modified since Restart was called";
const char kCurrentModified[] =
    "Cannot find CurrentKey as the hash has been modified since Restart was called";
const char kCurrentBeforeNext[] =
    "Cannot find CurrentKey as Next has not yet been called after Restart";

}  // namespace

// --- THash -----------------------------------------------------------------

uint32_t THash::HashOf(std::string_view Key) {
    if (Key.empty()) throw EHashInvalidKeyError(kEmptyKey);
    uint32_t h = 0x12345670u;
    for (unsigned char b : Key) {
        h = (h << 4) + b;
        const uint32_t top = h & 0xF0000000u;
        if (top != 0) h |= top >> 24;
    }
    return h;
}

std::string THash::StoredKey(std::string_view Key) const {
    return ignoreCase_ ? rtl::AnsiUpperCase(Key) : std::string(Key);
}

const THashRecord* THash::Find(std::string_view Stored) const {
    const uint32_t hash = HashOf(Stored);
    for (const THashRecord& r : buckets_[hash & BucketMask]) {
        if (r.Hash == hash && r.Key == Stored) return &r;
    }
    return nullptr;
}

int32_t THash::IndexOf(std::string_view Key) const {
    const THashRecord* r = ignoreCase_ ? Find(rtl::AnsiUpperCase(Key)) : Find(Key);
    return r ? r->ItemIndex : -1;
}

bool THash::Exists(std::string_view Key) const { return IndexOf(Key) >= 0; }

void THash::RaiseNotFound(std::string_view Key) {
    throw EHashFindError(rtl::Format("Key \"%s\" not found", Key));
}

int32_t THash::AddEntry(std::string Stored) {
    const uint32_t hash = HashOf(Stored);
    int32_t index;
    if (!freeIndexes_.empty()) {
        index = freeIndexes_.back();
        freeIndexes_.pop_back();
    } else {
        index = IndexHigh() + 1;
    }
    if (index > IndexHigh()) SetIndexCount(index + 1);
    buckets_[hash & BucketMask].push_back(THashRecord{hash, index, std::move(Stored)});
    iterationValid_ = false;
    return index;
}

void THash::Delete(std::string_view Key) {
    iterationValid_ = false;
    const std::string stored = StoredKey(Key);
    const uint32_t hash = HashOf(stored);
    std::vector<THashRecord>& bucket = buckets_[hash & BucketMask];
    size_t pos = 0;
    while (pos < bucket.size() && !(bucket[pos].Hash == hash && bucket[pos].Key == stored)) ++pos;
    if (pos == bucket.size()) RaiseNotFound(Key);

    const int32_t index = bucket[pos].ItemIndex;
    DeleteIndex(index);
    freeIndexes_.push_back(index);
    // The bucket's last entry takes the deleted entry's place.
    if (pos + 1 != bucket.size()) bucket[pos] = std::move(bucket.back());
    bucket.pop_back();

    if (allowCompact_ && freeIndexes_.size() >= CompactThreshold &&
        2 * static_cast<int64_t>(IndexHigh()) > static_cast<int64_t>(freeIndexes_.size())) {
        Compact();
    }
}

void THash::Compact() {
    if (!allowCompact_) return;
    const int32_t high = IndexHigh();
    std::vector<bool> isFree(static_cast<size_t>(high + 1), false);
    for (int32_t f : freeIndexes_) {
        if (f >= 0 && f <= high) isFree[f] = true;
    }
    std::vector<int32_t> map(static_cast<size_t>(high + 1));
    for (int32_t k = 0; k <= high; ++k) map[k] = k;

    // Fill free slots from the bottom with used slots from the top.
    int32_t j = 0;
    int32_t i = high;
    while (i > j) {
        if (!isFree[j]) {
            ++j;
            continue;
        }
        while (i > j && isFree[i]) --i;
        if (i > j) {
            isFree[j] = false;
            isFree[i] = true;
            MoveIndex(i, j);
            map[i] = j;
        } else {
            break;
        }
    }

    int32_t lastUsed = high;
    while (lastUsed >= 0 && isFree[lastUsed]) --lastUsed;
    SetIndexCount(lastUsed + 1);
    freeIndexes_.clear();

    for (auto& bucket : buckets_) {
        for (THashRecord& r : bucket) r.ItemIndex = map[r.ItemIndex];
    }
}

void THash::Clear() {
    ClearIndexes();
    freeIndexes_.clear();
    for (auto& bucket : buckets_) bucket.clear();
}

void THash::Restart() {
    iterationBucket_ = -1;
    iterationPosition_ = 0;
    iterationValid_ = true;
    hasIterationKey_ = false;
    iterationKey_.clear();
}

bool THash::Next() {
    if (!iterationValid_) throw EHashIterateError(kNextModified);
    if (iterationBucket_ == -1) {
        iterationBucket_ = 0;
        iterationPosition_ = 0;
    }
    while (iterationBucket_ <= HighBucket) {
        const std::vector<THashRecord>& bucket = buckets_[iterationBucket_];
        if (iterationPosition_ < static_cast<int32_t>(bucket.size())) {
            iterationKey_ = bucket[iterationPosition_].Key;
            hasIterationKey_ = true;
            ++iterationPosition_;
            return true;
        }
        ++iterationBucket_;
        iterationPosition_ = 0;
    }
    return false;
}

const std::string& THash::CurrentKey() const {
    if (!iterationValid_) throw EHashIterateError(kCurrentModified);
    if (!hasIterationKey_) throw EHashIterateError(kCurrentBeforeNext);
    return iterationKey_;
}

// --- TStringHash -----------------------------------------------------------

const std::string& TStringHash::GetItem(std::string_view Key) const {
    const int32_t index = IndexOf(Key);
    if (index < 0) RaiseNotFound(Key);
    return values_[index];
}

const std::string* TStringHash::TryGetItem(std::string_view Key) const {
    const int32_t index = IndexOf(Key);
    return index < 0 ? nullptr : &values_[index];
}

void TStringHash::SetItem(std::string_view Key, std::string Value) {
    std::string stored = StoredKey(Key);
    if (const THashRecord* r = Find(stored)) {
        values_[r->ItemIndex] = std::move(Value);
        return;
    }
    const int32_t index = AddEntry(std::move(stored));
    values_[index] = std::move(Value);
}

void TStringHash::DeleteIndex(int32_t Index) { values_[Index].clear(); }

void TStringHash::MoveIndex(int32_t FromIndex, int32_t ToIndex) {
    values_[ToIndex] = std::move(values_[FromIndex]);
    values_[FromIndex].clear();
}

void TStringHash::SetIndexCount(int32_t Count) { values_.resize(static_cast<size_t>(Count)); }

void TStringHash::ClearIndexes() { values_.clear(); }

int32_t TStringHash::IndexHigh() const { return static_cast<int32_t>(values_.size()) - 1; }

// --- TObjectHash -----------------------------------------------------------

TObjectHash::~TObjectHash() { ClearIndexes(); }

rtl::TObject* TObjectHash::GetItem(std::string_view Key) const {
    const int32_t index = IndexOf(Key);
    if (index < 0) RaiseNotFound(Key);
    return values_[index];
}

rtl::TObject* TObjectHash::TryGetItem(std::string_view Key) const {
    const int32_t index = IndexOf(Key);
    return index < 0 ? nullptr : values_[index];
}

void TObjectHash::SetItem(std::string_view Key, rtl::TObject* Object) {
    std::string stored = StoredKey(Key);
    if (const THashRecord* r = Find(stored)) {
        rtl::TObject*& slot = values_[r->ItemIndex];
        if (slot != Object) {
            rtl::TObject* old = slot;
            slot = Object;
            delete old;
        }
        return;
    }
    const int32_t index = AddEntry(std::move(stored));
    values_[index] = Object;
}

void TObjectHash::DeleteIndex(int32_t Index) {
    rtl::TObject* old = values_[Index];
    values_[Index] = nullptr;
    delete old;
}

// Free slots hold no object, so the slot moved from is emptied (it is cut
// off by Compact right after).
void TObjectHash::MoveIndex(int32_t FromIndex, int32_t ToIndex) {
    values_[ToIndex] = values_[FromIndex];
    values_[FromIndex] = nullptr;
}

void TObjectHash::SetIndexCount(int32_t Count) { values_.resize(static_cast<size_t>(Count), nullptr); }

void TObjectHash::ClearIndexes() {
    std::vector<rtl::TObject*> held;
    held.swap(values_);
    for (rtl::TObject* o : held) delete o;
}

int32_t TObjectHash::IndexHigh() const { return static_cast<int32_t>(values_.size()) - 1; }

}  // namespace zrv
