// TStringList: the original class library's list of strings, each with an
// optional object pointer (not owned unless OwnsObjects).
//
// IndexOf compares ignoring case (ANSI, AnsiCompareText) unless
// CaseSensitive; a sorted list keeps its order on Add and uses binary search.
// Indexes out of range raise EListError "List index out of bounds (%d)".
// Text joins items with CR LF after each item; setting Text splits at CR LF,
// LF or CR. A copy (constructor or operator=) copies strings, object
// pointers and settings but never the ownership of the objects.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zrv::rtl {

enum class Duplicates { Ignore, Accept, Error };

class TStringList {
public:
    TStringList() = default;
    TStringList(const TStringList& other);
    TStringList& operator=(const TStringList& other);
    ~TStringList();

    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& operator[](int index) const;
    const std::string& Strings(int index) const { return (*this)[index]; }
    void SetString(int index, std::string value);
    void* Objects(int index) const;
    void SetObject(int index, void* object);

    int Add(std::string s);
    int AddObject(std::string s, void* object);
    void Insert(int index, std::string s);
    void Delete(int index);
    void Clear();
    void Exchange(int a, int b);
    void Move(int from, int to);
    int IndexOf(std::string_view s) const;
    // Sorted lists only: binary search; index = position found or insertion point.
    bool Find(std::string_view s, int& index) const;
    // Assign copies strings and object pointers.
    void Assign(const TStringList& other);
    void AddStrings(const TStringList& other);

    void Sort();
    void CustomSort(const std::function<int(const TStringList&, int, int)>& compare);
    bool Sorted() const { return sorted_; }
    void SetSorted(bool v);
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool v);
    Duplicates DuplicatesMode() const { return duplicates_; }
    void SetDuplicates(Duplicates d) { duplicates_ = d; }
    bool OwnsObjects() const { return ownsObjects_; }
    // When true, the list deletes objects as `deleter` says on removal/Clear.
    void SetOwnsObjects(bool v, std::function<void(void*)> deleter);

    std::string Text() const;
    void SetText(std::string_view text);
    // "name=value" items.
    std::string Names(int index) const;
    std::string ValueFromIndex(int index) const;
    std::string Values(std::string_view name) const;
    void SetValue(std::string_view name, std::string_view value);
    int IndexOfName(std::string_view name) const;

    // CommaText / DelimitedText with Delimiter (default ',') and QuoteChar
    // (default '"') as the original.
    char Delimiter() const { return delimiter_; }
    void SetDelimiter(char c) { delimiter_ = c; }
    char QuoteChar() const { return quoteChar_; }
    void SetQuoteChar(char c) { quoteChar_ = c; }
    std::string DelimitedText() const;
    void SetDelimitedText(std::string_view text);
    std::string CommaText() const;
    void SetCommaText(std::string_view text);

    // Files through the case-insensitive resolver; raise EFOpenError/EFCreateError.
    void LoadFromFile(const std::string& fileName);
    void SaveToFile(const std::string& fileName) const;

    const std::vector<std::string>& Items() const { return items_; }

private:
    int CompareStrings(std::string_view a, std::string_view b) const;
    void CheckIndex(int index) const;
    void FreeObject(int index);

    std::vector<std::string> items_;      // the strings
    std::vector<void*> objects_;          // one object pointer per string
    bool sorted_ = false;                 // kept in order, binary search
    bool caseSensitive_ = false;          // compare with case
    Duplicates duplicates_ = Duplicates::Ignore;  // sorted lists only
    bool ownsObjects_ = false;            // objects are deleted with their items
    std::function<void(void*)> deleter_;  // how owned objects are deleted
    char delimiter_ = ',';
    char quoteChar_ = '"';
};

}  // namespace zrv::rtl
