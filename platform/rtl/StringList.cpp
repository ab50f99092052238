#include "platform/rtl/StringList.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"

namespace zrv::rtl {

namespace {

[[noreturn]] void RaiseSorted() { throw EListError("Operation not allowed on sorted list"); }

// True when an item needs quoting in a delimited text.
bool NeedsQuotes(std::string_view s, char delimiter, char quote) {
    for (char c : s) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u <= ' ' || c == delimiter || c == quote) return true;
    }
    return false;
}

// Items joined by the delimiter; an item with a blank, control character,
// delimiter or quote is quoted with its quotes doubled. A single empty
// item is written as two quotes.
std::string JoinDelimited(const std::vector<std::string>& items, char delimiter, char quote) {
    if (items.size() == 1 && items[0].empty()) return std::string(2, quote);
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out.push_back(delimiter);
        const std::string& s = items[i];
        if (!NeedsQuotes(s, delimiter, quote)) {
            out += s;
            continue;
        }
        out.push_back(quote);
        for (char c : s) {
            out.push_back(c);
            if (c == quote) out.push_back(c);
        }
        out.push_back(quote);
    }
    return out;
}

// The items of a delimited text: blanks around items are skipped, an item
// is quoted (doubled quotes stand for one) or runs to the next blank or
// delimiter, and a delimiter at the very end adds an empty item. The text
// ends at a NUL character.
std::vector<std::string> SplitDelimited(std::string_view text, char delimiter, char quote) {
    std::vector<std::string> items;
    size_t n = std::min(text.size(), text.find('\0'));
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < n && static_cast<unsigned char>(text[i]) <= ' ') ++i;
    };
    skipBlanks();
    while (i < n) {
        std::string item;
        if (text[i] == quote) {
            for (++i; i < n; ++i) {
                if (text[i] == quote) {
                    if (i + 1 < n && text[i + 1] == quote) {
                        item.push_back(quote);
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                item.push_back(text[i]);
            }
        } else {
            size_t start = i;
            while (i < n && static_cast<unsigned char>(text[i]) > ' ' && text[i] != delimiter) ++i;
            item.assign(text.substr(start, i - start));
        }
        items.push_back(std::move(item));
        skipBlanks();
        if (i < n && text[i] == delimiter) {
            if (i + 1 == n) items.emplace_back();
            ++i;
            skipBlanks();
        }
    }
    return items;
}

}  // namespace

TStringList::TStringList(const TStringList& other)
    : items_(other.items_),
      objects_(other.objects_),
      sorted_(other.sorted_),
      caseSensitive_(other.caseSensitive_),
      duplicates_(other.duplicates_),
      delimiter_(other.delimiter_),
      quoteChar_(other.quoteChar_) {}

TStringList& TStringList::operator=(const TStringList& other) {
    if (this != &other) {
        Clear();
        items_ = other.items_;
        objects_ = other.objects_;
        sorted_ = other.sorted_;
        caseSensitive_ = other.caseSensitive_;
        duplicates_ = other.duplicates_;
        delimiter_ = other.delimiter_;
        quoteChar_ = other.quoteChar_;
    }
    return *this;
}

TStringList::~TStringList() { Clear(); }

int TStringList::CompareStrings(std::string_view a, std::string_view b) const {
    return caseSensitive_ ? AnsiCompareStr(a, b) : AnsiCompareText(a, b);
}

void TStringList::CheckIndex(int index) const {
    if (index < 0 || index >= Count())
        throw EListError(Format("List index out of bounds (%d)", index));
}

void TStringList::FreeObject(int index) {
    if (ownsObjects_ && deleter_ && objects_[static_cast<size_t>(index)]) {
        void* o = objects_[static_cast<size_t>(index)];
        objects_[static_cast<size_t>(index)] = nullptr;
        deleter_(o);
    }
}

const std::string& TStringList::operator[](int index) const {
    CheckIndex(index);
    return items_[static_cast<size_t>(index)];
}

void TStringList::SetString(int index, std::string value) {
    if (sorted_) RaiseSorted();
    CheckIndex(index);
    items_[static_cast<size_t>(index)] = std::move(value);
}

void* TStringList::Objects(int index) const {
    CheckIndex(index);
    return objects_[static_cast<size_t>(index)];
}

void TStringList::SetObject(int index, void* object) {
    CheckIndex(index);
    objects_[static_cast<size_t>(index)] = object;
}

int TStringList::Add(std::string s) { return AddObject(std::move(s), nullptr); }

int TStringList::AddObject(std::string s, void* object) {
    int index = Count();
    if (sorted_) {
        if (Find(s, index)) {
            if (duplicates_ == Duplicates::Ignore) return index;
            if (duplicates_ == Duplicates::Error)
                throw EListError("String list does not allow duplicates");
        }
    }
    items_.insert(items_.begin() + index, std::move(s));
    objects_.insert(objects_.begin() + index, object);
    return index;
}

void TStringList::Insert(int index, std::string s) {
    if (sorted_) RaiseSorted();
    if (index < 0 || index > Count())
        throw EListError(Format("List index out of bounds (%d)", index));
    items_.insert(items_.begin() + index, std::move(s));
    objects_.insert(objects_.begin() + index, nullptr);
}

void TStringList::Delete(int index) {
    CheckIndex(index);
    FreeObject(index);
    items_.erase(items_.begin() + index);
    objects_.erase(objects_.begin() + index);
}

void TStringList::Clear() {
    for (int i = 0; i < Count(); ++i) FreeObject(i);
    items_.clear();
    objects_.clear();
}

void TStringList::Exchange(int a, int b) {
    CheckIndex(a);
    CheckIndex(b);
    std::swap(items_[static_cast<size_t>(a)], items_[static_cast<size_t>(b)]);
    std::swap(objects_[static_cast<size_t>(a)], objects_[static_cast<size_t>(b)]);
}

void TStringList::Move(int from, int to) {
    if (from == to) return;
    CheckIndex(from);
    CheckIndex(to);
    std::string s = std::move(items_[static_cast<size_t>(from)]);
    void* o = objects_[static_cast<size_t>(from)];
    items_.erase(items_.begin() + from);
    objects_.erase(objects_.begin() + from);
    items_.insert(items_.begin() + to, std::move(s));
    objects_.insert(objects_.begin() + to, o);
}

int TStringList::IndexOf(std::string_view s) const {
    if (sorted_) {
        int index = 0;
        return Find(s, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (CompareStrings(items_[static_cast<size_t>(i)], s) == 0) return i;
    return -1;
}

bool TStringList::Find(std::string_view s, int& index) const {
    // Binary search; with duplicates accepted the last equal item's
    // successor is the insertion point, otherwise the first equal item.
    bool found = false;
    int lo = 0, hi = Count() - 1;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        int c = CompareStrings(items_[static_cast<size_t>(mid)], s);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                if (duplicates_ != Duplicates::Accept) lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

void TStringList::Assign(const TStringList& other) {
    if (this == &other) return;
    Clear();
    items_ = other.items_;
    objects_ = other.objects_;
    if (sorted_) Sort();
}

void TStringList::AddStrings(const TStringList& other) {
    if (this == &other) {
        TStringList copy(other);
        AddStrings(copy);
        return;
    }
    for (int i = 0; i < other.Count(); ++i)
        AddObject(other.items_[static_cast<size_t>(i)], other.objects_[static_cast<size_t>(i)]);
}

void TStringList::Sort() {
    CustomSort([](const TStringList& list, int a, int b) {
        return list.CompareStrings(list.items_[static_cast<size_t>(a)],
                                   list.items_[static_cast<size_t>(b)]);
    });
}

void TStringList::CustomSort(const std::function<int(const TStringList&, int, int)>& compare) {
    if (Count() < 2) return;
    std::vector<int> order(items_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return compare(*this, a, b) < 0; });
    std::vector<std::string> items;
    std::vector<void*> objects;
    items.reserve(order.size());
    objects.reserve(order.size());
    for (int i : order) {
        items.push_back(std::move(items_[static_cast<size_t>(i)]));
        objects.push_back(objects_[static_cast<size_t>(i)]);
    }
    items_ = std::move(items);
    objects_ = std::move(objects);
}

void TStringList::SetSorted(bool v) {
    if (v && !sorted_) Sort();
    sorted_ = v;
}

void TStringList::SetCaseSensitive(bool v) {
    if (v == caseSensitive_) return;
    caseSensitive_ = v;
    if (sorted_) Sort();
}

void TStringList::SetOwnsObjects(bool v, std::function<void(void*)> deleter) {
    ownsObjects_ = v;
    deleter_ = std::move(deleter);
}

std::string TStringList::Text() const {
    std::string out;
    size_t total = 0;
    for (const auto& s : items_) total += s.size() + 2;
    out.reserve(total);
    for (const auto& s : items_) {
        out += s;
        out += "\r\n";
    }
    return out;
}

void TStringList::SetText(std::string_view text) {
    Clear();
    size_t i = 0;
    while (i < text.size()) {
        size_t start = i;
        while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
        Add(std::string(text.substr(start, i - start)));
        if (i < text.size() && text[i] == '\r') ++i;
        if (i < text.size() && text[i] == '\n') ++i;
    }
}

std::string TStringList::Names(int index) const {
    const std::string& s = (*this)[index];
    size_t p = s.find('=');
    return p == std::string::npos ? std::string() : s.substr(0, p);
}

std::string TStringList::ValueFromIndex(int index) const {
    const std::string& s = (*this)[index];
    size_t p = s.find('=');
    return p == std::string::npos ? std::string() : s.substr(p + 1);
}

std::string TStringList::Values(std::string_view name) const {
    int i = IndexOfName(name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStringList::SetValue(std::string_view name, std::string_view value) {
    int i = IndexOfName(name);
    if (value.empty()) {
        if (i >= 0) Delete(i);
        return;
    }
    std::string item = std::string(name) + "=" + std::string(value);
    if (i < 0) {
        Add(std::move(item));
    } else if (sorted_) {
        Delete(i);
        Add(std::move(item));
    } else {
        items_[static_cast<size_t>(i)] = std::move(item);
    }
}

int TStringList::IndexOfName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i) {
        std::string_view s = items_[static_cast<size_t>(i)];
        size_t p = s.find('=');
        if (p != std::string_view::npos && CompareStrings(s.substr(0, p), name) == 0) return i;
    }
    return -1;
}

std::string TStringList::DelimitedText() const {
    return JoinDelimited(items_, delimiter_, quoteChar_);
}

void TStringList::SetDelimitedText(std::string_view text) {
    Clear();
    for (auto& item : SplitDelimited(text, delimiter_, quoteChar_)) Add(std::move(item));
}

std::string TStringList::CommaText() const { return JoinDelimited(items_, ',', '"'); }

void TStringList::SetCommaText(std::string_view text) {
    Clear();
    for (auto& item : SplitDelimited(text, ',', '"')) Add(std::move(item));
}

void TStringList::LoadFromFile(const std::string& fileName) { SetText(ReadWholeFile(fileName)); }

void TStringList::SaveToFile(const std::string& fileName) const {
    WriteWholeFile(fileName, Text());
}

}  // namespace zrv::rtl
