// TCondRecordHead: the first 77 bytes that the condenser's 299-byte model
// record and the dry cooler's 289-byte record share, field by field:
//   0 range code (text 4)        5 model name (text 20)
//  26 motor poles (u8)          27 motor speed code (text 1)
//  29 volts (i16)               31 phases (u8)     32 frequency (u8)
//  33 catalogue duty (single)   37 noise vertical, 38 horizontal,
//  39 mean, 40 sound power (u8) 41 air volume (single)
//  45 fans per row, 46 fan rows (u8)   47 energy rating (text 4)
//  52 total fan input power (single)   56 motor code (text 20)
#pragma once

#include <cstdint>
#include <string>

#include "refrigerant/TRecordReader.h"

namespace zrv {

struct TCondRecordHead {
    static constexpr size_t HeadSize = 77;

    std::string RangeCode;
    std::string ModelName;
    uint8_t Poles = 0;
    std::string Speed;               // motor speed code
    int16_t Volts = 0;
    uint8_t Phase = 0;
    uint8_t Frequency = 0;           // Hz; 99 an EC fan
    float Duty = 0;                  // catalogue duty at the rating point
    uint8_t NoiseVertical = 0;       // dB(A) at 10 m
    uint8_t NoiseHorizontal = 0;
    uint8_t NoiseMean = 0;           // 0 when none
    uint8_t SoundPower = 0;          // 0 or 255 when none
    float AirVolume = 0;             // m3/s
    uint8_t FansPerRow = 0;
    uint8_t FanRows = 0;
    std::string EnergyRating;        // its first character ranks the models
    float InputPowerTotal = 0;       // total fan input power
    std::string MotorCode;

    // Reads the shared fields. REQUIRES: the reader's record holds at least
    // HeadSize bytes.
    void DecodeHead(const TRecordReader& r) {
        RangeCode = r.Text(0, 4);
        ModelName = r.Text(5, 20);
        Poles = r.U8(26);
        Speed = r.Text(27, 1);
        Volts = r.I16(29);
        Phase = r.U8(31);
        Frequency = r.U8(32);
        Duty = r.Single(33);
        NoiseVertical = r.U8(37);
        NoiseHorizontal = r.U8(38);
        NoiseMean = r.U8(39);
        SoundPower = r.U8(40);
        AirVolume = r.Single(41);
        FansPerRow = r.U8(45);
        FanRows = r.U8(46);
        EnergyRating = r.Text(47, 4);
        InputPowerTotal = r.Single(52);
        MotorCode = r.Text(56, 20);
    }
};

}  // namespace zrv
