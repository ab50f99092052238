// TRecordReader: reads the fields of one fixed-size catalogue model record
// from its bytes, each at its documented offset (never through a struct
// overlay): little-endian integers, 4-byte IEEE single reals and short
// texts (a length byte followed by the characters). FirstNonFinite tests
// the reals an evaluation reads of a record.
//
// REQUIRES: every offset read lies inside the record; the decoders check
// the record's size once before reading. The reader holds a view: the
// bytes must outlive it.
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zrv {

class TRecordReader {
public:
    explicit TRecordReader(std::string_view bytes) : bytes_(bytes) {}

    uint8_t U8(size_t at) const { return static_cast<uint8_t>(bytes_[at]); }
    int16_t I16(size_t at) const {
        return static_cast<int16_t>(static_cast<uint16_t>(U8(at) | (U8(at + 1) << 8)));
    }
    float Single(size_t at) const {
        const uint32_t bits = static_cast<uint32_t>(U8(at)) |
                              (static_cast<uint32_t>(U8(at + 1)) << 8) |
                              (static_cast<uint32_t>(U8(at + 2)) << 16) |
                              (static_cast<uint32_t>(U8(at + 3)) << 24);
        return std::bit_cast<float>(bits);
    }
    // A short text of `capacity` characters: the length byte at `at`, the
    // characters after it; a length beyond the field is cut to the field.
    std::string Text(size_t at, size_t capacity) const {
        size_t length = U8(at);
        if (length > capacity) length = capacity;
        return std::string(bytes_.substr(at + 1, length));
    }

private:
    std::string_view bytes_;  // the whole record
};

// The reals of a record that one evaluation reads, each with the name a log
// line gives it ("air volume", "price 3").
using TNamedReals = std::vector<std::pair<std::string, float>>;

// The name of the first of Reals that is no finite number; empty when all
// are. A record field that no step reads is never passed here, so a NaN in
// an unused slot rejects nothing.
inline std::string FirstNonFinite(const TNamedReals& Reals) {
    for (const auto& [name, value] : Reals)
        if (!std::isfinite(value)) return name;
    return {};
}

// Adds the price slots of Indexes (1 to Slots.size(); 0 stands for a price
// that is not added) to Reals, named "price N". An index outside the slots
// is left to the price step, which refuses it.
template <class Prices>
void AddPriceSlots(TNamedReals& Reals, const Prices& Slots, std::initializer_list<int> Indexes) {
    for (int index : Indexes)
        if (index >= 1 && static_cast<size_t>(index) <= Slots.size())
            Reals.emplace_back("price " + std::to_string(index), Slots[static_cast<size_t>(index - 1)]);
}

}  // namespace zrv
