// The condensers' model files as the build writes them: a readable model
// table goes through the catalogue writer with the layout of the sample
// catalogue (data/catalogue/COND/cond.layout) and comes back, field by
// field, through the record decoder; and the bytes stand where the record
// layout puts them.
#include "ModelFileSupport.h"

#include <string>
#include <vector>

#include "refrigerant/TCondModel.h"

namespace zrv::test {
namespace {

catalogue::RecordLayout CondLayout() { return SampleLayout("COND/cond.layout"); }

std::vector<TCondModel> RoundTrip(const std::string& table) {
    return test::RoundTrip<TCondModel>(CondLayout(), table);
}

TEST(CondModelFile, LayoutMakesTheRecord) {
    EXPECT_EQ(CondLayout().RecordSize(), 299);
}

// Every column, in an order of its own (columns are found by name): a
// plausible model, and one with every text at its full width and numbers
// at the limits of their fields.
TEST(CondModelFile, EveryColumnComesBackInItsField) {
    const std::vector<std::string> header = {
        "status", "model", "range", "poles", "speed", "volts", "phase", "frequency", "duty",
        "noisevert", "noisehori", "noisemean", "soundpower", "airvolume", "fansperrow", "fanrows",
        "energyrating", "inputpower", "motor", "subbuiltin", "subopposite", "lengthsame",
        "lengthopp", "widthhori", "widthvert", "heighthori", "heightvert", "weightal",
        "weightother", "coilcode", "circuits", "sections", "surface", "inconn", "outconn",
        "subinconn", "suboutconn", "volume", "charge", "price1", "price2", "price3", "price4",
        "price5", "price6", "price7", "price8", "dba1", "dba2", "dba3", "dba4", "dba5", "dba6",
        "dba7", "dba8", "category", "fanset"};
    const std::vector<std::string> plain = {
        "-1", "HCA-22-3A-H6D", "HCA", "6", "D", "400", "3", "50", "142.8", "63", "61", "60", "89",
        "16", "2", "2", "C", "3.8", "AX800", "0", "1", "2650", "2800", "2360", "700", "1150",
        "2610", "349", "443", "A  870312-02300", "22", "2", "292.1", "2 5/8\"", "2 1/8\"",
        "1 3/8\"", "1 1/8\"", "39.1", "10.3", "5750", "7635", "6220", "410", "390", "0", "460",
        "0", "40", "47", "53", "56", "56", "53", "48", "41", "III", "Z"};
    const std::vector<std::string> extreme = {
        "32767", "ABCDEFGHIJKLMNOPQRST", "WXYZ", "255", "S", "-32768", "255", "99", "-1", "255",
        "254", "253", "255", "0", "255", "255", "A+++", "1E3", "MOTOR-CODE-OF-TWENTY", "255",
        "7", "-1", "-2", "-3", "-4", "-5", "0", "32767", "-32768", "C  690410-07500 XYZ!", "-7",
        "0", "0", "2 x 3 1/8\" IN-CONN-X", "OUTLET-CONNECTION-20", "SUB-INLET-CONNECTION",
        "SUB-OUTLET-CONNECTIO", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1000000", "0", "0",
        "0", "0", "0", "0", "0", "-0.5", "IVAB", "E"};
    const std::vector<TCondModel> m = RoundTrip(Table({header, plain, extreme}));
    ASSERT_EQ(m.size(), 2u);

    const TCondModel& a = m[0];
    EXPECT_EQ(a.RangeCode, "HCA");
    EXPECT_EQ(a.ModelName, "HCA-22-3A-H6D");
    EXPECT_EQ(a.Poles, 6);
    EXPECT_EQ(a.Speed, "D");
    EXPECT_EQ(a.Volts, 400);
    EXPECT_EQ(a.Phase, 3);
    EXPECT_EQ(a.Frequency, 50);
    EXPECT_EQ(a.Duty, 142.8f);
    EXPECT_EQ(a.NoiseVertical, 63);
    EXPECT_EQ(a.NoiseHorizontal, 61);
    EXPECT_EQ(a.NoiseMean, 60);
    EXPECT_EQ(a.SoundPower, 89);
    EXPECT_EQ(a.AirVolume, 16.0f);
    EXPECT_EQ(a.FansPerRow, 2);
    EXPECT_EQ(a.FanRows, 2);
    EXPECT_EQ(a.EnergyRating, "C");
    EXPECT_EQ(a.InputPowerTotal, 3.8f);
    EXPECT_EQ(a.MotorCode, "AX800");
    EXPECT_EQ(a.BuiltInSubcooling, 0);
    EXPECT_EQ(a.SubcoolOppositeEnd, 1);
    EXPECT_EQ(a.LengthSameEnd, 2650);
    EXPECT_EQ(a.LengthOppositeEnd, 2800);
    EXPECT_EQ(a.WidthHorizontal, 2360);
    EXPECT_EQ(a.WidthVertical, 700);
    EXPECT_EQ(a.HeightHorizontal, 1150);
    EXPECT_EQ(a.HeightVertical, 2610);
    EXPECT_EQ(a.DryWeightAl, 349);
    EXPECT_EQ(a.DryWeightOther, 443);
    EXPECT_EQ(a.CoilCode, "A  870312-02300");
    EXPECT_EQ(a.Circuits, 22);
    EXPECT_EQ(a.Sections, 2);
    EXPECT_EQ(a.Surface, 292.1f);
    EXPECT_EQ(a.InletConnection, "2 5/8\"");
    EXPECT_EQ(a.OutletConnection, "2 1/8\"");
    EXPECT_EQ(a.SubInletConnection, "1 3/8\"");
    EXPECT_EQ(a.SubOutletConnection, "1 1/8\"");
    EXPECT_EQ(a.InternalVolume, 39.1f);
    EXPECT_EQ(a.Charge, 10.3f);
    EXPECT_EQ(a.Price, (std::array<float, 8>{5750, 7635, 6220, 410, 390, 0, 460, 0}));
    EXPECT_EQ(a.Status, -1);
    EXPECT_EQ(a.OctaveNoise, (std::array<float, 8>{40, 47, 53, 56, 56, 53, 48, 41}));
    EXPECT_EQ(a.Category, "III");
    EXPECT_EQ(a.FansetMaker, "Z");

    const TCondModel& b = m[1];
    EXPECT_EQ(b.RangeCode, "WXYZ");
    EXPECT_EQ(b.ModelName, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(b.Poles, 255);
    EXPECT_EQ(b.Speed, "S");
    EXPECT_EQ(b.Volts, -32768);
    EXPECT_EQ(b.Phase, 255);
    EXPECT_EQ(b.Frequency, 99);
    EXPECT_EQ(b.Duty, -1.0f);
    EXPECT_EQ(b.NoiseVertical, 255);
    EXPECT_EQ(b.NoiseHorizontal, 254);
    EXPECT_EQ(b.NoiseMean, 253);
    EXPECT_EQ(b.SoundPower, 255);
    EXPECT_EQ(b.FansPerRow, 255);
    EXPECT_EQ(b.FanRows, 255);
    EXPECT_EQ(b.EnergyRating, "A+++");
    EXPECT_EQ(b.InputPowerTotal, 1000.0f);
    EXPECT_EQ(b.MotorCode, "MOTOR-CODE-OF-TWENTY");
    EXPECT_EQ(b.BuiltInSubcooling, 255);
    EXPECT_EQ(b.SubcoolOppositeEnd, 7);
    EXPECT_EQ(b.LengthSameEnd, -1);
    EXPECT_EQ(b.LengthOppositeEnd, -2);
    EXPECT_EQ(b.WidthHorizontal, -3);
    EXPECT_EQ(b.WidthVertical, -4);
    EXPECT_EQ(b.HeightHorizontal, -5);
    EXPECT_EQ(b.HeightVertical, 0);
    EXPECT_EQ(b.DryWeightAl, 32767);
    EXPECT_EQ(b.DryWeightOther, -32768);
    EXPECT_EQ(b.CoilCode, "C  690410-07500 XYZ!");
    EXPECT_EQ(b.Circuits, -7);
    EXPECT_EQ(b.InletConnection, "2 x 3 1/8\" IN-CONN-X");
    EXPECT_EQ(b.OutletConnection, "OUTLET-CONNECTION-20");
    EXPECT_EQ(b.SubInletConnection, "SUB-INLET-CONNECTION");
    EXPECT_EQ(b.SubOutletConnection, "SUB-OUTLET-CONNECTIO");
    EXPECT_EQ(b.PriceSlot(8), 1000000.0f);
    EXPECT_EQ(b.Status, 32767);
    EXPECT_EQ(b.OctaveNoise[0], 0.0f);
    EXPECT_EQ(b.OctaveNoise[7], -0.5f);
    EXPECT_EQ(b.Category, "IVAB");
    EXPECT_EQ(b.FansetMaker, "E");
}

// The bytes themselves at the record's documented offsets, so that the
// writer and the decoder cannot agree on a wrong place. Reals by hand:
// 8.25 = 1.03125 x 2^3 is 0x41040000; 4.0 = 2^2 is 0x40800000; 0.5 = 2^-1
// is 0x3F000000; 48.5 = 1.515625 x 2^5 is 0x42420000; 1905 = 1.8603515625
// x 2^10 is 0x44EE2000; 34 = 1.0625 x 2^5 is 0x42080000; 2.5 = 1.25 x 2
// is 0x40200000; 12 = 1.5 x 2^3 is 0x41400000. Little-endian: lowest byte
// first. 400 is 0x0190, 1500 0x05DC, 1490 0x05D2.
TEST(CondModelFile, BytesStandAtTheDocumentedOffsets) {
    const std::string bytes = CondLayout().WriteTable(Table(
        {{"range", "model", "poles", "speed", "volts", "phase", "frequency", "duty", "noisevert",
          "noisehori", "noisemean", "soundpower", "airvolume", "fansperrow", "fanrows",
          "energyrating", "inputpower", "motor", "subbuiltin", "subopposite", "lengthsame",
          "lengthopp", "widthhori", "widthvert", "heighthori", "heightvert", "weightal",
          "weightother", "coilcode", "circuits", "sections", "surface", "inconn", "outconn",
          "subinconn", "suboutconn", "volume", "charge", "price1", "price8", "status", "dba1",
          "dba8", "category", "fanset"},
         {"HCA", "HCA-11-2A-H6D", "6", "D", "400", "3", "50", "8.25", "57", "55", "54", "83", "4",
          "1", "2", "B", "0.5", "AX800", "1", "1", "1500", "1650", "1240", "700", "1150", "1490",
          "84", "100", "A  430212-01150", "7", "3", "48.5", "1 3/8\"", "1 1/8\"", "5/8\"", "7/8\"",
          "2.5", "1.7", "1905", "12", "-1", "34", "0.5", "I", "Z"}}));
    ASSERT_EQ(bytes.size(), 299u);
    auto at = [&](size_t offset, size_t n) { return bytes.substr(offset, n); };
    EXPECT_EQ(at(0, 4), std::string("\3HCA", 4));              // range code, length byte first
    EXPECT_EQ(at(5, 14), std::string("\x0D" "HCA-11-2A-H6D"));  // model name
    EXPECT_EQ(at(26, 3), std::string("\x06\x01" "D", 3));       // poles 6, speed code D
    EXPECT_EQ(at(29, 4), std::string("\x90\x01\x03\x32", 4));   // 400 V, 3 phases, 50 Hz
    EXPECT_EQ(at(33, 4), std::string("\0\0\x04\x41", 4));       // duty 8.25
    EXPECT_EQ(at(37, 4), std::string("\x39\x37\x36\x53", 4));   // noise 57, 55, 54; power 83
    EXPECT_EQ(at(41, 4), std::string("\0\0\x80\x40", 4));       // air volume 4
    EXPECT_EQ(at(45, 2), std::string("\x01\x02", 2));           // fans per row, fan rows
    EXPECT_EQ(at(47, 2), std::string("\x01" "B", 2));           // energy rating
    EXPECT_EQ(at(52, 4), std::string("\0\0\0\x3F", 4));         // input power 0.5
    EXPECT_EQ(at(56, 6), std::string("\x05" "AX800", 6));       // motor code
    EXPECT_EQ(at(76, 1), std::string(1, '\0'));                 // last byte of the motor code
    EXPECT_EQ(at(77, 2), std::string("\x01\x01", 2));           // subcooling flags
    EXPECT_EQ(at(79, 2), std::string("\xDC\x05", 2));           // same-end length 1500
    EXPECT_EQ(at(89, 2), std::string("\xD2\x05", 2));           // vertical height 1490
    EXPECT_EQ(at(95, 6), std::string(6, '\0'));                 // not used
    EXPECT_EQ(at(101, 16), std::string("\x0F" "A  430212-01150"));  // coil code
    EXPECT_EQ(at(122, 4), std::string("\x07\0\x03\0", 4));      // circuits 7, sections 3
    EXPECT_EQ(at(126, 4), std::string(4, '\0'));                // not used
    EXPECT_EQ(at(130, 4), std::string("\0\0\x42\x42", 4));      // surface 48.5
    EXPECT_EQ(at(134, 7), std::string("\x06" "1 3/8\""));       // inlet
    EXPECT_EQ(at(155, 7), std::string("\x06" "1 1/8\""));       // outlet
    EXPECT_EQ(at(176, 5), std::string("\x04" "5/8\""));         // subcooling inlet
    EXPECT_EQ(at(197, 5), std::string("\x04" "7/8\""));         // subcooling outlet
    EXPECT_EQ(at(218, 4), std::string("\0\0\x20\x40", 4));      // internal volume 2.5
    EXPECT_EQ(at(226, 4), std::string("\0\x20\xEE\x44", 4));    // price index 1 (222 + 4): 1905
    EXPECT_EQ(at(254, 4), std::string("\0\0\x40\x41", 4));      // price index 8 (222 + 32): 12
    EXPECT_EQ(at(258, 2), std::string("\xFF\xFF", 2));          // status -1
    EXPECT_EQ(at(260, 4), std::string("\0\0\x08\x42", 4));      // 63 Hz band 34
    EXPECT_EQ(at(288, 4), std::string("\0\0\0\x3F", 4));        // 8 kHz band 0.5
    EXPECT_EQ(at(292, 2), std::string("\x01" "I", 2));          // equipment category
    EXPECT_EQ(at(297, 2), std::string("\x01" "Z", 2));          // fan-set maker
}

// Columns a table leaves out take the layout's defaults: no speed code,
// mean noise or sound power, one fan row and one section, no energy
// rating, no subcooling circuit or connections, no prices, status 0, no
// octave bands, no equipment category and no fan-set maker.
TEST(CondModelFile, LeftOutColumnsTakeTheDefaults) {
    const TCondModel m = RoundTrip(Table(
        {{"range", "model", "poles", "volts", "phase", "frequency", "duty", "noisevert", "noisehori",
          "airvolume", "fansperrow", "inputpower", "motor", "lengthsame", "lengthopp", "widthhori",
          "widthvert", "heighthori", "heightvert", "weightal", "weightother", "coilcode",
          "circuits", "surface", "inconn", "outconn", "volume", "charge"},
         {"LCO", "LCO 102-1PH", "6", "230", "1", "50", "6.6", "44", "42", "0.95", "1", "0.11",
          "AX500", "1000", "1150", "810", "600", "950", "1060", "32", "38", "A  260210-00650", "4",
          "13.9", "mm 22", "mm 16", "2.3", "0.6"}}))
                              .at(0);
    EXPECT_EQ(m.ModelName, "LCO 102-1PH");
    EXPECT_EQ(m.Speed, "");
    EXPECT_EQ(m.NoiseMean, 0);
    EXPECT_EQ(m.SoundPower, 0);
    EXPECT_EQ(m.FanRows, 1);
    EXPECT_EQ(m.EnergyRating, "");
    EXPECT_EQ(m.BuiltInSubcooling, 0);
    EXPECT_EQ(m.SubcoolOppositeEnd, 0);
    EXPECT_EQ(m.Sections, 1);
    EXPECT_EQ(m.SubInletConnection, "");
    EXPECT_EQ(m.SubOutletConnection, "");
    EXPECT_EQ(m.Price, (std::array<float, 8>{}));
    EXPECT_EQ(m.Status, 0);
    EXPECT_EQ(m.OctaveNoise, (std::array<float, 8>{}));
    EXPECT_EQ(m.Category, "");
    EXPECT_EQ(m.FansetMaker, "");
    EXPECT_EQ(m.InletConnection, "mm 22");
}

}  // namespace
}  // namespace zrv::test
