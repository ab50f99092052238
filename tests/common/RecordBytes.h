// Test support: the bytes of one catalogue model record, written field by
// field at the documented offsets (little-endian integers, 4-byte IEEE
// single reals, short texts as a length byte and the characters).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace zrv::test {

class RecordBytes {
public:
    // A record of `size` zero bytes.
    explicit RecordBytes(size_t size) : bytes_(size, '\0') {}

    // REQUIRES: at + 1 + s.size() <= the record's size.
    void Text(size_t at, const std::string& s) {
        bytes_[at] = static_cast<char>(s.size());
        std::memcpy(&bytes_[at + 1], s.data(), s.size());
    }
    void U8(size_t at, int v) { bytes_[at] = static_cast<char>(v & 0xFF); }
    void I16(size_t at, int v) {
        U8(at, v);
        U8(at + 1, v >> 8);
    }
    void Single(size_t at, float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        for (int i = 0; i < 4; ++i) U8(at + i, static_cast<int>(bits >> (8 * i)));
    }
    std::string& Bytes() { return bytes_; }

private:
    std::string bytes_;  // the record
};

}  // namespace zrv::test
