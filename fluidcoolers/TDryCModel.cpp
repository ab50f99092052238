#include "fluidcoolers/TDryCModel.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/rtl/Exceptions.h"

namespace zrv {

namespace {

// Reads the fields of one record from its bytes, each at its offset. Every
// offset used below lies inside the record, whose size Decode checks.
class RecordReader {
public:
    explicit RecordReader(std::string_view bytes) : bytes_(bytes) {}

    uint8_t U8(size_t at) const { return static_cast<uint8_t>(bytes_[at]); }
    int16_t I16(size_t at) const {
        return static_cast<int16_t>(static_cast<uint16_t>(U8(at) | (U8(at + 1) << 8)));
    }
    float Single(size_t at) const {
        const uint32_t bits = static_cast<uint32_t>(U8(at)) | (static_cast<uint32_t>(U8(at + 1)) << 8) |
                              (static_cast<uint32_t>(U8(at + 2)) << 16) |
                              (static_cast<uint32_t>(U8(at + 3)) << 24);
        return std::bit_cast<float>(bits);
    }
    // A short text of `capacity` characters: the length byte at `at`, the
    // characters after it; a length beyond the field is cut to the field.
    std::string Text(size_t at, size_t capacity) const {
        const size_t length = std::min<size_t>(U8(at), capacity);
        return std::string(bytes_.substr(at + 1, length));
    }

private:
    std::string_view bytes_;  // the whole record
};

}  // namespace

TDryCModel TDryCModel::Decode(std::string_view Bytes) {
    if (Bytes.size() != RecordSize) throw rtl::EReadError("Stream read error");
    const RecordReader r(Bytes);
    TDryCModel m;
    m.RangeCode = r.Text(0, 4);
    m.ModelName = r.Text(5, 20);
    m.Poles = r.U8(26);
    m.Speed = r.Text(27, 1);
    m.Volts = r.I16(29);
    m.Phase = r.U8(31);
    m.Frequency = r.U8(32);
    m.Duty = r.Single(33);
    m.NoiseVertical = r.U8(37);
    m.NoiseHorizontal = r.U8(38);
    m.NoiseMean = r.U8(39);
    m.SoundPower = r.U8(40);
    m.AirVolume = r.Single(41);
    m.FansPerRow = r.U8(45);
    m.FanRows = r.U8(46);
    m.EnergyRating = r.Text(47, 4);
    m.InputPowerTotal = r.Single(52);
    m.MotorCode = r.Text(56, 20);
    m.LengthSameEnd = r.I16(77);
    m.LengthOppositeEnd = r.I16(79);
    m.WidthHorizontal = r.I16(81);
    m.WidthVertical = r.I16(83);
    m.HeightHorizontal = r.I16(85);
    m.HeightVertical = r.I16(87);
    m.DryWeightAl = r.I16(89);
    m.DryWeightOther = r.I16(91);
    m.CoilCode = r.Text(99, 20);
    m.Sections = r.I16(122);
    m.Surface = r.Single(128);
    m.UnitAreaFactor = r.Single(178);
    m.HOUnitFactor = r.Single(182);
    for (size_t i = 0; i < m.CircuitCounts.size(); ++i) m.CircuitCounts[i] = r.U8(186 + i);
    for (size_t i = 0; i < m.Price.size(); ++i) m.Price[i] = r.Single(216 + 4 * i);
    m.Status = r.I16(248);
    for (size_t i = 0; i < m.OctaveNoise.size(); ++i) m.OctaveNoise[i] = r.Single(250 + 4 * i);
    m.Category = r.Text(282, 4);
    m.FansetMaker = r.Text(287, 1);
    return m;
}

float TDryCModel::DutyColumn(int Index) const {
    if (Index < 1 || Index > DutyColumns) throw rtl::ERangeError("Range check error");
    return Duty;
}

float TDryCModel::PriceColumn(int Index) const {
    if (Index < 1 || Index > PriceColumns) throw rtl::ERangeError("Range check error");
    return Price[static_cast<size_t>(Index - 1)];
}

void TDryCModel::ReverseCircuitCounts() {
    const auto end = std::find(CircuitCounts.begin(), CircuitCounts.end(), uint8_t{0});
    std::reverse(CircuitCounts.begin(), end);
}

bool TDryCModel::RealsFinite() const {
    for (float v : {Duty, AirVolume, InputPowerTotal, Surface, UnitAreaFactor, HOUnitFactor})
        if (!std::isfinite(v)) return false;
    for (float p : Price)
        if (!std::isfinite(p)) return false;
    for (float n : OctaveNoise)
        if (!std::isfinite(n)) return false;
    return true;
}

}  // namespace zrv
