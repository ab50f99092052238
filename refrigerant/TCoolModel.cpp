/*
 * Turns one raw catalogue record into a TCoolModel by reading each field at its fixed offset, then
 * offers one-based access to its duties and prices. Decode checks the size before it reads
 * anything. It does not test the numbers, so a caller that needs finite values has to ask
 * RealsFinite afterwards.
 */
#include "refrigerant/TCoolModel.h"

#include <cmath>

#include "platform/rtl/Exceptions.h"
#include "refrigerant/TRecordReader.h"

namespace zrv {

TCoolModel TCoolModel::Decode(std::string_view Bytes) {
    // A longer record is refused as well as a shorter one. The last field starts at 325 and takes
    // two bytes, which ends exactly at 327.
    if (Bytes.size() != RecordSize) throw rtl::EReadError("Stream read error");
    const TRecordReader r(Bytes);
    TCoolModel m;
    m.RangeCode = r.Text(0, 4);
    m.ModelName = r.Text(5, 20);
    m.MotorPoles = r.U8(26);
    m.MotorSpeed = r.Text(27, 1);
    m.Volts = r.I16(29);
    m.Phases = r.U8(31);
    m.Frequency = r.U8(32);
    // The sixth duty starts at 33 + 4 * 5 = 53 and ends at 56, just before the noise byte.
    for (size_t i = 0; i < m.Duty.size(); ++i) m.Duty[i] = r.Single(33 + 4 * i);
    m.Noise = r.U8(57);
    m.AirVolume = r.Single(58);
    m.AirThrow = r.Single(62);
    m.FanType = r.Text(66, 1);
    m.FansPerRow = r.U8(68);
    m.FanRows = r.U8(69);
    m.FanDiameter = r.I16(70);
    m.MotorCode = r.Text(72, 20);
    m.Length = r.I16(93);
    m.Width = r.I16(95);
    m.Height = r.I16(97);
    m.DryWeightAl = r.I16(101);
    m.DryWeightOther = r.I16(103);
    m.FinMaterial = r.Text(105, 2);
    m.TubeMaterial = r.Text(108, 2);
    m.CoilCode = r.Text(111, 20);
    m.Circuits = r.I16(132);
    m.Sections = r.I16(134);
    m.FaceArea = r.Single(136);
    m.FaceVelocity = r.Single(140);
    m.SurfaceArea = r.Single(144);
    m.InletConnection = r.Text(148, 20);
    m.OutletConnection = r.Text(169, 20);
    m.RefrigerantCharge = r.Single(194);
    m.DefrostCoil1 = r.Single(198);
    m.DefrostTray1 = r.Single(202);
    m.DefrostCoil2 = r.Single(206);
    m.DefrostTray2 = r.Single(210);
    m.DefrostFans = r.Single(214);
    m.StandardCircuits = r.I16(218);
    m.StandardConnection = r.Text(220, 41);
    m.PressureRating = r.I16(262);
    m.Category = r.Text(264, 4);
    // The fourteenth price starts at 269 + 4 * 13 = 321 and ends just before the status.
    for (size_t i = 0; i < m.Price.size(); ++i) m.Price[i] = r.Single(269 + 4 * i);
    m.Status = r.I16(325);
    return m;
}

float TCoolModel::DutySlot(int Index) const {
    // Index 1 is Duty[0], so 0 must be refused before the subtraction.
    if (Index < 1 || Index > static_cast<int>(Duty.size())) throw rtl::ERangeError("Range check error");
    return Duty[Index - 1];
}

float TCoolModel::PriceSlot(int Index) const {
    if (Index < 1 || Index > static_cast<int>(Price.size())) throw rtl::ERangeError("Range check error");
    return Price[Index - 1];
}

bool TCoolModel::RealsFinite() const {
    for (float d : Duty)
        if (!std::isfinite(d)) return false;
    for (float p : Price)
        if (!std::isfinite(p)) return false;
    // This list is kept by hand: a new float field of the record has to be added here to be
    // checked.
    for (float v : {AirVolume, AirThrow, FaceArea, FaceVelocity, SurfaceArea, RefrigerantCharge,
                    DefrostCoil1, DefrostTray1, DefrostCoil2, DefrostTray2, DefrostFans})
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace zrv
