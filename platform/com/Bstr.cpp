#include "platform/com/Bstr.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/rtl/Text.h"

namespace zrv::com {

// Layout: a uint32_t byte count, the characters, a NUL character. The BSTR
// points at the first character.
BSTR SysAllocStringLen(const char16_t* text, uint32_t length) {
    constexpr uint32_t kMax = (UINT32_MAX - sizeof(uint32_t) - sizeof(char16_t)) / 2;
    if (length > kMax) throw std::bad_alloc();
    size_t bytes = size_t(length) * sizeof(char16_t);
    auto* block = static_cast<unsigned char*>(std::malloc(sizeof(uint32_t) + bytes + 2));
    if (!block) throw std::bad_alloc();
    uint32_t prefix = static_cast<uint32_t>(bytes);
    std::memcpy(block, &prefix, sizeof prefix);
    auto* chars = reinterpret_cast<char16_t*>(block + sizeof(uint32_t));
    if (text)
        std::memcpy(chars, text, bytes);
    else
        std::memset(chars, 0, bytes);
    chars[length] = u'\0';
    return chars;
}

BSTR SysAllocString(const char16_t* text) {
    if (!text) return nullptr;
    uint32_t n = 0;
    while (text[n]) ++n;
    return SysAllocStringLen(text, n);
}

void SysFreeString(BSTR text) {
    if (text) std::free(reinterpret_cast<unsigned char*>(text) - sizeof(uint32_t));
}

uint32_t SysStringLen(BSTR text) {
    if (!text) return 0;
    uint32_t bytes;
    std::memcpy(&bytes, reinterpret_cast<unsigned char*>(text) - sizeof(uint32_t), sizeof bytes);
    return bytes / sizeof(char16_t);
}

Bstr::Bstr(std::u16string_view text)
    : text_(SysAllocStringLen(text.data(), static_cast<uint32_t>(text.size()))) {}

Bstr Bstr::FromAnsi(std::string_view ansi) { return Bstr(rtl::AnsiToWide(ansi)); }

Bstr Bstr::Attach(BSTR owned) {
    Bstr b;
    b.text_ = owned;
    return b;
}

Bstr::Bstr(const Bstr& other)
    : text_(other.text_ ? SysAllocStringLen(other.text_, other.Length()) : nullptr) {}

Bstr& Bstr::operator=(Bstr other) noexcept {
    std::swap(text_, other.text_);
    return *this;
}

BSTR Bstr::Detach() noexcept {
    BSTR t = text_;
    text_ = nullptr;
    return t;
}

BSTR* Bstr::Out() {
    SysFreeString(text_);
    text_ = nullptr;
    return &text_;
}

std::string Bstr::Ansi() const { return rtl::WideToAnsi(View()); }

std::string BstrToAnsi(BSTR text) { return rtl::WideToAnsi(BstrView(text)); }

}  // namespace zrv::com
