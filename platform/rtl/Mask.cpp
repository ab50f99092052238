#include "platform/rtl/Mask.h"

#include <bitset>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"

namespace zrv::rtl {

// The mask as a list of steps, each matching one character or (a star) any
// run; matching simulates all positions in the list at once, so the time is
// the text length times the number of steps, whatever the mask.
struct TMask::Compiled {
    enum class Kind { Literal, Any, Set, Star };
    struct Step {
        Kind kind;
        unsigned char literal;    // upper-cased character for Literal
        std::bitset<256> set;     // accepted upper-cased characters for Set
    };
    std::vector<Step> steps;
};

namespace {

[[noreturn]] void RaiseInvalidMask(std::string_view mask, size_t position) {
    throw EMaskException(Format("'%s' is an invalid mask at (%d)", mask,
                                static_cast<long long>(position)));
}

unsigned char Up(char c) { return static_cast<unsigned char>(AnsiUpperChar(c)); }

// Reads "[...]" starting after the '['; returns the position after ']'.
size_t ReadSet(std::string_view mask, size_t i, std::bitset<256>& set) {
    bool negate = false;
    if (i < mask.size() && mask[i] == '!') {
        negate = true;
        ++i;
    }
    while (i < mask.size() && mask[i] != ']') {
        unsigned char from = static_cast<unsigned char>(mask[i]);
        unsigned char to = from;
        if (i + 2 < mask.size() && mask[i + 1] == '-' && mask[i + 2] != ']') {
            to = static_cast<unsigned char>(mask[i + 2]);
            i += 3;
        } else {
            ++i;
        }
        for (int c = from; c <= to; ++c) {
            set.set(Up(static_cast<char>(c)));
            set.set(static_cast<unsigned char>(AnsiLowerChar(static_cast<char>(c))));
        }
    }
    if (i >= mask.size()) RaiseInvalidMask(mask, mask.size() + 1);
    if (negate) set.flip();
    return i + 1;
}

}  // namespace

TMask::TMask(std::string_view mask) : compiled_(std::make_unique<Compiled>()) {
    auto& steps = compiled_->steps;
    for (size_t i = 0; i < mask.size();) {
        char c = mask[i];
        Compiled::Step step{Compiled::Kind::Literal, 0, {}};
        if (c == '*') {
            ++i;
            if (!steps.empty() && steps.back().kind == Compiled::Kind::Star) continue;
            step.kind = Compiled::Kind::Star;
        } else if (c == '?') {
            ++i;
            step.kind = Compiled::Kind::Any;
        } else if (c == '[') {
            step.kind = Compiled::Kind::Set;
            i = ReadSet(mask, i + 1, step.set);
        } else {
            ++i;
            step.literal = Up(c);
        }
        steps.push_back(std::move(step));
    }
}

TMask::~TMask() = default;

bool TMask::Matches(std::string_view text) const {
    const auto& steps = compiled_->steps;
    const size_t n = steps.size();
    // active[k]: the first k steps can match the text read so far.
    std::vector<char> active(n + 1, 0), next(n + 1, 0);
    auto close = [&](std::vector<char>& a) {  // a star may match the empty run
        for (size_t k = 0; k < n; ++k)
            if (a[k] && steps[k].kind == Compiled::Kind::Star) a[k + 1] = 1;
    };
    active[0] = 1;
    close(active);
    for (char ch : text) {
        unsigned char u = Up(ch);
        std::fill(next.begin(), next.end(), 0);
        bool any = false;
        for (size_t k = 0; k < n; ++k) {
            if (!active[k]) continue;
            const auto& s = steps[k];
            switch (s.kind) {
            case Compiled::Kind::Star: next[k] = 1; break;
            case Compiled::Kind::Any: next[k + 1] = 1; break;
            case Compiled::Kind::Literal: if (s.literal == u) next[k + 1] = 1; break;
            case Compiled::Kind::Set: if (s.set.test(u)) next[k + 1] = 1; break;
            }
        }
        close(next);
        for (size_t k = 0; k <= n; ++k) any |= next[k] != 0;
        if (!any) return false;
        active.swap(next);
    }
    return active[n] != 0;
}

bool MatchesMask(std::string_view text, std::string_view mask) { return TMask(mask).Matches(text); }

}  // namespace zrv::rtl
