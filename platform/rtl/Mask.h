// Wildcard masks as the original class library's TMask: "*" any run of
// characters, "?" any one character, "[set]" with ranges "a-z" and "[!set]"
// for the complement; case is ignored (ANSI code page); the mask matches the
// whole text. An unclosed "[" raises EMaskException
// "'%s' is an invalid mask at (%d)" (the 1-based position where the mask
// ended, one past its last character). Matching runs in time linear in the
// text for any mask (no backtracking blow-up).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace zrv::rtl {

class TMask {
public:
    // REQUIRES: mask is well formed, else EMaskException.
    explicit TMask(std::string_view mask);
    ~TMask();
    TMask(const TMask&) = delete;
    TMask& operator=(const TMask&) = delete;
    bool Matches(std::string_view text) const;

private:
    struct Compiled;
    std::unique_ptr<Compiled> compiled_;  // the mask as a list of steps
};

bool MatchesMask(std::string_view text, std::string_view mask);

}  // namespace zrv::rtl
