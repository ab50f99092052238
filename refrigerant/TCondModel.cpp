/*
 * Turns one fixed-size catalogue record into a model by reading each field at its byte offset, the
 * shared head first. It also gives range-checked access to duties and prices by 1-based index, and
 * a test for unusable reals.
 */
#include "refrigerant/TCondModel.h"

#include <cmath>

#include "platform/rtl/Exceptions.h"
#include "refrigerant/TRecordReader.h"

namespace zrv {

// Apart from the dry cooler's decoder: its own layout after the shared head.
TCondModel TCondModel::Decode(std::string_view Bytes) {
    // The offsets below are constants that rely on this exact length; the last field, a length
    // byte and one character at 297, ends at 299.
    if (Bytes.size() != RecordSize) throw rtl::EReadError("Stream read error");
    const TRecordReader r(Bytes);
    TCondModel m;
    m.DecodeHead(r);
    m.BuiltInSubcooling = r.U8(77);
    m.SubcoolOppositeEnd = r.U8(78);
    m.LengthSameEnd = r.I16(79);
    m.LengthOppositeEnd = r.I16(81);
    m.WidthHorizontal = r.I16(83);
    m.WidthVertical = r.I16(85);
    m.HeightHorizontal = r.I16(87);
    m.HeightVertical = r.I16(89);
    m.DryWeightAl = r.I16(91);
    m.DryWeightOther = r.I16(93);
    // A text of 20 takes 21 bytes with its length byte, so this one ends right before the circuits
    // at 122.
    m.CoilCode = r.Text(101, 20);
    m.Circuits = r.I16(122);
    m.Sections = r.I16(124);
    m.Surface = r.Single(130);
    m.InletConnection = r.Text(134, 20);
    m.OutletConnection = r.Text(155, 20);
    m.SubInletConnection = r.Text(176, 20);
    m.SubOutletConnection = r.Text(197, 20);
    m.InternalVolume = r.Single(218);
    m.Charge = r.Single(222);
    // The eighth price starts at 226 + 4 * 7 = 254 and ends where the status begins.
    for (size_t i = 0; i < m.Price.size(); ++i) m.Price[i] = r.Single(226 + 4 * i);
    m.Status = r.I16(258);
    for (size_t i = 0; i < m.OctaveNoise.size(); ++i) m.OctaveNoise[i] = r.Single(260 + 4 * i);
    m.Category = r.Text(292, 4);
    m.FansetMaker = r.Text(297, 1);
    return m;
}

float TCondModel::DutySlot(int Index) const {
    // There is one duty per record, so 1 is the only index that passes.
    if (Index < 1 || Index > DutySlots) throw rtl::ERangeError("Range check error");
    return Duty;
}

float TCondModel::PriceSlot(int Index) const {
    if (Index < 1 || Index > PriceSlots) throw rtl::ERangeError("Range check error");
    return Price[static_cast<size_t>(Index - 1)];
}

// Decode does not reject NaN or infinity, which four arbitrary bytes can form. A real added to the
// record has to be listed here too.
bool TCondModel::RealsFinite() const {
    for (float v : {Duty, AirVolume, InputPowerTotal, Surface, InternalVolume, Charge})
        if (!std::isfinite(v)) return false;
    for (float p : Price)
        if (!std::isfinite(p)) return false;
    for (float n : OctaveNoise)
        if (!std::isfinite(n)) return false;
    return true;
}

}  // namespace zrv
