// TDryCModel: one model of the dry cooler catalogue, decoded from its
// 289-byte record in a range's model file. The first 77 bytes mean what
// they mean in the condenser's record; the rest is the dry cooler's own.
//
// Record layout (packed, little-endian; a short text of n is a length byte
// followed by n character bytes, of which only the first `length` count):
//
//   0 range code (text 4)          5 model name (text 20)    26 poles (u8)
//  27 speed code (text 1)         29 volts (i16)             31 phase (u8)
//  32 frequency (u8, 99 = EC)     33 catalogue duty, column 1 (single)
//  37 noise vertical, 38 noise horizontal, 39 mean noise, 40 sound power (u8)
//  41 air volume m3/s (single)    45 fans per row, 46 fan rows (u8)
//  47 energy rating (text 4)      52 total fan input power (single)
//  56 motor code (text 20)
//  77 length same end, 79 length opposite ends, 81 width horizontal,
//  83 width vertical, 85 height horizontal, 87 height vertical (0: built
//     horizontal only), 89 dry weight aluminium fins, 91 other fins (i16)
//  93 (6 bytes unused)            99 coil code (text 20)    120 (2 unused)
// 122 sections of the unit (i16) 124 (4 unused)            128 surface m2 (single)
// 132 (46 unused)                178 unit area factor, 182 HO unit factor (single)
// 186 circuit counts (30 u8, ended by the first 0)
// 216 eight list prices (single, column i at 212 + 4 i)   248 status (i16)
// 250 eight octave-band noises (single)   282 equipment category (text 4)
// 287 fan-set maker (text 1)
//
// Decoding reads the bytes field by field, never by overlaying a structure.
// A length byte larger than its field is cut to the field, so no read ever
// leaves the record. A plain value, copied freely.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "refrigerant/TCondRecordHead.h"

namespace zrv {

struct TDryCModel : TCondRecordHead {
    static constexpr size_t RecordSize = 289;
    static constexpr int DutyColumns = 1;    // catalogue duties a record holds
    static constexpr int PriceColumns = 8;   // list prices a record holds
    static constexpr int CircuitSlots = 30;  // entries of the circuit count list

    int16_t LengthSameEnd = 0;        // mm
    int16_t LengthOppositeEnd = 0;
    int16_t WidthHorizontal = 0;
    int16_t WidthVertical = 0;
    int16_t HeightHorizontal = 0;
    int16_t HeightVertical = 0;       // 0: built horizontal only
    int16_t DryWeightAl = 0;
    int16_t DryWeightOther = 0;
    std::string CoilCode;
    int16_t Sections = 0;             // of the whole unit
    float Surface = 0;                // m2
    float UnitAreaFactor = 0;
    float HOUnitFactor = 0;
    std::array<uint8_t, 30> CircuitCounts{};  // ended by the first 0
    std::array<float, 8> Price{};     // price columns 1 to 8
    int16_t Status = 0;               // below 0: excluded
    std::array<float, 8> OctaveNoise{};  // 63 Hz to 8 kHz
    std::string Category;             // equipment category code
    std::string FansetMaker;          // fan-set maker code

    // Decodes one record. REQUIRES: Bytes holds exactly RecordSize bytes,
    // else rtl::EReadError "Stream read error".
    static TDryCModel Decode(std::string_view Bytes);

    // The catalogue duty of a duty column and the list price of a price
    // column; a column the record does not hold raises rtl::ERangeError.
    float DutyColumn(int Index) const;
    float PriceColumn(int Index) const;

    // Reverses the circuit counts before the first 0 in place.
    void ReverseCircuitCounts();

    // True when every real of the record is a finite number.
    bool RealsFinite() const;
};

}  // namespace zrv
