// TCoolModel: one model of the air-cooler family's catalogue, decoded from
// its 327-byte record in a range's model file (the glycol coolers read the
// same files).
//
// Record layout (packed, little-endian; a short text of n is a length byte
// followed by n character bytes, of which only the first `length` count):
//
//   0 range code (text 4)        5 model name (text 20)   26 motor poles (u8)
//  27 motor speed code (text 1) 29 volts (i16)            31 phases (u8)
//  32 frequency (u8, 99 = EC)   33 six duties (single)    57 noise dB(A) (u8)
//  58 air volume (single)       62 air throw (single)     66 fan type (text 1)
//  68 fans per row (u8)         69 fan rows (u8)          70 fan diameter (i16)
//  72 motor code (text 20)      93 length, 95 width, 97 height (i16)
//  99 (unused i16)             101 dry weight Al fins   103 other fins (i16)
// 105 fin material (text 2)    108 tube material (text 2)
// 111 coil code (text 20)      132 circuits (i16)       134 sections (i16)
// 136 face area, 140 face velocity, 144 surface area (single)
// 148 inlet, 169 outlet connection (text 20)            190 (unused 4 bytes)
// 194 refrigerant charge, 198 defrost coil 1, 202 defrost tray 1,
// 206 defrost coil 2, 210 defrost tray 2, 214 defrost fans (single)
// 218 standard circuits per section (i16)
// 220 standard connection (length byte, up to 41 characters from 221)
// 262 pressure rating (i16)    264 category (text 4)
// 269 fourteen prices (single) 325 status code (i16)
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

namespace zrv {

struct TCoolModel {
    static constexpr size_t RecordSize = 327;

    std::string RangeCode;          // range the model belongs to
    std::string ModelName;          // catalogue model name
    uint8_t MotorPoles = 0;         // motor key: poles
    std::string MotorSpeed;         // motor key: speed code
    int16_t Volts = 0;              // supply volts, 0 when not fixed
    uint8_t Phases = 0;             // supply phases, 0 when not fixed
    uint8_t Frequency = 0;          // supply Hz, 99 an EC motor, 0 when not fixed
    std::array<float, 6> Duty{};    // catalogue duties by duty index 1 to 6
    uint8_t Noise = 0;              // sound pressure dB(A) at 3 m
    float AirVolume = 0;            // m3/s
    float AirThrow = 0;             // m
    std::string FanType;            // "P" propeller, "A" axial
    uint8_t FansPerRow = 0;
    uint8_t FanRows = 0;
    int16_t FanDiameter = 0;        // mm
    std::string MotorCode;          // motor key: motor code
    int16_t Length = 0;
    int16_t Width = 0;
    int16_t Height = 0;
    int16_t DryWeightAl = 0;        // with aluminium fins
    int16_t DryWeightOther = 0;     // with other fins
    std::string FinMaterial;        // fin material code
    std::string TubeMaterial;       // tube material code
    std::string CoilCode;           // characters 8 and 9 code the fin spacing
    int16_t Circuits = 0;
    int16_t Sections = 0;
    float FaceArea = 0;             // m2
    float FaceVelocity = 0;         // m/s
    float SurfaceArea = 0;
    std::string InletConnection;    // connection size texts
    std::string OutletConnection;
    float RefrigerantCharge = 0;    // for the reference refrigerant
    float DefrostCoil1 = 0;         // heater powers: defrost option 1
    float DefrostTray1 = 0;         //   (the tray also for options above 6)
    float DefrostCoil2 = 0;         //   defrost option 2
    float DefrostTray2 = 0;
    float DefrostFans = 0;          //   fan heaters
    int16_t StandardCircuits = 0;   // standard circuits per section
    std::string StandardConnection; // standard connection size text
    int16_t PressureRating = 0;     // maximum pressure, 0 when none
    std::string Category;           // pressure category text
    std::array<float, 14> Price{};  // prices by price index 1 to 14
    int16_t Status = 0;             // below 0: excluded from selection

    // Decodes one record. REQUIRES: Bytes holds exactly RecordSize bytes,
    // else rtl::EReadError "Stream read error".
    static TCoolModel Decode(std::string_view Bytes);

    // The catalogue duty of a duty index (1 to 6) and the price of a price
    // index (1 to 14); an index outside raises rtl::ERangeError.
    float DutySlot(int Index) const;
    float PriceSlot(int Index) const;

    // True when every real of the record is a finite number.
    bool RealsFinite() const;
};

}  // namespace zrv
