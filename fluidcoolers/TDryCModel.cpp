/*
 * Turns one fixed-size catalogue record into plain fields and gives range-checked access to them.
 * Decode reads the shared head first and then the dry cooler's own fields at absolute byte
 * offsets, so the result depends on the record layout and not on the order of the reads. The other
 * methods work on the decoded values alone.
 */
#include "fluidcoolers/TDryCModel.h"

#include <algorithm>
#include <cmath>

#include "platform/rtl/Exceptions.h"
#include "refrigerant/TRecordReader.h"

namespace zrv {

// Apart from the condenser's decoder: after the shared head the dry cooler's
// fields sit two bytes lower, without subcooling bytes and with its own tail.
TDryCModel TDryCModel::Decode(std::string_view Bytes) {
    if (Bytes.size() != RecordSize) throw rtl::EReadError("Stream read error");
    const TRecordReader r(Bytes);
    TDryCModel m;
    m.DecodeHead(r);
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
    // The 30 counts fill bytes 186 to 215, so the prices start directly behind them at 216.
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
    // Columns count from 1, so column 8 reads Price[7].
    return Price[static_cast<size_t>(Index - 1)];
}

void TDryCModel::ReverseCircuitCounts() {
    // With no 0 in the list, end is the array's end and all 30 counts are reversed; 4, 6, 8, 0
    // becomes 8, 6, 4, 0.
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
