// The 327-byte model record: every field at its offset, texts cut to their
// fields, and the slot accessors.
#include <gtest/gtest.h>

#include <limits>

#include "CoolFixture.h"
#include "platform/rtl/Exceptions.h"
#include "refrigerant/TCoolModel.h"

namespace zrv::test {
namespace {

// A record whose fields all differ from each other and from the defaults,
// so a field read at a wrong offset shows.
ModelSpec Distinct() {
    ModelSpec m;
    m.range = "ABCD";
    m.name = "ABC-1234567890123456";  // the whole field: 20 characters
    m.poles = 8;
    m.speed = "B";
    // Negative, so that reading the field as unsigned would show: -230 would become 65306.
    m.volts = -230;  // signed 16 bits
    m.phases = 1;
    m.frequency = 99;
    // The real values here and below are sums of powers of two, so a float holds them exactly and
    // the decoding test can compare without a tolerance.
    m.duty = {1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f};
    // Above 127, so a signed read would show as 201 - 256 = -55.
    m.noise = 201;  // unsigned byte
    m.airVolume = 1.25f;
    m.airThrow = 17.5f;
    m.fanType = "A";
    m.fansPerRow = 3;
    m.fanRows = 2;
    m.fanDiameter = 630;
    m.motorCode = "MOTOR-CODE-TWENTY-XX";
    m.length = 2345;
    m.width = 678;
    m.height = 910;
    m.dryWeightAl = 111;
    m.dryWeightOther = 122;
    m.finMaterial = "CU";
    m.tubeMaterial = "ST";
    m.coilCode = "B  1206N2-03000";
    m.circuits = 14;
    m.sections = 3;
    m.faceArea = 0.75f;
    m.faceVelocity = 3.25f;
    m.surface = 88.5f;
    m.inlet = "1-1/8 in";
    m.outlet = "1-5/8 in";
    m.charge = 4.75f;
    m.defCoil1 = 1001;
    m.defTray1 = 402;
    m.defCoil2 = 1203;
    m.defTray2 = 504;
    m.defFans = 65;
    m.standardCircuits = 7;
    m.standardConnection = std::string(41, 'Z');
    m.pressure = 32000;
    m.category = "IV";
    // Index i holds what PriceSlot(i + 1) returns: 100.5 in slot 1 up to 1400.5 in slot 14.
    for (int i = 0; i < 14; ++i) m.price[i] = 100.0f * (i + 1) + 0.5f;
    m.status = -2;
    return m;
}

// Encode of the fixture and Decode of the program must agree on the layout, so a field that is
// added or moved has to change in both and in Distinct.
TEST(TCoolModel, DecodesEveryFieldAtItsOffset) {
    const TCoolModel m = TCoolModel::Decode(Distinct().Encode());
    EXPECT_EQ(m.RangeCode, "ABCD");
    EXPECT_EQ(m.ModelName, "ABC-1234567890123456");
    EXPECT_EQ(m.MotorPoles, 8);
    EXPECT_EQ(m.MotorSpeed, "B");
    EXPECT_EQ(m.Volts, -230);
    EXPECT_EQ(m.Phases, 1);
    EXPECT_EQ(m.Frequency, 99);
    // Slots count from 1 and the array of the spec from 0: slot 1 is 1.5, slot 6 is 6.5.
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(m.DutySlot(i), 0.5f + i) << i;
    EXPECT_EQ(m.Noise, 201);
    EXPECT_EQ(m.AirVolume, 1.25f);
    EXPECT_EQ(m.AirThrow, 17.5f);
    EXPECT_EQ(m.FanType, "A");
    EXPECT_EQ(m.FansPerRow, 3);
    EXPECT_EQ(m.FanRows, 2);
    EXPECT_EQ(m.FanDiameter, 630);
    EXPECT_EQ(m.MotorCode, "MOTOR-CODE-TWENTY-XX");
    EXPECT_EQ(m.Length, 2345);
    EXPECT_EQ(m.Width, 678);
    EXPECT_EQ(m.Height, 910);
    EXPECT_EQ(m.DryWeightAl, 111);
    EXPECT_EQ(m.DryWeightOther, 122);
    EXPECT_EQ(m.FinMaterial, "CU");
    EXPECT_EQ(m.TubeMaterial, "ST");
    EXPECT_EQ(m.CoilCode, "B  1206N2-03000");
    EXPECT_EQ(m.Circuits, 14);
    EXPECT_EQ(m.Sections, 3);
    EXPECT_EQ(m.FaceArea, 0.75f);
    EXPECT_EQ(m.FaceVelocity, 3.25f);
    EXPECT_EQ(m.SurfaceArea, 88.5f);
    EXPECT_EQ(m.InletConnection, "1-1/8 in");
    EXPECT_EQ(m.OutletConnection, "1-5/8 in");
    EXPECT_EQ(m.RefrigerantCharge, 4.75f);
    EXPECT_EQ(m.DefrostCoil1, 1001);
    EXPECT_EQ(m.DefrostTray1, 402);
    EXPECT_EQ(m.DefrostCoil2, 1203);
    EXPECT_EQ(m.DefrostTray2, 504);
    EXPECT_EQ(m.DefrostFans, 65);
    EXPECT_EQ(m.StandardCircuits, 7);
    EXPECT_EQ(m.StandardConnection, std::string(41, 'Z'));
    EXPECT_EQ(m.PressureRating, 32000);
    EXPECT_EQ(m.Category, "IV");
    for (int i = 1; i <= 14; ++i) EXPECT_EQ(m.PriceSlot(i), 100.0f * i + 0.5f) << i;
    EXPECT_EQ(m.Status, -2);
    EXPECT_TRUE(m.RealsFinite());
}

TEST(TCoolModel, LengthByteBeyondItsFieldIsCutToTheField) {
    // A text field is a length byte followed by its characters. The range code takes bytes 0 to 4,
    // so the length of the model name is at 5. The standard connection takes 220 to 261 and the
    // pressure rating 262 and 263, so the length of the category is at 264. A length of 255 taken
    // at its word at 220 would run to byte 475, past the end of the record.
    std::string r = Distinct().Encode();
    r[5] = static_cast<char>(200);    // model name: 20 characters at most
    r[220] = static_cast<char>(255);  // standard connection: 41 characters at most
    r[264] = static_cast<char>(9);    // category: 4 characters at most
    const TCoolModel m = TCoolModel::Decode(r);
    EXPECT_EQ(m.ModelName, "ABC-1234567890123456");
    EXPECT_EQ(m.StandardConnection, std::string(41, 'Z'));
    // The cut leaves all 4 bytes of the field, the unused ones being zero. The explicit count is
    // needed because the string would otherwise end at the first zero.
    EXPECT_EQ(m.Category, std::string("IV\0\0", 4));
    EXPECT_EQ(m.PressureRating, 32000);  // the field after the long text is untouched
}

TEST(TCoolModel, WrongSizeAndSlotsOutsideTheRecordRaise) {
    const std::string r = Distinct().Encode();
    // The size must be exactly 327: one byte less and one byte more both raise, before a field can
    // be read from a shifted or short record.
    EXPECT_THROW(TCoolModel::Decode(r.substr(0, 326)), rtl::EReadError);
    EXPECT_THROW(TCoolModel::Decode(r + "x"), rtl::EReadError);
    const TCoolModel m = TCoolModel::Decode(r);
    EXPECT_THROW(m.DutySlot(0), rtl::ERangeError);
    EXPECT_THROW(m.DutySlot(7), rtl::ERangeError);
    EXPECT_THROW(m.PriceSlot(0), rtl::ERangeError);
    EXPECT_THROW(m.PriceSlot(15), rtl::ERangeError);
}

// Decode accepts such a record without raising; the caller learns of it through RealsFinite. The
// two cases cover a single field and the last price slot (index 13, slot 14), where a loop that
// ends too early would miss it.
TEST(TCoolModel, NonFiniteRealIsReported) {
    ModelSpec model = Distinct();
    model.faceVelocity = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(TCoolModel::Decode(model.Encode()).RealsFinite());
    // Starts from a clean record again, or the NaN above would make the second check pass by
    // itself.
    model = Distinct();
    model.price[13] = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(TCoolModel::Decode(model.Encode()).RealsFinite());
}

}  // namespace
}  // namespace zrv::test
