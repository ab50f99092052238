// The sample product folder "DRYC" (dry coolers) as the build lays it out:
// the record layout puts every field at its offset of the 289-byte record;
// every range's model file holds the models of its source table; the models
// agree with themselves physically; the tables the range files name load
// and hold what the selection reads; the models meant to fail a check are
// the only ones that do; and the converter knows every unit pair the dry
// cooler converts.
#include "ModelFileSupport.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "coilcalc/TLookup.h"
#include "platform/rtl/StringList.h"
#include "support/TConverter.h"
#include "support/THashIniFile.h"

namespace zrv::test {
namespace {

const std::vector<std::string> kRanges = {"DFH", "DLC", "DVB"};
constexpr size_t kRecordSize = 289;

std::string BuiltDryc(const std::string& name) { return BuiltData("DRYC/" + name); }

catalogue::RecordLayout DrycLayout() { return SampleLayout("DRYC/dryc.layout"); }

// The fields of one record that these tests read, taken from the bytes at
// the offsets of the dry cooler's record.
struct DrycRecord {
    std::string Range, Model, Speed, EnergyRating, Motor, CoilCode, Category, Fanset;
    int Poles = 0, Volts = 0, Phase = 0, Frequency = 0;
    int NoiseVertical = 0, NoiseHorizontal = 0, NoiseMean = 0, SoundPower = 0;
    int FansPerRow = 0, FanRows = 0;
    int LengthSame = 0, LengthOpposite = 0, WidthHorizontal = 0, WidthVertical = 0;
    int HeightHorizontal = 0, HeightVertical = 0, WeightAl = 0, WeightOther = 0;
    int Sections = 0, Status = 0;
    float Duty = 0, AirVolume = 0, InputPower = 0, Surface = 0, AreaFactor = 0, HOFactor = 0;
    std::vector<int> Circuits;  // up to the first 0
    float Prices[8] = {};
    float Bands[8] = {};
};

std::string ShortText(std::string_view bytes, size_t at) {
    const size_t n = static_cast<unsigned char>(bytes[at]);
    return std::string(bytes.substr(at + 1, n));
}
int Int16(std::string_view bytes, size_t at) {
    return static_cast<int16_t>(static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8));
}
int Byte(std::string_view bytes, size_t at) { return static_cast<unsigned char>(bytes[at]); }
float Single(std::string_view bytes, size_t at) {
    float value;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

DrycRecord Decode(std::string_view b) {
    DrycRecord r;
    r.Range = ShortText(b, 0);
    r.Model = ShortText(b, 5);
    r.Poles = Byte(b, 26);
    r.Speed = ShortText(b, 27);
    r.Volts = Int16(b, 29);
    r.Phase = Byte(b, 31);
    r.Frequency = Byte(b, 32);
    r.Duty = Single(b, 33);
    r.NoiseVertical = Byte(b, 37);
    r.NoiseHorizontal = Byte(b, 38);
    r.NoiseMean = Byte(b, 39);
    r.SoundPower = Byte(b, 40);
    r.AirVolume = Single(b, 41);
    r.FansPerRow = Byte(b, 45);
    r.FanRows = Byte(b, 46);
    r.EnergyRating = ShortText(b, 47);
    r.InputPower = Single(b, 52);
    r.Motor = ShortText(b, 56);
    r.LengthSame = Int16(b, 77);
    r.LengthOpposite = Int16(b, 79);
    r.WidthHorizontal = Int16(b, 81);
    r.WidthVertical = Int16(b, 83);
    r.HeightHorizontal = Int16(b, 85);
    r.HeightVertical = Int16(b, 87);
    r.WeightAl = Int16(b, 89);
    r.WeightOther = Int16(b, 91);
    r.CoilCode = ShortText(b, 99);
    r.Sections = Int16(b, 122);
    r.Surface = Single(b, 128);
    r.AreaFactor = Single(b, 178);
    r.HOFactor = Single(b, 182);
    for (size_t i = 0; i < 30 && Byte(b, 186 + i) != 0; ++i) r.Circuits.push_back(Byte(b, 186 + i));
    for (size_t i = 0; i < 8; ++i) r.Prices[i] = Single(b, 216 + 4 * i);
    r.Status = Int16(b, 248);
    for (size_t i = 0; i < 8; ++i) r.Bands[i] = Single(b, 250 + 4 * i);
    r.Category = ShortText(b, 282);
    r.Fanset = ShortText(b, 287);
    return r;
}

std::vector<DrycRecord> BuiltModels(const std::string& range) {
    return DecodeRecords<DrycRecord>(rtl::ReadWholeFile(BuiltDryc(range + ".mod")), kRecordSize, Decode, range);
}

// A model written through the layout, every byte checked by hand at the
// offset of the record table. Singles: 51.25 = 1.6015625 x 2^5 is
// 0x424D0000; 3.5 = 1.75 x 2 is 0x40600000; 0.875 = 1.75 x 2^-1 is
// 0x3F600000; 144.5 = 1.12890625 x 2^7 is 0x43108000; 0.75 is 0x3F400000;
// 1.25 is 0x3FA00000; 1915 = 1.8701171875 x 2^10 is 0x44EF6000; 12 is
// 0x41400000; 33 = 1.03125 x 2^5 is 0x42040000; 0.5 is 0x3F000000.
// Little-endian, lowest byte first: 400 is 0x0190, 1500 0x05DC, 1650
// 0x0672, 1290 0x050A, 1540 0x0604, 169 0x00A9.
TEST(DrycCatalogue, LayoutPutsTheFieldsAtTheirOffsets) {
    const catalogue::RecordLayout layout = DrycLayout();
    EXPECT_EQ(layout.RecordSize(), 289);
    const std::string bytes = layout.WriteTable(
        "range\tmodel\tpoles\tspeed\tvolts\tphase\tfrequency\tduty\tnoisevert\tnoisehori\tnoisemean\t"
        "soundpower\tairvolume\tfansperrow\tfanrows\tenergyrating\tinputpower\tmotor\tlengthsame\t"
        "lengthopp\twidthhori\twidthvert\theighthori\theightvert\tweightal\tweightother\tcoilcode\t"
        "sections\tsurface\tareafactor\thofactor\tcircuit1\tcircuit2\tcircuit3\tprice1\tprice8\t"
        "status\tdba1\tdba2\tdba3\tdba4\tdba5\tdba6\tdba7\tdba8\tcategory\tfanset\n"
        "DFH\tDFH-11-4E-H6D\t6\tD\t400\t3\t50\t51.25\t56\t54\t53\t82\t3.5\t1\t2\tC\t0.875\tAX800\t1500\t"
        "1650\t1290\t700\t1150\t1540\t122\t169\tE  300412-01150\t2\t144.5\t0.75\t1.25\t2\t3\t4\t1915\t"
        "12\t-1\t33\t40\t46\t49\t49\t46\t41\t0.5\tSEP\tZ\n");
    ASSERT_EQ(bytes.size(), 289u);
    auto at = [&](size_t offset, size_t n) { return bytes.substr(offset, n); };
    EXPECT_EQ(at(0, 5), std::string("\3DFH\0", 5));                 // range code
    EXPECT_EQ(at(5, 14), std::string("\x0D" "DFH-11-4E-H6D"));      // model name
    EXPECT_EQ(at(26, 3), std::string("\x06\x01" "D", 3));           // poles, speed code
    EXPECT_EQ(at(29, 4), std::string("\x90\x01\x03\x32", 4));       // 400 V, 3 phases, 50 Hz
    EXPECT_EQ(at(33, 4), std::string("\0\0\x4D\x42", 4));           // catalogue duty 51.25
    EXPECT_EQ(at(37, 4), std::string("\x38\x36\x35\x52", 4));       // noise 56, 54, 53; power 82
    EXPECT_EQ(at(41, 4), std::string("\0\0\x60\x40", 4));           // air volume 3.5
    EXPECT_EQ(at(45, 2), std::string("\x01\x02", 2));               // fans per row, fan rows
    EXPECT_EQ(at(47, 2), std::string("\x01" "C", 2));               // energy rating
    EXPECT_EQ(at(52, 4), std::string("\0\0\x60\x3F", 4));           // input power 0.875
    EXPECT_EQ(at(56, 6), std::string("\x05" "AX800", 6));           // motor code
    EXPECT_EQ(at(76, 1), std::string(1, '\0'));                     // last byte of the motor code
    EXPECT_EQ(at(77, 4), std::string("\xDC\x05\x72\x06", 4));       // lengths 1500, 1650
    EXPECT_EQ(at(81, 4), std::string("\x0A\x05\xBC\x02", 4));       // widths 1290, 700
    EXPECT_EQ(at(85, 4), std::string("\x7E\x04\x04\x06", 4));       // heights 1150, 1540
    EXPECT_EQ(at(89, 4), std::string("\x7A\0\xA9\0", 4));           // weights 122, 169
    EXPECT_EQ(at(93, 6), std::string(6, '\0'));                     // not read
    EXPECT_EQ(at(99, 16), std::string("\x0F" "E  300412-01150"));   // coil code
    EXPECT_EQ(at(120, 2), std::string(2, '\0'));                    // not read
    EXPECT_EQ(at(122, 2), std::string("\x02\0", 2));                // sections of the unit
    EXPECT_EQ(at(124, 4), std::string(4, '\0'));                    // not read
    EXPECT_EQ(at(128, 4), std::string("\0\x80\x10\x43", 4));        // surface 144.5
    EXPECT_EQ(at(132, 46), std::string(46, '\0'));                  // not read
    EXPECT_EQ(at(178, 8), std::string("\0\0\x40\x3F\0\0\xA0\x3F", 8));  // area factor, HO factor
    EXPECT_EQ(at(186, 5), std::string("\x02\x03\x04\0\0", 5));      // circuit counts, then 0
    EXPECT_EQ(at(215, 1), std::string(1, '\0'));                    // the 30th count
    EXPECT_EQ(at(216, 4), std::string("\0\x60\xEF\x44", 4));        // price column 1 (212 + 4): 1915
    EXPECT_EQ(at(244, 4), std::string("\0\0\x40\x41", 4));          // price column 8 (212 + 32): 12
    EXPECT_EQ(at(248, 2), std::string("\xFF\xFF", 2));              // status -1
    EXPECT_EQ(at(250, 4), std::string("\0\0\x04\x42", 4));          // 63 Hz band 33
    EXPECT_EQ(at(278, 4), std::string("\0\0\0\x3F", 4));            // 8 kHz band 0.5
    EXPECT_EQ(at(282, 5), std::string("\x03" "SEP\0", 5));          // equipment category
    EXPECT_EQ(at(287, 2), std::string("\x01" "Z", 2));              // fan-set maker
}

// The first 77 bytes are the condenser's: both layouts describe them with
// the same fields, in the same order and types.
TEST(DrycCatalogue, SharesTheCondenserRecordsFirst77Bytes) {
    const std::vector<catalogue::FieldLayout> dryc = DrycLayout().Fields();
    const std::vector<catalogue::FieldLayout> cond = SampleLayout("COND/cond.layout").Fields();
    int width = 0;
    size_t i = 0;
    for (; width < 77; ++i) {
        ASSERT_LT(i, cond.size());
        EXPECT_EQ(dryc.at(i).name, cond[i].name);
        EXPECT_EQ(dryc.at(i).type, cond[i].type) << cond[i].name;
        EXPECT_EQ(dryc.at(i).size, cond[i].size) << cond[i].name;
        width += cond[i].Width() * cond[i].repeat;
    }
    EXPECT_EQ(width, 77);
    EXPECT_EQ(dryc.at(i).name, "lengthsame");
}

TEST(DrycCatalogue, ModelFilesHoldTheirSourceTables) {
    for (const std::string& range : kRanges) {
        std::vector<std::string> names;
        for (const DrycRecord& m : BuiltModels(range)) {
            names.push_back(m.Model);
            EXPECT_EQ(m.Range, range) << m.Model;
        }
        ExpectSourceModels("DRYC", range, names, 30);
    }
}

struct RangeFacts {
    int coils = 1;
    std::string option;        // TpcOption
    double dutyToKw = 1;       // catalogue duty unit to kW
};

RangeFacts ReadRange(const std::string& range) {
    THashIniFile ini(BuiltDryc(range + ".rng"), true);
    RangeFacts facts;
    facts.coils = ini.ReadInteger("Range", "Coils Per Unit", 1);
    facts.option = ini.ReadString("Range", "TpcOption", "T");
    const std::string unit = Split(ini.ReadString("Duties", "Duty1", ""), ',').at(1);
    facts.dutyToKw = unit == "kW" ? 1 : 1 / 3410.5119;  // Btu/hr
    return facts;
}

// A model's figures against its coil and air at the rating (35 % ethylene
// glycol 45 -> 35 C, air on 25 C): the air warms by dT = Q / (1.18 kg/m3 x
// 1.006 kJ/(kg K) x V), leaving below the fluid in (dT under 19 K, 1 K of
// approach); with the counterflow end differences 35 - 25 = 10 K
// and 45 - (25 + dT), Q = U x A x LMTD gives U of 20 to 60 W/(m2 K).
// Example DFH-11-4E-H6D: Q 51.2 kW, V 3.9 m3/s, A 144.1 m2: dT = 51.2 /
// 4.630 = 11.06 K; LMTD = (10 - 8.94) / ln(10 / 8.94) = 9.46 K; U = 51200 /
// (144.1 x 9.46) = 37.6. Face velocity (air volume over coils x tubes high
// x tube pitch x finned length, from the coil code) 1.2 to 3.8 m/s. Noise:
// sound pressure at 10 m is the sound power less 28 dB, the vertical unit
// 2 dB above the horizontal one, the mean 1 dB below, and the octave bands
// add up to the horizontal level. Circuit counts: ascending; for "T" tubes
// per circuit that leave at most 4 tubes of a section unused, for "C"
// circuits per coil, a multiple of the sections per coil, of at least two
// tubes each.
TEST(DrycCatalogue, ModelsArePhysicallyConsistent) {
    TLookup finTypes;
    finTypes.SetDataFile(BuiltData("FinType.dat"));
    ASSERT_TRUE(finTypes.Valid());
    finTypes.SetColumnKey("1");
    for (const std::string& range : kRanges) {
        const RangeFacts facts = ReadRange(range);
        for (const DrycRecord& m : BuiltModels(range)) {
            SCOPED_TRACE(m.Model);
            const std::string& code = m.CoilCode;
            ASSERT_EQ(code.size(), 15u);
            ASSERT_NE(std::string("ABCDEF").find(code[0]), std::string::npos);
            const int tubesHigh = std::stoi(code.substr(3, 2));
            const int rows = std::stoi(code.substr(5, 2));
            const double velocity = m.AirVolume / CoilFaceArea(finTypes, code, facts.coils);
            EXPECT_GE(velocity, 1.2);
            EXPECT_LE(velocity, 3.8);
            if (m.Duty > 0) {
                const double q = m.Duty * facts.dutyToKw;
                const double dT = q / (1.18 * 1.006 * m.AirVolume);
                ASSERT_GT(dT, 3);
                ASSERT_LT(dT, 19);  // the air leaves below the fluid in
                const double d2 = 45 - (25 + dT);
                const double lmtd = (10 - d2) / std::log(10 / d2);
                const double u = q * 1000 / (m.Surface * lmtd);
                EXPECT_GT(u, 20);
                EXPECT_LT(u, 60);
                EXPECT_NE(std::string("ABCDE").find(m.EnergyRating.substr(0, 1)), std::string::npos);
            }
            ExpectNoisesAgree(m.NoiseVertical, m.NoiseHorizontal, m.NoiseMean, m.SoundPower, m.Bands);
            EXPECT_GT(m.InputPower, 0);
            EXPECT_GT(m.LengthOpposite, m.LengthSame);
            EXPECT_GT(m.WeightOther, m.WeightAl);
            EXPECT_GT(m.Prices[0], 0);
            EXPECT_GT(m.AreaFactor, 0.5);
            EXPECT_LE(m.AreaFactor, 1.5);
            EXPECT_GT(m.HOFactor, 0.5);
            EXPECT_LE(m.HOFactor, 1.5);
            ASSERT_GE(m.Sections, facts.coils);
            ASSERT_EQ(m.Sections % facts.coils, 0);
            const int sectionsPerCoil = m.Sections / facts.coils;
            const int perSection = tubesHigh * rows / sectionsPerCoil;
            ASSERT_FALSE(m.Circuits.empty());
            for (size_t i = 0; i < m.Circuits.size(); ++i) {
                const int count = m.Circuits[i];
                if (i > 0) {
                    EXPECT_GT(count, m.Circuits[i - 1]);
                }
                if (facts.option == "T") {
                    EXPECT_LE(count, perSection);
                    EXPECT_LE(perSection % count, 4) << count;
                } else {
                    EXPECT_EQ(count % sectionsPerCoil, 0) << count;
                    EXPECT_LE(count / sectionsPerCoil, perSection / 2) << count;
                }
            }
        }
    }
}

// Models whose motor key "MOTOR.DAT" lacks, whose status excludes them,
// that are built horizontal only (outside the V-bank range), have no
// catalogue duty, run EC fans or are rated for 60 Hz: exactly the ones that
// are there for it. The total fan input power of the others is fans x the
// motor's input (W).
TEST(DrycCatalogue, OnlyTheIntendedModelsFailTheirChecks) {
    TLookup motors;
    motors.SetDataFile(BuiltDryc("MOTOR.DAT"));
    ASSERT_TRUE(motors.Valid());
    motors.SetColumnKey("3");
    std::set<std::string> noMotor, excluded, horizontalOnly, noDuty, ec, sixty;
    for (const std::string& range : kRanges)
        for (const DrycRecord& m : BuiltModels(range)) {
            const std::string key = MotorKey(m.Motor, m.Poles, m.Speed, m.Volts, m.Phase, m.Frequency);
            try {
                motors.SetRowKey(key);
                EXPECT_NEAR(m.InputPower, m.FanRows * m.FansPerRow * motors.Value() / 1000, 0.002) << m.Model;
            } catch (const ELookupError&) {
                noMotor.insert(m.Model);
            }
            if (m.Status < 0) excluded.insert(m.Model);
            if (m.HeightVertical == 0 && range != "DVB" && range != "DLC") horizontalOnly.insert(m.Model);
            if (range == "DLC") {
                EXPECT_EQ(m.HeightVertical, 0) << m.Model;
            }
            if (m.Duty == 0) noDuty.insert(m.Model);
            if (m.Frequency == 99 && range != "DVB") ec.insert(m.Model);
            if (range == "DVB") {
                EXPECT_EQ(m.Frequency, 99) << m.Model;
            }
            if (m.Frequency == 60) sixty.insert(m.Model);
        }
    EXPECT_EQ(noMotor, (std::set<std::string>{"DFH-21-4E-H8Y"}));
    EXPECT_EQ(excluded, (std::set<std::string>{"DFH-41-6E-H8D", "DVB-62-6F-HS3", "DLC 414A-3PH-X"}));
    EXPECT_EQ(horizontalOnly, (std::set<std::string>{"DFH-52-6E-H6D", "DFH-62-6E-H6D"}));
    EXPECT_EQ(noDuty, (std::set<std::string>{"DLC 413A-3PH-N"}));
    EXPECT_EQ(ec, (std::set<std::string>{"DFH-31-4E-HE3"}));
    EXPECT_EQ(sixty, (std::set<std::string>{"DFH-31-4E-H6D-60"}));
}

// Each range file gives what the range check reads: fluids named as the
// requirement names them, each with duty index 1 (the record's only duty
// field) and a table "<first five characters>.flu"; the duty entry; fin
// materials with a price index of the record (1 to 8) and a factor, listed
// in "FinMatl.dat"; the circuiting option; and a [tc_data] fin type that is
// the coil code's own, so that the air-side table "<fin>.ho" has a row for
// the coil's fin spacing code and rows. The circuit factor table of the
// stem exists.
TEST(DrycCatalogue, RangeFilesNameWhatTheSelectionReads) {
    TLookup finMaterials;
    finMaterials.SetDataFile(BuiltDryc("FinMatl.dat"));
    ASSERT_TRUE(finMaterials.Valid());
    finMaterials.SetColumnKey("1");
    const std::set<std::string> fluidNames = {"ETHYLENE GLYCOL", "PROPYLENE GLYCOL", "WATER"};
    auto priceIndex = [](const std::string& text) {
        const int i = std::stoi(text);
        EXPECT_TRUE(i >= 1 && i <= 8) << text;
    };
    std::map<std::string, std::string> statuses;
    for (const std::string& range : kRanges) {
        SCOPED_TRACE(range);
        THashIniFile ini(BuiltDryc(range + ".rng"), true);
        statuses[range] = ini.ReadString("Range", "Status", "Current");
        const std::string option = ini.ReadString("Range", "TpcOption", "T");
        EXPECT_TRUE(option == "T" || option == "C");
        rtl::TStringList fluids, materials;
        ini.ReadSectionValues("Fluids", fluids);
        ASSERT_GT(fluids.Count(), 0);
        EXPECT_FALSE(ini.ReadString("Fluids", "Ethylene Glycol", "").empty());
        for (int i = 0; i < fluids.Count(); ++i) {
            EXPECT_EQ(fluidNames.count(fluids.Names(i)), 1u) << fluids[i];  // names kept upper-cased
            const std::vector<std::string> items = Split(fluids.ValueFromIndex(i), ',');
            ASSERT_GE(items.size(), 3u) << fluids[i];
            EXPECT_EQ(items[0], "1");
            if (items[2] != "0") priceIndex(items[2]);
            TLookup fluid;
            fluid.SetDataFile(BuiltData(fluids.Names(i).substr(0, 5) + ".flu"));
            EXPECT_TRUE(fluid.Valid()) << fluids[i];
        }
        const std::vector<std::string> duty = Split(ini.ReadString("Duties", "Duty1", ""), ',');
        ASSERT_EQ(duty.size(), 4u);
        EXPECT_TRUE((duty[1] == "kW" && duty[2] == "15" && duty[3] == "K") ||
                    (duty[1] == "Btu/hr" && duty[2] == "27" && duty[3] == "F"));
        ini.ReadSectionValues("Materials", materials);
        ASSERT_GT(materials.Count(), 0);
        for (int i = 0; i < materials.Count(); ++i) {
            const std::vector<std::string> items = Split(materials.ValueFromIndex(i), ',');
            ASSERT_EQ(items.size(), 3u) << materials[i];
            priceIndex(items[0]);
            EXPECT_GT(std::stod(items[2]), 0.5);
            finMaterials.SetRowKey(materials.Names(i));
            EXPECT_GT(finMaterials.Value(), 0) << materials[i];
        }
        const std::string vertical = ini.ReadString("Extras", "Vertical Orientation", "");
        if (!vertical.empty()) priceIndex(vertical);
        TLookup fomf;
        fomf.SetDataFile(BuiltData(ini.ReadString("Performance", "Fomf File", "Fomf") + "H.dat"));
        EXPECT_TRUE(fomf.Valid());
        const std::vector<std::string> finField = Split(ini.ReadString("tc_data", "fin_type", ""), ',');
        ASSERT_EQ(finField.size(), 3u);
        ASSERT_EQ(finField[0], "model");
        const size_t finAt = std::stoul(finField[1]) - 1;
        for (const DrycRecord& m : BuiltModels(range)) {
            ASSERT_GT(m.Model.size(), finAt);
            EXPECT_EQ(m.Model[finAt], m.CoilCode[0]) << m.Model;
            TLookup ho;
            ho.SetDataFile(BuiltData(m.CoilCode.substr(0, 1) + ".ho"));
            ASSERT_TRUE(ho.Valid());
            ho.SetColumnKey("500");
            ho.SetRowKey(m.CoilCode.substr(7, 2) + m.CoilCode.substr(5, 2));
            EXPECT_GT(ho.Value(), 0) << m.Model;
        }
    }
    EXPECT_EQ(statuses, (std::map<std::string, std::string>{
                            {"DFH", "Current"}, {"DLC", "Discontinued"}, {"DVB", "Current"}}));
}

// The connection table serves every model's flow: at its catalogue duty
// with 35 % glycol over 5 K (1.05 kg/l, 3.5 kJ/(kg K)) the flow per coil in
// UK gallons per minute, split over the sections of a coil, gives a header
// bore D = sqrt(flow / 10 / sections) that "CONNS.DAT" lists (next size up)
// with a flange. By hand: DVB-62-6F-HE3 (982.1 kW, two coils, one section
// each): 982.1 / (1.05 x 3.5 x 5) = 53.45 l/s, 26.72 l/s a coil = 352.7 gpm;
// D = sqrt(35.27) = 5.94 in, the 6 in row: DN 150.
TEST(DrycCatalogue, ConnectionTableServesEveryModel) {
    TLookup conns;
    conns.SetDataFile(BuiltData("CONNS.DAT"));
    ASSERT_TRUE(conns.Valid());
    conns.SetRowMethod(lmHigher);
    conns.SetColumnKey("F");
    conns.SetRowKey("5.94");
    EXPECT_EQ(conns.Value(), 150);
    for (const std::string& range : kRanges) {
        const RangeFacts facts = ReadRange(range);
        for (const DrycRecord& m : BuiltModels(range)) {
            if (m.Duty == 0) continue;
            const double litres = m.Duty * facts.dutyToKw / (1.05 * 3.5 * 5) / facts.coils;
            const double gpm = litres * 13.19816;
            const int sections = m.Sections / facts.coils;
            char key[32];
            std::snprintf(key, sizeof key, "%.3f", std::sqrt(gpm / 10 / sections));
            conns.SetRowKey(key);
            EXPECT_GT(conns.Value(), 0) << m.Model << " " << key;
        }
    }
}

// Every unit pair the dry cooler converts, through the built-in table and
// the sample "Converter.ini". By hand: 1 kW = 3410.5119 Btu/hr; 32 C =
// 89.6 F; 1 l/s = 13.19816 UK gpm; 90 kPa = 90 / 2.98907 = 30.1098 ft of
// head; 1 K = 1.8 F degrees; 3.048 m/s = 10.0005 ft/s (3.281 ft/m); 1 m3/s
// = 2118.96 cfm; 100 mm = 3.93701 in; 1 Btu/(hr ft2 F) = 5.678263 W/(m2 K);
// 100 m = 328.1 ft. A unit converted to itself stays.
TEST(DrycCatalogue, ConverterKnowsEveryUnitTheDryCoolerConverts) {
    TConverter converter;
    converter.SetDataPath(BuiltData(""));
    const std::string deg = "\xB0";
    struct Case {
        double value;
        std::string from, to;
        double expected;
    };
    const std::vector<Case> cases = {
        {1, "kW", "Btu/Hr", 3410.5119},       {3410.5119, "Btu/Hr", "kW", 1},
        {1, "kW", "Btu/hr", 3410.5119},       {3410.5119, "Btu/hr", "kW", 1},
        {5, "kW", "kW", 5},                   {5, "Btu/hr", "Btu/Hr", 5},
        {32, "C", deg + "F", 89.6},           {89.6, deg + "F", "C", 32},
        {15, deg + "C", deg + "F", 59},       {59, deg + "F", deg + "C", 15},
        {50, "F", deg + "F", 50},             {1, "l/s", "Gpm", 13.19816},
        {13.19816, "gpm", "l/s", 1},          {3.6, "m3/hr", "Gpm", 13.19816},
        {90, "kPa", "FtHd", 30.10970},        {10, "FtHd", "kPa", 29.8907},
        {10, "fthd", "kPa", 29.8907},         {1, "psi", "FtHd", 2.306656},
        {1, "Ctd", deg + "Ftd", 1.8},         {15, "K" + std::string("td"), deg + "Ftd", 27},
        {27, "Ftd", deg + "Ftd", 27},         {9, "ftd", "ktd", 5},
        {3.048, "m/s", "ft/s", 10.000488},    {3.281, "ft/s", "m/s", 1},
        {1, "m3/s", "cfm", 2118.96},          {2118.96, "cfm", "m3/s", 1},
        {100, "mm", "in", 3.937008},          {2, "in", "in", 2},
        {1, "in", "mm", 25.4},                {1, "Btu/hr.ft2.R", "W/m2K", 5.678263},
        {100, "m", "ft", 328.1},              {10, "m", "m", 10},
        {70, "dB(A)", "dB(A)", 70},           {3, "dBA", "dB(A)", 3},
        {2, "ft/s", "ft/s", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from + " -> " + c.to);
        EXPECT_NEAR(converter.AsNumber(c.value, c.from, c.to), c.expected, 1e-5 * std::fabs(c.expected));
    }
}

}  // namespace
}  // namespace zrv::test
