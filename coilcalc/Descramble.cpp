#include "coilcalc/Descramble.h"

namespace zrv {

namespace {

// The shift of every byte after the first, from the line's length.
int ShiftFor(size_t length) { return static_cast<int>(length % 128) + 1; }

// A stored byte that Descramble keeps as it is.
bool KeptUnshifted(int stored, int k) { return stored + k == 13 || stored + k == 26; }

}  // namespace

void Descramble(std::string& line) {
    if (line.empty() || static_cast<unsigned char>(line[0]) < 128) return;
    line[0] = static_cast<char>(static_cast<unsigned char>(line[0]) - 128);
    const int k = ShiftFor(line.size());
    for (size_t i = 1; i < line.size(); ++i) {
        const int b = static_cast<unsigned char>(line[i]);
        if (!KeptUnshifted(b, k)) line[i] = static_cast<char>((b - k) & 0xFF);
    }
}

bool Scramble(const std::string& plain, std::string& stored) {
    if (plain.empty() || static_cast<unsigned char>(plain[0]) >= 128) return false;
    const int k = ShiftFor(plain.size());
    stored.assign(plain.size(), '\0');
    stored[0] = static_cast<char>(static_cast<unsigned char>(plain[0]) + 128);
    for (size_t i = 1; i < plain.size(); ++i) {
        const int p = static_cast<unsigned char>(plain[i]);
        int b = (p + k) & 0xFF;
        // A shift onto a line or file end keeps the byte as it is; Descramble
        // recognises it by the same test.
        if (b == 13 || b == 26) b = p;
        // The stored byte must read back as p and must not end the line or
        // the file. A line feed is data inside a scrambled line.
        const int back = KeptUnshifted(b, k) ? b : ((b - k) & 0xFF);
        if (back != p || b == 13 || b == 26) return false;
        stored[i] = static_cast<char>(b);
    }
    return true;
}

}  // namespace zrv
