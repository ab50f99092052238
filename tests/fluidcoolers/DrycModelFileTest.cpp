// The 289-byte dry cooler record, the motor look-up and the connection and
// speed texts of the dry cooler selector.
#include "DrycFixture.h"

#include "platform/rtl/Exceptions.h"

namespace zrv::drycsel {
namespace {

// Each field gets a value, Encode writes the record and Decode must read every one back. A field
// moved by even a byte shifts what is read, so a layout change has to be made in both the encoder
// and the decoder.
TEST(DrycModelRecord, DecodesEveryFieldAtItsOffset) {
    DrycSpec spec;
    spec.volts = -2;  // signed 16 bits
    spec.circuits = {7, 5, 3};
    spec.status = -1;
    const std::string bytes = spec.Encode();
    ASSERT_EQ(bytes.size(), 289u);
    const TDryCModel m = TDryCModel::Decode(bytes);
    EXPECT_EQ(m.RangeCode, "TST");
    EXPECT_EQ(m.ModelName, "A-1");
    EXPECT_EQ(m.Poles, 6);
    EXPECT_EQ(m.Speed, "D");
    EXPECT_EQ(m.Volts, -2);
    EXPECT_EQ(m.Phase, 3);
    EXPECT_EQ(m.Frequency, 50);
    EXPECT_EQ(m.Duty, 40.0f);
    EXPECT_EQ(m.NoiseVertical, 48);
    EXPECT_EQ(m.NoiseHorizontal, 50);
    EXPECT_EQ(m.NoiseMean, 47);
    EXPECT_EQ(m.SoundPower, 80);
    EXPECT_EQ(m.FansPerRow, 2);
    EXPECT_EQ(m.FanRows, 1);
    EXPECT_EQ(m.EnergyRating, "B");
    // 0.8 has no exact binary form. Plain equality holds because the record stores the same
    // single-precision value that the literal 0.8f rounds to.
    EXPECT_EQ(m.InputPowerTotal, 0.8f);
    EXPECT_EQ(m.MotorCode, "MA");
    EXPECT_EQ(m.LengthSameEnd, 1000);
    EXPECT_EQ(m.LengthOppositeEnd, 3000);
    EXPECT_EQ(m.WidthHorizontal, 1100);
    EXPECT_EQ(m.WidthVertical, 900);
    EXPECT_EQ(m.HeightHorizontal, 800);
    EXPECT_EQ(m.HeightVertical, 1200);
    EXPECT_EQ(m.DryWeightAl, 120);
    EXPECT_EQ(m.DryWeightOther, 150);
    // The two blanks after the first letter belong to the code, so decoding must not trim or merge
    // them.
    EXPECT_EQ(m.CoilCode, "A  1202M2-01200");
    EXPECT_EQ(m.Sections, 1);
    EXPECT_EQ(m.Surface, 55.5f);
    EXPECT_EQ(m.CircuitCounts[0], 7);
    EXPECT_EQ(m.CircuitCounts[2], 3);
    // Only three counts were given, so the next slot is zero, which ReverseCircuitCounts takes as
    // the end of the list.
    EXPECT_EQ(m.CircuitCounts[3], 0);
    // Price column i lies at 212 + 4 i: column 1 at 216, column 8 at 244.
    EXPECT_EQ(m.PriceColumn(1), 1000.0f);
    EXPECT_EQ(m.PriceColumn(8), 70.0f);
    EXPECT_EQ(m.Status, -1);
    EXPECT_EQ(m.OctaveNoise[0], 60.0f);
    EXPECT_EQ(m.OctaveNoise[7], 40.0f);
    EXPECT_EQ(m.Category, "II");
    EXPECT_EQ(m.FansetMaker, "E");
    // Duty columns count from 1, and column 1 is the same value as Duty.
    EXPECT_EQ(m.DutyColumn(1), 40.0f);
}

// Strings carry a length byte before their text. A length larger than the field is cut to the
// field's width, so a damaged record cannot pull in the bytes of its neighbours.
TEST(DrycModelRecord, NeverReadsPastTheRecordOrAColumnItLacks) {
    std::string bytes = DrycSpec{}.Encode();
    // A fan-set maker length byte of 200 at offset 287 is cut to its one
    // character; the name's length of 255 is cut to 20.
    bytes[287] = static_cast<char>(200);
    bytes[5] = static_cast<char>(255);
    const TDryCModel m = TDryCModel::Decode(bytes);
    EXPECT_EQ(m.FansetMaker.size(), 1u);
    EXPECT_EQ(m.ModelName.size(), 20u);
    // One byte short of 289 is refused outright instead of being decoded in part.
    EXPECT_THROW(TDryCModel::Decode(bytes.substr(0, 288)), rtl::EReadError);
    EXPECT_THROW(m.DutyColumn(2), rtl::ERangeError);
    // By the rule 212 + 4 i, columns 0 and 9 would lie at 212 and 248, still inside the record.
    // Only the check of the column number keeps other data from being taken for a price.
    EXPECT_THROW(m.PriceColumn(0), rtl::ERangeError);
    EXPECT_THROW(m.PriceColumn(9), rtl::ERangeError);
}

// The zero ends the list: 2, 4, 6 become 6, 4, 2, while the zero and the 9 behind it stay put.
// Reversing the whole array would bring unused slots to the front.
TEST(DrycModelRecord, ReversesTheCountsBeforeTheFirstZero) {
    DrycSpec spec;
    spec.circuits = {2, 4, 6, 0, 9};
    TDryCModel m = TDryCModel::Decode(spec.Encode());
    m.ReverseCircuitCounts();
    EXPECT_EQ((std::vector<int>{m.CircuitCounts[0], m.CircuitCounts[1], m.CircuitCounts[2],
                                m.CircuitCounts[3], m.CircuitCounts[4]}),
              (std::vector<int>{6, 4, 2, 0, 9}));
}

// The result is text with a point as decimal sign, even when the input has a comma. Input that
// yields no size, empty or not, gives "0" and raises nothing.
TEST(DrycTexts, ConnectionDiameter) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"2x 1 3/8\"", "1.375"},  // blank, multiplier and inch mark go; the second blank is the dash
        {"1 3/8\"", "1.625"},     // the first blank goes before the dash step: 13/8
        {"76,1 mm", "76.1"},
        {"", "0"},
        {"DN 50", "0"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(TDryCSelect::GetConnDiameter(text), expected) << text;
}

TEST(DrycTexts, SpeedTextAndFluidCode) {
    DrycSpec spec;
    spec.speed = "D";
    const TDryCModel m = TDryCModel::Decode(spec.Encode());
    dryc::TMotorData motor;
    // Phase 1 is decided first: it gives "1" although the frequency of 99 would give "E" on a
    // three-phase motor. With neither, the record's own speed letter is used.
    motor.Phase = 1;
    motor.Frequency = 99;
    EXPECT_EQ(TDryCSelect::GetSpeedText(m, motor), "1");
    motor.Phase = 3;
    EXPECT_EQ(TDryCSelect::GetSpeedText(m, motor), "E");
    motor.Frequency = 50;
    EXPECT_EQ(TDryCSelect::GetSpeedText(m, motor), "D");
    // The code is the first five characters; a shorter name comes back whole.
    EXPECT_EQ(TDryCSelect::FluidCode("Ethylene Glycol"), "Ethyl");
    EXPECT_EQ(TDryCSelect::FluidCode("Wat"), "Wat");
}

class DrycMotor : public DrycFixture {};

// The key is the motor code, the poles with the speed letter, then the supply. Without a required
// supply the record's volts, phase and frequency fill the last part; a required one replaces it,
// with "EC" written as frequency 99. The different RPM values prove that the row of that very key
// was found.
TEST_F(DrycMotor, KeyFromTheRecordOrTheRequiredSupply) {
    const TDryCModel m = TDryCModel::Decode(DrycSpec{}.Encode());
    struct Case {
        std::string supply, key;
        int rpm;
    };
    for (const Case& c : {Case{"", "MA 6D 400-3-50", 900}, Case{"230-1-60", "MA 6D 230-1-60", 1000},
                          Case{"400-3-EC", "MA 6D 400-3-99", 1100}}) {
        auto s = NewSelector();
        s->SetRequirement("ElecSupply", c.supply);
        s->CheckRequirements();
        s->ObtainMotorData(m, s->Motor, s->DataModule->MotorLookup());
        EXPECT_EQ(s->Motor.Key.str(), c.key);
        EXPECT_EQ(s->Motor.RPM, c.rpm);
    }
    // The air temperature limits keep their fractions.
    auto s = NewSelector();
    s->CheckRequirements();
    s->ObtainMotorData(m, s->Motor, s->DataModule->MotorLookup());
    // Both limits are exact in single precision, so equality is a fair test, and rounding to whole
    // degrees would fail it.
    EXPECT_EQ(s->Motor.MinAirTemp, -30.5f);
    EXPECT_EQ(s->Motor.MaxAirTemp, 60.25f);
    EXPECT_EQ(s->Motor.ControlVoltage, 10.0f);
    EXPECT_EQ(s->Motor.FanDiameter, 630);
}

TEST_F(DrycMotor, MissingMotorZeroesTheTableFieldsAndRaises) {
    DrycSpec spec;
    spec.motorCode = "MZ";
    const TDryCModel m = TDryCModel::Decode(spec.Encode());
    auto s = NewSelector();
    s->CheckRequirements();
    // Values other than zero are planted first, so that the zeros checked below can only come from
    // the failed look-up clearing them.
    s->Motor.RPM = 5;
    s->Motor.MaxAirTemp = 5;
    try {
        s->ObtainMotorData(m, s->Motor, s->DataModule->MotorLookup());
        FAIL() << "nothing raised";
    } catch (const rtl::EInOutError& e) {
        EXPECT_EQ(e.Message(), "Motor not found");
    }
    EXPECT_EQ(s->Motor.RPM, 0);
    EXPECT_EQ(s->Motor.MaxAirTemp, 0.0f);
    // The key survives the clearing, so it still tells which motor was looked for.
    EXPECT_EQ(s->Motor.Key.str(), "MZ 6D 400-3-50");
    EXPECT_NE(Log(*s).find("reading motor data for MZ 6D 400-3-50"), std::string::npos);
}

}  // namespace
}  // namespace zrv::drycsel
