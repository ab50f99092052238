// The sample catalogue's record layout, written by the catalogue tool and
// read back by the decoder: both sides agree field by field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/rtl/Text.h"
#include "refrigerant/TCoolModel.h"
#include "tools/catalogue/RecordLayout.h"

namespace zrv::test {
namespace {

// Feeds one set of column texts through both ends of the record format: the layout parsed from the
// sample file encodes them to bytes, and TCoolModel decodes those bytes. Each decoded member is
// then compared with the text that went in, so an offset, width or type that differs between the
// two sides shows up as a wrong value. Duties and prices get a different value per index, which
// also exposes swapped slots.
TEST(CatalogueRecord, ToolLayoutAndDecoderAgree) {
    const std::string layoutFile = std::string(ZRV_SOURCE_DIR) + "/data/catalogue/COOL/cool.layout";
    // A source tree without the sample data reports the test as skipped rather than failed; the
    // skip also returns here, before the file is opened.
    if (!std::filesystem::exists(layoutFile)) GTEST_SKIP() << "no sample layout " << layoutFile;
    std::ifstream in(layoutFile);
    std::stringstream text;
    text << in.rdbuf();
    const catalogue::RecordLayout layout = catalogue::RecordLayout::Parse(text.str());
    // Fatal on purpose: with another record size the field comparisons below would only add noise.
    ASSERT_EQ(layout.RecordSize(), 327);

    // All values are text, as the layout does the conversion to binary. The coil code has two
    // adjacent blanks that must survive the round trip.
    std::map<std::string, std::string> v{
        {"range", "CUB"},        {"model", "CUB-230-A4"},   {"poles", "4"},
        {"speed", "B"},          {"volts", "230"},          {"phases", "1"},
        {"frequency", "99"},     {"noise", "52"},           {"airvolume", "0.66"},
        {"airthrow", "8"},       {"fantype", "A"},          {"fansperrow", "2"},
        {"fanrows", "3"},        {"fandia", "300"},         {"motor", "AC300"},
        {"length", "1200"},      {"width", "220"},          {"height", "480"},
        {"weightal", "25"},      {"weightother", "29"},     {"finmatl", "AL"},
        {"tubematl", "CU"},      {"coilcode", "A  1303M4-00900"}, {"circuits", "3"},
        {"sections", "2"},       {"facearea", "0.297"},     {"facevel", "2.22"},
        {"surface", "9.5"},      {"inconn", "3/8\""},       {"outconn", "5/8\""},
        {"charge", "0.4"},       {"defcoil1", "1.08"},      {"deftray1", "0.36"},
        {"defcoil2", "1.51"},    {"deftray2", "0.54"},      {"deffans", "0.1"},
        {"stdcircuits", "13"},   {"stdconn", "7/8\""},      {"pressure", "28"},
        {"category", "A3"},      {"status", "-1"},
    };
    // Gives "1.5" to "6.5"; halves are exact in binary, so the duties can be compared for
    // equality.
    for (int i = 1; i <= 6; ++i) v["duty" + std::to_string(i)] = std::to_string(i) + ".5";
    for (int i = 1; i <= 14; ++i) v["price" + std::to_string(i)] = std::to_string(100 * i);

    std::map<std::string, std::string> columns;  // the writer looks names up upper-cased
    for (const auto& [name, value] : v) columns[rtl::UpperCase(name)] = value;
    const TCoolModel m = TCoolModel::Decode(layout.Encode(columns));
    EXPECT_EQ(m.RangeCode, "CUB");
    EXPECT_EQ(m.ModelName, "CUB-230-A4");
    EXPECT_EQ(m.MotorPoles, 4);
    EXPECT_EQ(m.MotorSpeed, "B");
    EXPECT_EQ(m.Volts, 230);
    EXPECT_EQ(m.Phases, 1);
    EXPECT_EQ(m.Frequency, 99);
    // Slots count from 1, like the column names: duty3 is written as "3.5" and must come back from
    // DutySlot(3).
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(m.DutySlot(i), i + 0.5f);
    EXPECT_EQ(m.Noise, 52);
    // The f suffix matters: 0.66 has no exact binary form, so a float never equals the double
    // 0.66.
    EXPECT_EQ(m.AirVolume, 0.66f);
    EXPECT_EQ(m.AirThrow, 8);
    EXPECT_EQ(m.FanType, "A");
    EXPECT_EQ(m.FansPerRow, 2);
    EXPECT_EQ(m.FanRows, 3);
    EXPECT_EQ(m.FanDiameter, 300);
    EXPECT_EQ(m.MotorCode, "AC300");
    EXPECT_EQ(m.Length, 1200);
    EXPECT_EQ(m.Width, 220);
    EXPECT_EQ(m.Height, 480);
    EXPECT_EQ(m.DryWeightAl, 25);
    EXPECT_EQ(m.DryWeightOther, 29);
    EXPECT_EQ(m.FinMaterial, "AL");
    EXPECT_EQ(m.TubeMaterial, "CU");
    EXPECT_EQ(m.CoilCode, "A  1303M4-00900");
    EXPECT_EQ(m.Circuits, 3);
    EXPECT_EQ(m.Sections, 2);
    EXPECT_EQ(m.FaceArea, 0.297f);
    EXPECT_EQ(m.FaceVelocity, 2.22f);
    EXPECT_EQ(m.SurfaceArea, 9.5f);
    EXPECT_EQ(m.InletConnection, "3/8\"");
    EXPECT_EQ(m.OutletConnection, "5/8\"");
    EXPECT_EQ(m.RefrigerantCharge, 0.4f);
    EXPECT_EQ(m.DefrostCoil1, 1.08f);
    EXPECT_EQ(m.DefrostTray1, 0.36f);
    EXPECT_EQ(m.DefrostCoil2, 1.51f);
    EXPECT_EQ(m.DefrostTray2, 0.54f);
    EXPECT_EQ(m.DefrostFans, 0.1f);
    EXPECT_EQ(m.StandardCircuits, 13);
    EXPECT_EQ(m.StandardConnection, "7/8\"");
    EXPECT_EQ(m.PressureRating, 28);
    EXPECT_EQ(m.Category, "A3");
    for (int i = 1; i <= 14; ++i) EXPECT_EQ(m.PriceSlot(i), 100.0f * i);
    // The negative value checks the sign as well; a field read back as unsigned would give a large
    // positive number.
    EXPECT_EQ(m.Status, -1);
}

}  // namespace
}  // namespace zrv::test
