// BSTR: the wide text of the COM boundary. A BSTR is a pointer to UTF-16
// characters, preceded in memory by their length and followed by a NUL, as
// the host platform allocated them: SysAllocString makes one, SysFreeString
// frees it, SysStringLen gives its length (the text may hold NULs). A null
// BSTR is the empty text everywhere. Who allocates a BSTR out argument
// hands it to the caller, who frees it; an in argument stays the caller's.
//
// `Bstr` owns one BSTR (RAII) and is how code in this system handles them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zrv::com {

using BSTR = char16_t*;

// A new BSTR holding the NUL-terminated text (null gives null).
BSTR SysAllocString(const char16_t* text);
// A new BSTR of `length` characters copied from text (text may be null:
// the characters are then zero). Raises std::bad_alloc when out of memory.
BSTR SysAllocStringLen(const char16_t* text, uint32_t length);
// Frees a BSTR made by the two above; null is allowed.
void SysFreeString(BSTR text);
// Number of characters (0 for null).
uint32_t SysStringLen(BSTR text);

// Owner of one BSTR.
class Bstr {
public:
    Bstr() = default;
    explicit Bstr(std::u16string_view text);
    // ANSI text of the system, converted to UTF-16.
    static Bstr FromAnsi(std::string_view ansi);
    // Takes ownership of an allocated BSTR.
    static Bstr Attach(BSTR owned);
    Bstr(const Bstr& other);
    Bstr(Bstr&& other) noexcept : text_(other.text_) { other.text_ = nullptr; }
    Bstr& operator=(Bstr other) noexcept;
    ~Bstr() { SysFreeString(text_); }

    // The BSTR, still owned by this object (may be null).
    BSTR Get() const { return text_; }
    // Gives up ownership; the caller frees the result.
    BSTR Detach() noexcept;
    // For an out argument: frees the current text and returns the slot
    // the callee writes its new BSTR into.
    BSTR* Out();

    uint32_t Length() const { return SysStringLen(text_); }
    bool Empty() const { return Length() == 0; }
    std::u16string_view View() const { return {text_ ? text_ : u"", Length()}; }
    std::u16string Wide() const { return std::u16string(View()); }
    std::string Ansi() const;  // converted to the system's ANSI text

private:
    BSTR text_ = nullptr;  // owned; null means empty
};

// Text helpers for raw BSTR arguments (null reads as empty).
inline std::u16string_view BstrView(BSTR text) {
    return {text ? text : u"", SysStringLen(text)};
}
std::string BstrToAnsi(BSTR text);

}  // namespace zrv::com
