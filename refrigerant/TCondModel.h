// TCondModel: one model of the condenser catalogue, decoded from its
// 299-byte record in a range's model file (the dry cooler record shares
// the first 77 bytes).
//
// Record layout (packed, little-endian; a short text of n is a length byte
// followed by n character bytes, of which only the first `length` count):
//
//   0 range code (text 4)          5 model name (text 20)    26 poles (u8)
//  27 speed code (text 1)         29 volts (i16)             31 phase (u8)
//  32 frequency (u8, 99 = EC)     33 catalogue duty (single)
//  37 noise vertical, 38 noise horizontal, 39 mean noise, 40 sound power (u8)
//  41 air volume (single)         45 fans per row, 46 fan rows (u8)
//  47 energy rating (text 4)      52 total fan input power (single)
//  56 motor code (text 20)        77 built-in subcooling (u8)
//  78 subcooling connections at the opposite end (u8)
//  79 length same end, 81 length opposite ends, 83 width horizontal,
//  85 width vertical, 87 height horizontal, 89 height vertical,
//  91 dry weight aluminium fins, 93 other fins (i16)      95 (6 bytes unused)
// 101 coil code (text 20)        122 circuits, 124 sections (i16)
// 126 (4 bytes unused)           130 coil surface (single)
// 134 inlet, 155 outlet, 176 subcooling inlet, 197 subcooling outlet
//     connection (text 20)       218 internal volume, 222 charge (single)
// 226 eight prices (single)      258 status code (i16)
// 260 eight octave-band noises (single)
// 292 equipment category (text 4)  297 fan-set maker (text 1)
//
// Decoding reads the bytes field by field, never by overlaying a structure.
// A length byte larger than its field is cut to the field, so no read ever
// leaves the record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "refrigerant/TCondRecordHead.h"

namespace zrv {

struct TCondModel : TCondRecordHead {
    static constexpr size_t RecordSize = 299;
    static constexpr int DutySlots = 1;   // catalogue duties of a record
    static constexpr int PriceSlots = 8;  // prices of a record

    uint8_t BuiltInSubcooling = 0;   // non-zero: no duty lost to a subcooling section
    uint8_t SubcoolOppositeEnd = 0;  // non-zero: subcooling connections at the opposite end
    int16_t LengthSameEnd = 0;       // mm; 0: opposite-end connections only
    int16_t LengthOppositeEnd = 0;
    int16_t WidthHorizontal = 0;
    int16_t WidthVertical = 0;
    int16_t HeightHorizontal = 0;
    int16_t HeightVertical = 0;      // 0: built horizontal only
    int16_t DryWeightAl = 0;
    int16_t DryWeightOther = 0;
    std::string CoilCode;
    int16_t Circuits = 0;
    int16_t Sections = 0;
    float Surface = 0;
    std::string InletConnection;     // connection size texts
    std::string OutletConnection;
    std::string SubInletConnection;  // empty when none
    std::string SubOutletConnection;
    float InternalVolume = 0;
    float Charge = 0;                // refrigerant charge
    std::array<float, 8> Price{};    // by price index 1 to 8
    int16_t Status = 0;              // below 0: excluded
    std::array<float, 8> OctaveNoise{};  // 63 Hz to 8 kHz
    std::string Category;            // equipment category code
    std::string FansetMaker;         // fan-set maker code

    // Decodes one record. REQUIRES: Bytes holds exactly RecordSize bytes,
    // else rtl::EReadError "Stream read error".
    static TCondModel Decode(std::string_view Bytes);

    // The catalogue duty of a duty index (only 1) and the price of a price
    // index (1 to 8); an index outside raises rtl::ERangeError.
    float DutySlot(int Index) const;
    float PriceSlot(int Index) const;

    // True when every real of the record is a finite number.
    bool RealsFinite() const;
};

}  // namespace zrv
