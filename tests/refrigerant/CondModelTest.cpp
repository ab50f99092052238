// The condenser model record, its motor data and connection sizes, and the
// evaluation of models in a selection.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "CondFixture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

namespace zrv::test {
namespace {

using CondModel = CondFixture;

// Count standard records named TST-1, TST-2, ...
std::vector<CondModelData> NumberedModels(size_t count) {
    std::vector<CondModelData> models(count);
    for (size_t i = 0; i < count; ++i) models[i].name = "TST-" + std::to_string(i + 1);
    return models;
}

// The model attribute of every row, in document order.
std::vector<std::string> ModelsOf(TestCond& s) {
    std::vector<std::string> names;
    for (const xml::XmlNode& row : s.GetResultsDOM()->SelectNodes("//results/row"))
        names.push_back(row.GetAttribute("model"));
    return names;
}

TEST(CondRecord, FieldsComeFromTheirOffsets) {
    CondModelData record;
    record.subInlet = "15 mm";
    std::string bytes = record.Encode();
    bytes[95] = '\x7F';  // unused bytes are not read
    const TCondModel m = TCondModel::Decode(bytes);
    EXPECT_EQ(m.RangeCode, "TST");
    EXPECT_EQ(m.ModelName, "TST-10");
    EXPECT_EQ(m.Poles, 6);
    EXPECT_EQ(m.Speed, "A");
    EXPECT_EQ(m.Volts, 400);
    EXPECT_EQ(m.Frequency, 50);
    EXPECT_FLOAT_EQ(m.Duty, 42);
    EXPECT_EQ(m.NoiseVertical, 48);
    EXPECT_EQ(m.NoiseHorizontal, 50);
    EXPECT_EQ(m.SoundPower, 80);
    EXPECT_FLOAT_EQ(m.InputPowerTotal, 1.4f);
    EXPECT_EQ(m.MotorCode, "MA");
    EXPECT_EQ(m.LengthOppositeEnd, 2200);
    EXPECT_EQ(m.HeightVertical, 1100);
    EXPECT_EQ(m.DryWeightOther, 150);
    EXPECT_EQ(m.CoilCode, "A  0402M2-02000");
    EXPECT_EQ(m.Sections, 4);
    EXPECT_EQ(m.SubInletConnection, "15 mm");
    EXPECT_EQ(m.SubOutletConnection, "");
    EXPECT_FLOAT_EQ(m.Charge, 3);
    EXPECT_FLOAT_EQ(m.PriceSlot(1), 1000);
    EXPECT_FLOAT_EQ(m.PriceSlot(8), 0);
    EXPECT_FLOAT_EQ(m.OctaveNoise[7], 40);
    EXPECT_EQ(m.Category, "II");
    EXPECT_EQ(m.FansetMaker, "E");
    EXPECT_THROW(m.PriceSlot(9), rtl::ERangeError);
    EXPECT_THROW(m.DutySlot(2), rtl::ERangeError);

    // A length byte beyond its field is cut to the field: the fan-set maker,
    // the record's last field, reads one character, never past the end.
    bytes[297] = '\xFF';
    bytes[5] = 30;
    const TCondModel cut = TCondModel::Decode(bytes);
    EXPECT_EQ(cut.FansetMaker, "E");
    EXPECT_EQ(cut.ModelName.size(), 20u);
    EXPECT_THROW(TCondModel::Decode(bytes.substr(1)), rtl::EReadError);
}

TEST(CondConnections, SplitConnSize) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"2 x 1 3/8\"", "2 x ", "1-3/8\""},
        {"28 mm", "", "28 mm"},
        {"2 X 28 mm", "2 x ", "28 mm"},
        {"1.5 in\"", "", "1-5-in\""},  // first blank, then first point
        {"", "", ""},
    };
    for (const auto& [size, prefix, key] : cases) {
        std::string p, k;
        TCondSelect::SplitConnSize(size, p, k);
        EXPECT_EQ(p, prefix) << size;
        EXPECT_EQ(k, key) << size;
    }
}

TEST(CondConnections, GetConnDiameter) {
    const std::pair<const char*, const char*> cases[] = {
        {"2 x 1 3/8\"", "1.375"}, {"1 5/8\"", "1.625"}, {"76,1 mm", "76.1"},
        {"", "0"},                {"TBC", "0"},         {"4 x 22 mm", "22"},
    };
    for (const auto& [size, diameter] : cases) EXPECT_EQ(TCondSelect::GetConnDiameter(size), diameter) << size;
}

TEST(CondConnections, GetSpeedText) {
    CondModelData record;
    const TCondModel m = TCondModel::Decode(record.Encode());
    cond::TMotorData motor;
    motor.Phase = 1;
    motor.Frequency = 99;
    EXPECT_EQ(TCondSelect::GetSpeedText(m, motor), "1");
    motor.Phase = 3;
    EXPECT_EQ(TCondSelect::GetSpeedText(m, motor), "E");
    motor.Frequency = 50;
    EXPECT_EQ(TCondSelect::GetSpeedText(m, motor), "A");
}

TEST_F(CondModel, MotorKeyFromTheRecordOrTheRequiredSupply) {
    struct Case {
        const char* supply;
        const char* motorCode;
        const char* key;
        int rpm;
    } cases[] = {
        {"", "MA", "MA 6A 400-3-50", 900},
        {"230-1-60", "MA", "MA 6A 230-1-60", 1000},
        {"400-3-EC", "MA", "MA 6A 400-3-99", 1100},
        {"", "MVERYLONGMOTORCODE", "MVERYLONGMOTORCODE 6", 800},  // cut to 20
    };
    for (const Case& c : cases) {
        auto s = NewSelector();
        s->SetRequirement("ElecSupply", c.supply);
        s->CheckRequirements();
        CondModelData record;
        record.motorCode = c.motorCode;
        cond::TMotorData motor;
        s->ObtainMotorData(TCondModel::Decode(record.Encode()), motor, *s->MotorTable);
        EXPECT_EQ(motor.Key, c.key);
        EXPECT_EQ(motor.RPM, c.rpm) << c.key;
    }
    // Every column of a key's row, the temperatures cut to whole degrees.
    auto s = NewSelector();
    s->CheckRequirements();
    cond::TMotorData motor;
    s->ObtainMotorData(TCondModel::Decode(CondModelData().Encode()), motor, *s->MotorTable);
    EXPECT_EQ(motor.OutputPower, 500);
    EXPECT_EQ(motor.InputPower, 700);
    EXPECT_FLOAT_EQ(motor.FullLoadCurrent, 1.3f);
    EXPECT_FLOAT_EQ(motor.StartingCurrent, 4.1f);
    EXPECT_FLOAT_EQ(motor.MaxFullLoadCurrent, 1.5f);
    EXPECT_FLOAT_EQ(motor.MaxStartingCurrent, 4.5f);
    EXPECT_EQ(motor.MinFanTemp, -30);  // -30.7 truncated
    EXPECT_EQ(motor.MaxFanTemp, 60);   // 60.9 truncated
    EXPECT_EQ(motor.FanDiameter, 630);
    EXPECT_EQ(motor.MaxRPM, 950);
    EXPECT_FLOAT_EQ(motor.ControlVoltage, 10);
}

TEST_F(CondModel, MissingMotorZeroesTheTableFieldsAndRaises) {
    auto s = NewSelector();
    s->CheckRequirements();
    CondModelData record;
    record.motorCode = "MX";
    cond::TMotorData motor;
    motor.RPM = 5;
    motor.ControlVoltage = 3;
    EXPECT_THROW(s->ObtainMotorData(TCondModel::Decode(record.Encode()), motor, *s->MotorTable),
                 rtl::EInOutError);
    EXPECT_EQ(motor.Key, "MX 6A 400-3-50");
    EXPECT_EQ(motor.Volts, 400);
    EXPECT_EQ(motor.RPM, 0);
    EXPECT_EQ(motor.ControlVoltage, 0);
}

TEST_F(CondModel, ConnectionTranslation) {
    auto s = NewSelector();
    s->CheckRequirements();
    CondModelData record;
    record.inlet = "2 x 1 3/8\"";
    record.subInlet = "22 mm";
    TCondModel copy = TCondModel::Decode(record.Encode());
    s->ObtainConnData(copy, "M", *s->ImpMetConnTable);
    EXPECT_EQ(copy.InletConnection, "2 x mm 35");
    EXPECT_EQ(copy.OutletConnection, "mm 22");
    EXPECT_EQ(copy.SubInletConnection, "mm 22");
    EXPECT_EQ(copy.SubOutletConnection, "");
    // A size the table lacks stops the translation there, without raising.
    TCondModel other = TCondModel::Decode(CondModelData().Encode());
    other.OutletConnection = "99 mm";
    s->ObtainConnData(other, "I", *s->ImpMetConnTable);
    EXPECT_EQ(other.InletConnection, "1-1/8\"");
    EXPECT_EQ(other.OutletConnection, "99 mm");
    EXPECT_NE(Log(*s).find("reading imp/met conn data for TST-10"), std::string::npos);
    TCondModel same = TCondModel::Decode(CondModelData().Encode());
    s->ObtainConnData(same, "", *s->ImpMetConnTable);
    EXPECT_EQ(same.InletConnection, "28 mm");
}

// The standard model, hand computed: R404A without glide, 25 °C, TD 15 K
// dew, duty 40 kW. Catalogue duty 42 kW; all factors 1; actual TD
// 40 / 42 x 15 = 14.2857 -> 14.3, inside 13 to 16; actual duty 15 / 15 x 42.
TEST_F(CondModel, SelectedModelRow) {
    WriteCatalogue({CondModelData()});
    auto s = NewSelector();
    RunSelection(*s);
    const auto rows = Rows(*s);
    ASSERT_EQ(rows.size(), 1u);
    const xml::XmlNode& row = rows[0];
    const std::map<std::string, std::string> expected = {
        {"range", "TST"},
        {"model", "TST-10"},
        {"acttd", "14.3"},
        {"actduty", "42.00"},
        {"ambient", "25.00"},
        {"airoff", "35.00"},   // 40 / 4 + 25
        {"thr", "40.00"},
        {"condtemp", "39.30"}, // 14.3 + 25
        {"hotgas", "65.00"},   // 25 + 15 + default superheat 25
        {"tubefinmatl", "CU/AL"},
        {"internalvolume", "6.5"},
        {"coilsperunit", "1"},
        {"circuits", "12"},
        {"sections", "4"},
        {"sectionspercoil", "4"},
        {"surface", "55.5"},
        // 50 dB(A) at 10 m: 50 + 18.7 - 8 ln 10 - 6 x 10^-1.2 = 49.90.
        {"noise", "50"},
        {"noisetext", "50 @ 10 m"},
        {"noisepower", "80"},
        {"connunitsystem", "I"},
        {"conns", "Same"},
        {"inconnsize", "28 mm"},
        {"inconndia", "28"},
        {"refcharge", "3.00"},
        {"cop", "30.00"},      // 42 / 1.4
        {"footprint", "2.00"}, // 2000 x 1000 mm
        {"length", "2000"},
        {"fans", "2"},
        {"numfans", "2"},
        {"subcooling", "NO"},
        {"subinconnsize", ""},
        {"orientation", "Horizontal"},
        {"airdischdirection", "Vertical"},
        {"height", "800"},
        {"width", "1000"},
        {"dryweight", "120"},
        {"energyrating", "B"},
        {"speed", "A"},
        {"rpm", "900"},
        {"inputpowertotal", "1.4"},
        {"minfantemp", "-30"},
        {"elecsupply", "400-3-50"},
        {"dba63hz", "60"},
        {"pedcat", "II"},
        {"fluidgroup", "2"},
        {"psmax", "28"},
        {"tsmax", "120"},
        {"coilcode", "A  0402M2-02000 AL"},
        {"coilwidth", "127"},  // 4 tubes x 1.25 in x 25.4
        {"coillength", "2000"},
        {"finspacingmm", "2"},
        {"visible", "1"},
        {"price", "1000.00"},
        {"part", "TST-10-AL"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(row.GetAttribute(name), value) << name;
    EXPECT_FALSE(row.HasAttribute("subconns"));
    EXPECT_FALSE(row.HasAttribute("subcooldegrees"));
    const xml::XmlNode tc = row.SelectSingleNode("tc_data");
    ASSERT_TRUE(tc);
    EXPECT_EQ(tc.GetAttribute("unit"), "TST");
    EXPECT_EQ(tc.GetAttribute("fin_type"), "10");
    EXPECT_TRUE(tc.HasAttribute("fanset"));
    EXPECT_TRUE(row.SelectNodes("note").empty());  // 10 m, R404A
}

TEST_F(CondModel, RejectionsWithTheirReasons) {
    struct Case {
        const char* requirement;
        const char* value;
        std::function<void(CondModelData&)> change;
        const char* logLine;
    } cases[] = {
        {"ModelNameFilter", "-TST*", {}, "Model 'TST-10' is excluded by model name filter."},
        {"FansetManufacturerFilter", "Z", {}, "Model 'TST-10' is excluded by fanset manufacturer filter (E)."},
        {nullptr, nullptr, [](CondModelData& m) { m.status = -1; }, "TST-10: excluded from selection by status code -1"},
        {"Vertical", "1", [](CondModelData& m) { m.heightV = 0; }, "Horizontal-only model TST-10 rejected"},
        {"MaxWidth", "999", {}, "TST-10: Horizontal width 1000 is too large"},
        {"MaxLength", "1999", {}, "TST-10: Same-end length 2000 is too large"},
        {"ElecSupply", "400-3-EC", {}, "Non EC model TST-10 rejected"},
        {"ElecSupply", "400-3-50", [](CondModelData& m) { m.frequency = 99; }, "Non AC model TST-10 rejected"},
        {"Noise", "40", {}, "TST-10 is too noisy at 50 dB(A)"},
        {"NoiseType", "power", {}, "TST-10 is too noisy at 80 dB(A)"},
        {"PolesFilter", "4", {}, "6 pole model TST-10 is not wanted."},
        {nullptr, nullptr, [](CondModelData& m) { m.duty = 0; }, "Catalogue duty missing for TST-10"},
        // 40 / 50 x 15 = 12: below the window's 13.
        {nullptr, nullptr, [](CondModelData& m) { m.duty = 50; }, "TST-10: ActTD 12 exceeds tolerance (13 - 16)"},
        {nullptr, nullptr, [](CondModelData& m) { m.motorCode = "MX"; }, "TST-10 Motor not found"},
        // Condensing at 39.3 °C, above the motor's 35.
        {nullptr, nullptr, [](CondModelData& m) { m.motorCode = "MHOT"; }, "TST-10 exceeds motor operating temperature"},
    };
    for (const Case& c : cases) {
        CondModelData record;
        if (c.change) c.change(record);
        WriteCatalogue({record});
        auto s = NewSelector();
        if (c.requirement) s->SetRequirement(c.requirement, c.value);
        RunSelection(*s);
        EXPECT_TRUE(Rows(*s).empty()) << c.logLine;
        EXPECT_NE(Log(*s).find(c.logLine), std::string::npos) << c.logLine;
    }
}

TEST_F(CondModel, SoundPowerTestedWhenAsked) {
    // Noise type "power" with no sound power: 0 is below any window above 0.
    CondModelData record;
    record.soundPower = 0;
    WriteCatalogue({record});
    auto s = NewSelector();
    s->SetRequirement("NoiseType", "power");
    s->SetRequirement("NoiseTolMin", "10");
    RunSelection(*s);
    EXPECT_TRUE(Rows(*s).empty());
    EXPECT_NE(Log(*s).find("TST-10 is too quiet at 0 dB(A)"), std::string::npos);
}

TEST_F(CondModel, VerticalAndMotorWiringChangeTheName) {
    // orientation is position 7, motor_wiring position 8 (length 1 each):
    // the value and four blanks, cut to the field.
    CondModelData record;
    record.name = "TST-10HN";
    WriteCatalogue({record});
    auto s = NewSelector();
    s->SetRequirement("Vertical", "True");
    s->SetRequirement("ElecSupply", "230-3-50");
    RunSelection(*s);
    // No motor "MA 6A 230-3-50": the rejection names the changed model.
    EXPECT_NE(Log(*s).find("TST-10VL Motor not found"), std::string::npos);
}

TEST_F(CondModel, HotGasTemperatureIsClamped) {
    // Condensing 25 + 15 = 40 °C, default superheat 25 K: the hot gas is
    // held between 50 and 90 °C.
    const std::tuple<const char*, double, double> cases[] = {{"120", 90, 25}, {"45", 50, -15}, {"70", 70, 5}};
    for (const auto& [given, clamped, superheat] : cases) {
        WriteCatalogue({CondModelData()});
        auto s = NewSelector();
        s->SetRequirement("HotGasTemp", given);
        s->SetRequirement("Duty", "0");
        RunSelection(*s);
        EXPECT_DOUBLE_EQ(s->Required.HotGasTemp, clamped) << given;
        EXPECT_DOUBLE_EQ(s->Work.HotGasSuperheat, superheat) << given;
        ASSERT_EQ(Rows(*s).size(), 1u);
        EXPECT_EQ(Rows(*s)[0].GetAttribute("hotgas"), rtl::Format("%.2f", clamped));
    }
}

TEST_F(CondModel, NoDutyRequiredSkipsTheWindow) {
    CondModelData record;
    record.duty = 500;  // far above the required duty
    WriteCatalogue({record});
    auto s = NewSelector();
    s->SetRequirement("Duty", "0");
    RunSelection(*s);
    ASSERT_EQ(Rows(*s).size(), 1u);
    EXPECT_EQ(Rows(*s)[0].GetAttribute("acttd"), "15.0");
    EXPECT_EQ(Rows(*s)[0].GetAttribute("thr"), "500.00");  // the actual duty
}

TEST_F(CondModel, OptionsPricesAndRowTexts) {
    // Vertical (slot 4), subcooling SC7 (slot 3), refrigerant R134a (slot 5,
    // factor 0.9, charge factor 1.1): price 1000 + 200 + 300 + 40.
    // Duty 42 x 0.9 x (1 - 0.05) = 35.91; TD 40 / 35.91 x 15 = 16.7; with
    // TDTolMax 2 the window is 13 to 17.
    CondModelData record;
    record.subInlet = "22 mm";
    record.subOutlet = "28 mm";
    record.subOpposite = 1;
    record.soundPower = 255;
    record.frequency = 99;
    record.motorCode = "MA";
    WriteCatalogue({record});
    auto s = NewSelector();
    s->SetRequirement("Vertical", "True");
    s->SetRequirement("SubcoolingSection", "True");
    s->SetRequirement("Refrigerant", "R134a");
    s->SetRequirement("TDTolMax", "2");
    s->SetRequirement("TDTolMin", "2");
    s->SetRequirement("ConnUnitSystem", "M");
    RunSelection(*s);
    ASSERT_EQ(Rows(*s).size(), 1u);
    const xml::XmlNode row = Rows(*s)[0];
    EXPECT_EQ(row.GetAttribute("price"), "1540.00");
    EXPECT_EQ(row.GetAttribute("acttd"), "16.7");
    EXPECT_EQ(row.GetAttribute("noisepower"), "");
    EXPECT_EQ(row.GetAttribute("elecsupply"), "400-3-50/60");
    EXPECT_EQ(row.GetAttribute("speed"), "E");
    EXPECT_EQ(row.GetAttribute("orientation"), "Vertical");
    EXPECT_EQ(row.GetAttribute("airdischdirection"), "Horizontal");
    EXPECT_EQ(row.GetAttribute("height"), "1100");
    EXPECT_EQ(row.GetAttribute("subcooling"), "SC7");
    EXPECT_EQ(row.GetAttribute("subconns"), "Opp");
    EXPECT_EQ(row.GetAttribute("connunitsystem"), "M");
    EXPECT_EQ(row.GetAttribute("inconnsize"), "mm 28");
    EXPECT_EQ(row.GetAttribute("subinconnsize"), "mm 22");
    EXPECT_EQ(row.GetAttribute("suboutconndia"), "28");
    // Opposite-end subcooling connections: 2200 x 900 (vertical width).
    EXPECT_EQ(row.GetAttribute("length"), "2200");
    EXPECT_EQ(row.GetAttribute("footprint"), "1.98");
    // Charge 3 x 1.1 = 3.3, then 3.3 x 0.9 + 3.3 x 0.1 x 4 = 4.29.
    EXPECT_EQ(row.GetAttribute("refcharge"), "4.29");
    // DT1bp 15 above the threshold 10: 15 x 7 / 15.
    EXPECT_EQ(row.GetAttribute("subcooldegrees"), "7.0");
    std::vector<std::string> notes;
    for (const xml::XmlNode& n : row.SelectNodes("note")) notes.push_back(n.GetAttribute("name"));
    EXPECT_EQ(notes, std::vector<std::string>{"R134aCircuiting"});
}

TEST_F(CondModel, ConnectionsToBeConfirmed) {
    range_["Refrigerants"]["R404A"] = "1,1,0,0,1";
    CondModelData record;
    record.lengthSame = 0;
    WriteCatalogue({record});
    auto s = NewSelector();
    RunSelection(*s);
    ASSERT_EQ(Rows(*s).size(), 1u);
    const xml::XmlNode row = Rows(*s)[0];
    for (const char* name : {"conns", "inconnsize", "outconnsize", "inconndia", "outconndia", "pedcat"})
        EXPECT_EQ(row.GetAttribute(name), "TBC") << name;
    EXPECT_EQ(row.GetAttribute("length"), "2200");  // no same-end length
}

TEST_F(CondModel, FansAndCircuitsOfMultiCoilUnits) {
    range_["Range"]["Coils Per Unit"] = "2";
    CondModelData record;
    record.fanRows = 2;
    record.fansPerRow = 3;
    WriteCatalogue({record});
    auto s = NewSelector();
    RunSelection(*s);
    ASSERT_EQ(Rows(*s).size(), 1u);
    xml::XmlNode row = Rows(*s)[0];
    EXPECT_EQ(row.GetAttribute("fans"), "6 (2 x 3)");
    EXPECT_EQ(row.GetAttribute("numfans"), "6");
    EXPECT_EQ(row.GetAttribute("circuits"), "2 x 12");
    EXPECT_EQ(row.GetAttribute("sections"), "2 x 4");
    EXPECT_EQ(row.GetAttribute("sectionspercoil"), "2");
    EXPECT_EQ(row.GetAttribute("circuitspersection"), "12");

    range_["Range"]["V-Bank"] = "1";
    WriteCatalogue({record});
    s = NewSelector();
    RunSelection(*s);
    ASSERT_EQ(Rows(*s).size(), 1u);
    row = Rows(*s)[0];
    EXPECT_EQ(row.GetAttribute("fans"), "2 x 3");
    EXPECT_EQ(row.GetAttribute("orientation"), "V-Bank");
}

TEST_F(CondModel, PartitionsOfTheModelFile) {
    std::vector<CondModelData> models(10);
    for (size_t i = 0; i < models.size(); ++i) models[i].name = "TST-" + std::to_string(i);
    WriteCatalogue(models);
    auto s = NewSelector();
    s->SetParameter("PartitionCount", "3");
    s->SetParameter("PartitionIndex", "1");
    RunSelection(*s);
    std::vector<std::string> names;
    for (const xml::XmlNode& row : Rows(*s)) names.push_back(row.GetAttribute("model"));
    EXPECT_EQ(names, (std::vector<std::string>{"TST-1", "TST-4", "TST-7"}));
    EXPECT_NE(Log(*s).find("TST range: Partition1 (2 of 3) returned 3 of 10 models"), std::string::npos);
    // The largest index: 2147483647 = 3 x 715827882 + 1 picks the same
    // records, and the index + 1 of the line does not wrap.
    s = NewSelector();
    s->SetParameter("PartitionCount", "3");
    s->SetParameter("PartitionIndex", "2147483647");
    RunSelection(*s);
    EXPECT_EQ(Rows(*s).size(), 3u);
    EXPECT_NE(Log(*s).find("TST range: Partition2147483647 (2147483648 of 3) returned 3 of 10 models"),
              std::string::npos);
}

TEST_F(CondModel, SelectionLimitEndsAfterTheRowThatPassesIt) {
    std::vector<CondModelData> models(20);
    WriteCatalogue(models);
    range_["Range"]["Model File"] = "TST.mod";
    Write("Data/COND/TSU.rng", RangeFileText(range_));  // a second range on the same file
    auto s = NewSelector();
    s->SetParameter("MaxSelections", "5");
    RunSelection(*s);
    EXPECT_EQ(Rows(*s).size(), 6u);
    const std::string log = Log(*s);
    const size_t limit = log.find("Maximum number of selections exceeded.");
    ASSERT_NE(limit, std::string::npos);
    EXPECT_EQ(log.find("Maximum number of selections exceeded.", limit + 1), std::string::npos);
    EXPECT_NE(log.find("TST range: 6 selections."), std::string::npos);
    EXPECT_EQ(log.find("Range: TSU"), std::string::npos);
}

// The counting after a selected model is guarded: a selection count that
// can grow no further (it stands at the largest integer) fails for that
// model, the failure is logged with the model's name, and the loop goes on
// with the next record.
TEST_F(CondModel, FailedCountingOfASelectedModelIsLoggedAndTheLoopGoesOn) {
    std::vector<CondModelData> models(2);
    models[1].name = "TST-11";
    WriteCatalogue(models);
    auto s = NewSelector();
    s->CheckRequirements();
    s->PopulateRangeList();
    s->InitResults();
    s->FinMatlTable->SetDataFile(DataPath() + "COND/FinMatl.dat");
    ASSERT_TRUE(s->IsValidRange("TST"));
    int selections = std::numeric_limits<int>::max();
    EXPECT_TRUE(s->ProcessModelFile("TST", 0, 0, 0, selections));
    EXPECT_EQ(selections, std::numeric_limits<int>::max());
    EXPECT_EQ(Rows(*s).size(), 2u);  // both rows written before the counting
    const std::string log = Log(*s);
    EXPECT_NE(log.find("Error Integer overflow processing valid model TST-10"), std::string::npos);
    EXPECT_NE(log.find("Error Integer overflow processing valid model TST-11"), std::string::npos);
    // The range's own count went up before the selection count failed.
    EXPECT_NE(log.find("TST range: 2 selections."), std::string::npos);
    EXPECT_EQ(log.find("opening model data file"), std::string::npos);
}

// Only the reals that the evaluation and its row read must be numbers. The
// standard range prices the material at slot 1 and nothing else without a
// subcooling section or vertical units: a NaN in slot 8 selects the model
// as usual; a NaN in slot 1 or in an octave band (shown in the row) rejects
// that model with its reason, and the range goes on.
TEST_F(CondModel, NonFiniteRealsOnlyMatterWhereTheyAreRead) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<CondModelData> models = NumberedModels(4);
    models[0].price[7] = nan;   // slot 8: not priced
    models[1].price[0] = nan;   // slot 1: the material price
    models[2].octave[3] = std::numeric_limits<float>::infinity();  // 500 Hz band
    WriteCatalogue(models);
    auto s = NewSelector();
    RunSelection(*s);
    EXPECT_EQ(ModelsOf(*s), (std::vector<std::string>{"TST-1", "TST-4"}));
    const std::string log = Log(*s);
    EXPECT_NE(log.find("TST-2: catalogue price 1 is not a finite number"), std::string::npos);
    EXPECT_NE(log.find("TST-3: catalogue octave band noise 4 is not a finite number"), std::string::npos);
    EXPECT_NE(log.find("TST range: 2 selections."), std::string::npos);
    EXPECT_EQ(log.find("opening model data file"), std::string::npos);
}

// A row that fails while it is written stays with the attributes it got
// and the failure's message, and the range ends. Air volume 0: the air off
// divides the duty by it. The ranking leaves that row out: TST-1 alone is
// ranked and flagged, while the half-written TST-2 (no cop, footprint or
// price, which would count 0 and make it the cheapest) gets no rank or flag.
TEST_F(CondModel, RowThatFailsWhileWrittenIsKeptButNotRanked) {
    std::vector<CondModelData> models = NumberedModels(3);
    models[1].airVolume = 0;
    WriteCatalogue(models);
    auto s = NewSelector();
    RunSelection(*s, true);
    const auto rows = Rows(*s);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].GetAttribute("model"), "TST-1");
    EXPECT_EQ(rows[0].GetAttribute("rank"), "1");
    EXPECT_EQ(rows[0].GetAttribute("best"), "CRFP");
    EXPECT_FALSE(rows[0].HasAttribute("errormessage"));
    EXPECT_EQ(rows[1].GetAttribute("model"), "TST-2");
    EXPECT_EQ(rows[1].GetAttribute("errormessage"), "Floating point division by zero");
    EXPECT_EQ(rows[1].GetAttribute("acttd"), rows[0].GetAttribute("acttd"));  // written before the failure
    for (const char* name : {"airoff", "price", "rank", "rankscore", "best"})
        EXPECT_FALSE(rows[1].HasAttribute(name)) << name;
    EXPECT_NE(Log(*s).find("TST range: 1 selections."), std::string::npos);
}

TEST_F(CondModel, PartialRecordEndsTheRangeKeepingEarlierRows) {
    WriteCatalogue({CondModelData(), CondModelData()});
    Write("Data/COND/TST.mod", CondModelData().Encode() + CondModelData().Encode() + std::string(100, '\0'));
    auto s = NewSelector();
    RunSelection(*s);
    EXPECT_EQ(Rows(*s).size(), 2u);
    const std::string log = Log(*s);
    EXPECT_NE(log.find("TST range: 2 selections."), std::string::npos);
    EXPECT_NE(log.find("opening model data file"), std::string::npos);
}

TEST_F(CondModel, NoiseSelfTestsAreLogged) {
    auto s = NewSelector();
    s->RunTests();
    const std::string log = Log(*s);
    // 50 at 10 m, asked at 10 m: 50 + 18.7 - 18.4207 - 0.3786 = 49.9.
    EXPECT_NE(log.find("Noise 50 @ 10 = 49.9 @ 10"), std::string::npos);
    // Standard distance 3: 100 + 20 ln(3/3) / ln 3 = 100.
    EXPECT_NE(log.find("Noise 100 @ 3 = 100 @ 3"), std::string::npos);
    EXPECT_NE(log.find("Standard noise distance 0 out of range 3-20 m"), std::string::npos);
    EXPECT_NE(log.find("RunTests: completed."), std::string::npos);
}

TEST_F(CondModel, NotesOfDistanceAndRefrigerant) {
    const std::tuple<const char*, const char*, std::vector<std::string>> cases[] = {
        {"10.5", "R404A", {}},  // rounds to 10 (halves to even)
        {"10.6", "R404A", {"ApproxNoiseLevel"}},
        {"5", "R410A", {"ApproxNoiseLevel", "R410AProvisional"}},
    };
    range_["Refrigerants"]["R410A"] = "1,1";
    range_["Notes"] = {{"Version", "1"}, {"MTST*", "A,B"}, {"mtst", "C"}};
    for (const auto& [distance, refrigerant, fixed] : cases) {
        WriteCatalogue({CondModelData()});
        auto s = NewSelector();
        s->SetRequirement("NoiseDistance", distance);
        s->SetRequirement("Refrigerant", refrigerant);
        s->SetRequirement("Duty", "0");
        s->SetRequirement("Noise", "60");  // louder nearer than 10 m
        RunSelection(*s);
        ASSERT_EQ(Rows(*s).size(), 1u) << distance;
        std::vector<std::string> notes;
        for (const xml::XmlNode& n : Rows(*s)[0].SelectNodes("note")) notes.push_back(n.GetAttribute("name"));
        std::vector<std::string> expected = fixed;
        expected.push_back("A");  // "mtst*" matches "mtst-10"; "mtst" only the whole text
        expected.push_back("B");
        EXPECT_EQ(notes, expected) << distance;
    }
}

TEST_F(CondModel, MissingFinMaterialTableFailsTheSelection) {
    WriteCatalogue({CondModelData()});
    std::filesystem::remove(Path("Data/COND/FinMatl.dat"));
    auto s = NewSelector();
    s->CheckRequirements();
    s->PopulateRangeList();
    s->InitResults();
    EXPECT_ANY_THROW(s->DoSelection());
}

TEST_F(CondModel, CentrifugalFansNeedASpeedAtTheExternalPressure) {
    // Columns from 1000 on: the fan speed at (key - 1000) Pa, next higher.
    Write("Data/COND/CENT.dat", Table({"Model\t1000\t1050\t1100", "630H TST-10\t900\t0\t850"}));
    range_["Centrifugal"] = {{"DataFile", "CENT.dat"}, {"PriceIndex", "5"}};
    const std::tuple<const char*, size_t, const char*> cases[] = {
        {"50", 0, ""},           // speed 0 at 50 Pa: rejected
        {"60", 1, "1080.00"},    // 100 Pa column: 1000 + 1 x 2 fans x 40
        {"0", 1, "1000.00"},     // axial fans: the table is not read
    };
    for (const auto& [pressure, rows, price] : cases) {
        WriteCatalogue({CondModelData()});
        auto s = NewSelector();
        s->SetRequirement("ExternalPressure", pressure);
        RunSelection(*s);
        ASSERT_EQ(Rows(*s).size(), rows) << pressure;
        if (rows) {
            EXPECT_EQ(Rows(*s)[0].GetAttribute("price"), price) << pressure;
        }
    }
    // The largest pressure asks for the column 2147484647, beyond the table
    // (never a wrapped, negative key): the look-up fails and ends the range.
    {
        WriteCatalogue({CondModelData()});
        auto s = NewSelector();
        s->SetRequirement("ExternalPressure", "2147483647");
        RunSelection(*s);
        EXPECT_TRUE(Rows(*s).empty());
        EXPECT_NE(Log(*s).find("opening model data file"), std::string::npos);
    }
    // A model without a row in the table ends the range.
    CondModelData other;
    other.name = "TST-20";
    WriteCatalogue({other, CondModelData()});
    auto s = NewSelector();
    s->SetRequirement("ExternalPressure", "60");
    RunSelection(*s);
    EXPECT_TRUE(Rows(*s).empty());
    EXPECT_NE(Log(*s).find("opening model data file"), std::string::npos);
}

}  // namespace
}  // namespace zrv::test
