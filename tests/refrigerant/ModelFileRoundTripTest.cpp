// The air coolers' model files as the build writes them: a readable model
// table goes through the catalogue writer with the layout of the sample
// catalogue (data/catalogue/COOL/cool.layout) and comes back, field by
// field, through the record decoder.
#include "ModelFileSupport.h"

#include <string>
#include <vector>

#include "refrigerant/TCoolModel.h"

namespace zrv::test {
namespace {

// Reads and parses the layout file from the source tree anew on each call, so the tests below hold
// the layout as it stands there: moving a field, or changing its width or default, means changing
// the expected numbers here too.
catalogue::RecordLayout CoolLayout() { return SampleLayout("COOL/cool.layout"); }

// Binds the shared template to this layout and record type. The test:: in the call is needed:
// inside this unnamed namespace the plain name finds this function first, which is no template.
std::vector<TCoolModel> RoundTrip(const std::string& table) {
    return test::RoundTrip<TCoolModel>(CoolLayout(), table);
}

// The decoder steps through the bytes by its own RecordSize, so the layout's size is pinned
// separately. The sum at the end of the record: 14 prices of 4 bytes from offset 269 reach 325,
// and the 2 bytes of the status make 327.
TEST(ModelFileRoundTrip, LayoutMakesTheRecord) {
    EXPECT_EQ(CoolLayout().RecordSize(), 327);
}

// Every column, in an order of its own (columns are found by name): a
// plausible model, and one with every text at its full width and numbers
// at the limits of their fields.
TEST(ModelFileRoundTrip, EveryColumnComesBackInItsField) {
    // Cells belong to their column by position: the n-th cell of both rows below stands under the
    // n-th name here. A column added, dropped or moved must be changed in all three lists.
    const std::vector<std::string> header = {
        "status", "model", "range", "poles", "speed", "volts", "phases", "frequency", "duty1",
        "duty2", "duty3", "duty4", "duty5", "duty6", "noise", "airvolume", "airthrow", "fantype",
        "fansperrow", "fanrows", "fandia", "motor", "length", "width", "height", "weightal",
        "weightother", "finmatl", "tubematl", "coilcode", "circuits", "sections", "facearea",
        "facevel", "surface", "inconn", "outconn", "charge", "defcoil1", "deftray1", "defcoil2",
        "deftray2", "deffans", "stdcircuits", "stdconn", "pressure", "category", "price1", "price2",
        "price3", "price4", "price5", "price6", "price7", "price8", "price9", "price10", "price11",
        "price12", "price13", "price14"};
    // The last duty and the last price are not zero though zeros stand before them, so a group
    // that is cut short or shifted shows up in the comparison.
    const std::vector<std::string> plain = {
        "-1", "TST-245-A4", "TST", "6", "Y", "460", "3", "60", "8.25", "10.5", "0", "0", "0", "1.125",
        "56", "1.819", "13.5", "A", "2", "2", "450", "AC450", "1540", "310", "730", "49", "62", "AL",
        "CU", "A  2304M4-01240", "8", "2", "0.724", "2.51", "31", "5/8\"", "1 1/8\"", "1.29", "2.98",
        "0.46", "4.17", "0.69", "0.18", "23", "1 1/8\"", "28", "A3", "1695", "2185", "2330", "2150",
        "1790", "0", "250", "65", "530", "410", "85", "0", "0", "0.5"};
    // 255 fills an unsigned byte, and -32768 and 32767 are the ends of a signed 16-bit number. The
    // texts of 20 characters leave no spare room behind them, and 3.5E2 tries a number written
    // with an exponent.
    const std::vector<std::string> extreme = {
        "32767", "ABCDEFGHIJKLMNOPQRST", "WXYZ", "255", "S", "-32768", "255", "99", "-1", "0", "0",
        "0", "0", "3.5E2", "255", "0", "0", "P", "255", "255", "32767", "MOTOR-CODE-OF-TWENTY",
        "-1", "0", "0", "0", "-2", "CU", "ST", "B  1206N2-03000 XYZ!", "-5", "0", "0", "0", "0",
        "INLET-CONNECTION-20C", "OUTLET-CONNECTION-20", "0", "0", "0", "0", "0", "0", "-7",
        std::string(41, 'Z'), "-32768", "IVAB", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
        "0", "0", "0", "1000000"};
    const std::vector<TCoolModel> m = RoundTrip(Table({header, plain, extreme}));
    // Stops the test here if a record is missing, since m[0] and m[1] below are read without a
    // bounds check.
    ASSERT_EQ(m.size(), 2u);

    const TCoolModel& a = m[0];
    EXPECT_EQ(a.RangeCode, "TST");
    EXPECT_EQ(a.ModelName, "TST-245-A4");
    EXPECT_EQ(a.MotorPoles, 6);
    EXPECT_EQ(a.MotorSpeed, "Y");
    EXPECT_EQ(a.Volts, 460);
    EXPECT_EQ(a.Phases, 3);
    EXPECT_EQ(a.Frequency, 60);
    // The outer parentheses keep the commas of the type and the list from being taken as
    // separators between macro arguments.
    EXPECT_EQ(a.Duty, (std::array<float, 6>{8.25f, 10.5f, 0, 0, 0, 1.125f}));
    EXPECT_EQ(a.Noise, 56);
    // The comparison is exact, so the expected value needs its f: 1.819 has no exact binary form,
    // and its float and double roundings differ.
    EXPECT_EQ(a.AirVolume, 1.819f);
    EXPECT_EQ(a.AirThrow, 13.5f);
    EXPECT_EQ(a.FanType, "A");
    EXPECT_EQ(a.FansPerRow, 2);
    EXPECT_EQ(a.FanRows, 2);
    EXPECT_EQ(a.FanDiameter, 450);
    EXPECT_EQ(a.MotorCode, "AC450");
    EXPECT_EQ(a.Length, 1540);
    EXPECT_EQ(a.Width, 310);
    EXPECT_EQ(a.Height, 730);
    EXPECT_EQ(a.DryWeightAl, 49);
    EXPECT_EQ(a.DryWeightOther, 62);
    EXPECT_EQ(a.FinMaterial, "AL");
    EXPECT_EQ(a.TubeMaterial, "CU");
    // The two spaces inside the code must survive, as later characters are found by their position
    // in it.
    EXPECT_EQ(a.CoilCode, "A  2304M4-01240");
    EXPECT_EQ(a.Circuits, 8);
    EXPECT_EQ(a.Sections, 2);
    EXPECT_EQ(a.FaceArea, 0.724f);
    EXPECT_EQ(a.FaceVelocity, 2.51f);
    EXPECT_EQ(a.SurfaceArea, 31.0f);
    EXPECT_EQ(a.InletConnection, "5/8\"");
    EXPECT_EQ(a.OutletConnection, "1 1/8\"");
    EXPECT_EQ(a.RefrigerantCharge, 1.29f);
    EXPECT_EQ(a.DefrostCoil1, 2.98f);
    EXPECT_EQ(a.DefrostTray1, 0.46f);
    EXPECT_EQ(a.DefrostCoil2, 4.17f);
    EXPECT_EQ(a.DefrostTray2, 0.69f);
    EXPECT_EQ(a.DefrostFans, 0.18f);
    EXPECT_EQ(a.StandardCircuits, 23);
    EXPECT_EQ(a.StandardConnection, "1 1/8\"");
    EXPECT_EQ(a.PressureRating, 28);
    EXPECT_EQ(a.Category, "A3");
    EXPECT_EQ(a.Price, (std::array<float, 14>{1695, 2185, 2330, 2150, 1790, 0, 250, 65, 530, 410, 85,
                                              0, 0, 0.5f}));
    EXPECT_EQ(a.Status, -1);

    const TCoolModel& b = m[1];
    EXPECT_EQ(b.RangeCode, "WXYZ");
    EXPECT_EQ(b.ModelName, "ABCDEFGHIJKLMNOPQRST");
    // Read as a signed byte, this would come back as -1.
    EXPECT_EQ(b.MotorPoles, 255);
    EXPECT_EQ(b.MotorSpeed, "S");
    EXPECT_EQ(b.Volts, -32768);
    EXPECT_EQ(b.Phases, 255);
    EXPECT_EQ(b.Frequency, 99);
    // The last duty was written as 3.5E2 and comes back as 350.
    EXPECT_EQ(b.Duty, (std::array<float, 6>{-1, 0, 0, 0, 0, 350}));
    EXPECT_EQ(b.Noise, 255);
    EXPECT_EQ(b.FanType, "P");
    EXPECT_EQ(b.FansPerRow, 255);
    EXPECT_EQ(b.FanRows, 255);
    EXPECT_EQ(b.FanDiameter, 32767);
    EXPECT_EQ(b.MotorCode, "MOTOR-CODE-OF-TWENTY");
    EXPECT_EQ(b.Length, -1);
    EXPECT_EQ(b.DryWeightOther, -2);
    EXPECT_EQ(b.TubeMaterial, "ST");
    EXPECT_EQ(b.CoilCode, "B  1206N2-03000 XYZ!");
    EXPECT_EQ(b.Circuits, -5);
    EXPECT_EQ(b.InletConnection, "INLET-CONNECTION-20C");
    EXPECT_EQ(b.OutletConnection, "OUTLET-CONNECTION-20");
    EXPECT_EQ(b.StandardCircuits, -7);
    EXPECT_EQ(b.StandardConnection, std::string(41, 'Z'));
    EXPECT_EQ(b.PressureRating, -32768);
    EXPECT_EQ(b.Category, "IVAB");
    // Slots count from 1 like the column names, so 14 is the last price. A float holds whole
    // numbers exactly up to 16777216, so 1000000 comes back unrounded.
    EXPECT_EQ(b.PriceSlot(14), 1000000.0f);
    EXPECT_EQ(b.Status, 32767);
}

// The bytes themselves at the record's documented offsets, so that the
// writer and the decoder cannot agree on a wrong place.
TEST(ModelFileRoundTrip, BytesStandAtTheDocumentedOffsets) {
    // Takes the writer's output directly, without the decoder. The header line yields no bytes, so
    // one row makes one record.
    const std::string bytes = CoolLayout().WriteTable(Table(
        {{"range", "model", "poles", "frequency", "duty1", "noise", "airvolume", "airthrow", "fantype",
          "fansperrow", "fandia", "motor", "length", "width", "height", "weightal", "weightother",
          "finmatl", "tubematl", "coilcode", "circuits", "facearea", "facevel", "surface", "inconn",
          "outconn", "charge", "price1", "status"},
         {"TST", "M1", "4", "60", "8.25", "56", "0", "0", "P", "1", "450", "AC", "1", "2", "3", "4",
          "5", "AL", "CU", "A  2304M4-01240", "6", "0", "0", "0", "a", "b", "0", "1695", "-1"}}));
    ASSERT_EQ(bytes.size(), 327u);
    // An offset beyond the end would make substr throw, and a short tail would be cut silently;
    // the size check before this rules out both.
    auto at = [&](size_t offset, size_t n) { return bytes.substr(offset, n); };
    EXPECT_EQ(at(0, 4), std::string("\3TST", 4));           // range code, length byte first
    EXPECT_EQ(at(5, 3), std::string("\2M1", 3));            // model name
    EXPECT_EQ(at(32, 1), std::string("\x3C", 1));           // frequency 60
    // Numbers stand low byte first. The explicit length is needed, as a literal taken without it
    // would end at its first zero byte.
    EXPECT_EQ(at(33, 4), std::string("\0\0\x04\x41", 4));   // duty 1: 8.25f is 0x41040000
    EXPECT_EQ(at(57, 1), std::string("\x38", 1));           // noise 56
    EXPECT_EQ(at(99, 2), std::string(2, '\0'));             // not used
    // The literal is split because a hex escape takes every hex digit that follows, and the A
    // would be read as part of the number.
    EXPECT_EQ(at(111, 3), std::string("\x0F" "A ", 3));     // coil code of 15 characters
    // The length byte is at 111, so character n stands at 111 + n, and character 8 at 119.
    EXPECT_EQ(at(119, 2), "M4");                            // its characters 8 and 9
    EXPECT_EQ(at(190, 4), std::string(4, '\0'));            // not used
    EXPECT_EQ(at(218, 2), std::string("\1\0", 2));          // standard circuits: default 1
    EXPECT_EQ(at(269, 4), std::string("\0\xE0\xD3\x44", 4));  // price 1: 1695f is 0x44D3E000
    EXPECT_EQ(at(325, 2), std::string("\xFF\xFF", 2));        // status -1
}

// Columns a table leaves out take the layout's defaults: no fixed supply,
// missing duties and prices, one fan row and one section, no defrost
// heaters, no pressure rating, status 0.
TEST(ModelFileRoundTrip, LeftOutColumnsTakeTheDefaults) {
    // The record is copied into m because the vector it comes from is gone after this statement; a
    // reference would dangle. With no record, at(0) throws instead of reading past the end.
    const TCoolModel m = RoundTrip(Table(
        {{"range", "model", "poles", "noise", "airvolume", "airthrow", "fantype", "fansperrow",
          "fandia", "motor", "length", "width", "height", "weightal", "weightother", "finmatl",
          "tubematl", "coilcode", "circuits", "facearea", "facevel", "surface", "inconn", "outconn",
          "charge"},
         {"TST", "TST-130", "4", "49", "0.33", "7.5", "P", "1", "300", "AC300", "750", "220", "480",
          "14", "16", "AL", "CU", "A  1303M4-00450", "3", "0.149", "2.21", "4.8", "3/8\"", "5/8\"",
          "0.41"}}))
                              .at(0);
    EXPECT_EQ(m.ModelName, "TST-130");
    EXPECT_EQ(m.AirVolume, 0.33f);
    EXPECT_EQ(m.MotorSpeed, "");
    EXPECT_EQ(m.Volts, 0);
    EXPECT_EQ(m.Phases, 0);
    EXPECT_EQ(m.Frequency, 0);
    EXPECT_EQ(m.Duty, (std::array<float, 6>{}));
    // The defaults of fan rows, sections and standard circuits are 1, so a record merely filled
    // with zeros would fail here.
    EXPECT_EQ(m.FanRows, 1);
    EXPECT_EQ(m.Sections, 1);
    EXPECT_EQ(m.DefrostCoil1, 0);
    EXPECT_EQ(m.DefrostTray1, 0);
    EXPECT_EQ(m.DefrostCoil2, 0);
    EXPECT_EQ(m.DefrostTray2, 0);
    EXPECT_EQ(m.DefrostFans, 0);
    EXPECT_EQ(m.StandardCircuits, 1);
    EXPECT_EQ(m.StandardConnection, "");
    EXPECT_EQ(m.PressureRating, 0);
    EXPECT_EQ(m.Category, "");
    EXPECT_EQ(m.Price, (std::array<float, 14>{}));
    EXPECT_EQ(m.Status, 0);
}

}  // namespace
}  // namespace zrv::test
