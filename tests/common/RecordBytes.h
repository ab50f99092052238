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

// Writes the head that condenser and dry cooler records share (bytes 0 to
// 76: range, name, motor, supply, duty, noises, air, fans, rating, power and
// motor code) from the fields of the same names of a family's record spec.
template <class Spec>
void WriteUnitHead(RecordBytes& w, const Spec& m) {
    w.Text(0, m.range);
    w.Text(5, m.name);
    w.U8(26, m.poles);
    w.Text(27, m.speed);
    w.I16(29, m.volts);
    w.U8(31, m.phase);
    w.U8(32, m.frequency);
    w.Single(33, m.duty);
    w.U8(37, m.noiseV);
    w.U8(38, m.noiseH);
    w.U8(39, m.noiseMean);
    w.U8(40, m.soundPower);
    w.Single(41, m.airVolume);
    w.U8(45, m.fansPerRow);
    w.U8(46, m.fanRows);
    w.Text(47, m.energyRating);
    w.Single(52, m.inputPower);
    w.Text(56, m.motorCode);
}

}  // namespace zrv::test
