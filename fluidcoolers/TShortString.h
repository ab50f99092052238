// TShortString<N>: a text of at most N characters held in a record. A
// longer text is cut to its first N characters when it is stored, as a
// bounded text field of the catalogue's records always was.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zrv {

template <std::size_t N>
class TShortString {
public:
    TShortString() = default;
    TShortString(std::string_view text) { Assign(text); }  // NOLINT: implicit by design
    TShortString(const char* text) { Assign(text ? std::string_view(text) : std::string_view()); }
    TShortString& operator=(std::string_view text) { Assign(text); return *this; }
    TShortString& operator=(const char* text) {
        Assign(text ? std::string_view(text) : std::string_view());
        return *this;
    }
    TShortString& operator=(const std::string& text) { Assign(text); return *this; }

    // The stored text; valid until the next assignment.
    const std::string& str() const { return text_; }
    operator const std::string&() const { return text_; }  // NOLINT: implicit by design
    const char* c_str() const { return text_.c_str(); }
    bool empty() const { return text_.empty(); }
    std::size_t size() const { return text_.size(); }
    static constexpr std::size_t Capacity() { return N; }

    friend bool operator==(const TShortString& a, std::string_view b) { return a.text_ == b; }
    friend bool operator==(const TShortString& a, const char* b) {
        return a.text_ == std::string_view(b ? b : "");
    }
    friend bool operator==(const TShortString& a, const TShortString& b) { return a.text_ == b.text_; }

private:
    void Assign(std::string_view text) { text_.assign(text.substr(0, N)); }

    std::string text_;  // at most N characters
};

}  // namespace zrv
