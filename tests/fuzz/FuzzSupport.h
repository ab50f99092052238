// What every fuzz target shares: the checks that must hold for any input.
// A failed check prints what failed and aborts, so libFuzzer records the
// input as a finding.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Exceptions.h"

namespace zrv::fuzz {

[[noreturn]] inline void Fail(const char* what, std::string_view detail = {}) {
    std::fprintf(stderr, "fuzz check failed: %s [%.*s]\n", what, static_cast<int>(detail.size()),
                 detail.data());
    std::abort();
}

#define ZRV_FUZZ_CHECK(condition, detail)                       \
    do {                                                        \
        if (!(condition)) ::zrv::fuzz::Fail(#condition, detail); \
    } while (0)

inline void CheckFinite(long double value, std::string_view where) {
    if (!std::isfinite(value)) Fail("a number came out NaN or infinite", where);
}

// True when the text holds "nan" or "inf" as a word of letters, any case:
// what a NaN or infinity looks like once written.
inline bool HoldsNonFiniteWord(std::string_view text) {
    auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
    auto letter = [&](size_t i) {
        return i < text.size() && lower(text[i]) >= 'a' && lower(text[i]) <= 'z';
    };
    size_t i = 0;
    while (i < text.size()) {
        if (!letter(i)) { ++i; continue; }
        size_t end = i;
        std::string word;
        while (letter(end)) word += lower(text[end++]);
        if (word == "nan" || word == "inf" || word == "infinity") return true;
        i = end;
    }
    return false;
}

// Fails when the output spells a NaN or infinity that the input did not
// already hold as text (a pattern or value from outside may say "inf").
inline void CheckNoNonFiniteText(std::string_view output, std::string_view input) {
    if (HoldsNonFiniteWord(output) && !HoldsNonFiniteWord(input))
        Fail("a NaN or infinity was written", output);
}

// Runs the call; a failure must be one of the system's exceptions and carry
// a message. Returns true when the call completed.
template <class Call>
bool Guarded(Call&& call, std::string_view where) {
    try {
        call();
        return true;
    } catch (const rtl::Exception& e) {
        if (e.Message().empty()) Fail("a raised exception carries no message", e.ClassName());
        return false;
    } catch (const std::bad_alloc&) {
        throw;  // libFuzzer reports running out of memory itself
    } catch (const std::exception& e) {
        Fail("a failure that is not one of the system's exceptions", e.what());
    } catch (...) {
        Fail("a failure that is not one of the system's exceptions", where);
    }
}

// The input split at the first `count - 1` occurrences of `separator`.
inline std::vector<std::string> Pieces(std::string_view input, char separator, size_t count) {
    std::vector<std::string> pieces;
    while (pieces.size() + 1 < count) {
        const size_t at = input.find(separator);
        if (at == std::string_view::npos) break;
        pieces.emplace_back(input.substr(0, at));
        input.remove_prefix(at + 1);
    }
    pieces.emplace_back(input);
    pieces.resize(count);
    return pieces;
}

// A scratch folder of this process below TMPDIR (or /tmp), made once.
std::string ScratchFolder();

}  // namespace zrv::fuzz
