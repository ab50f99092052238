// The sample product folder "COOL" as the build lays it out: every range's
// model file holds the models of its source table, the models agree with
// themselves physically, the tables that the range files name load, and
// the models meant to fail a check are the only ones that do.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "coilcalc/TLookup.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/StringList.h"
#include "refrigerant/TCoolModel.h"
#include "support/THashIniFile.h"

namespace zrv::test {
namespace {

const std::vector<std::string> kRanges = {"AXL", "CUB", "IND", "LEG"};

std::string Built(const std::string& name) {
    return std::string(ZRV_BINARY_DIR) + "/lib/Data/COOL/" + name;
}

// The model column of a range's source table, in line order.
std::vector<std::string> SourceModelNames(const std::string& range) {
    std::istringstream in(rtl::ReadWholeFile(std::string(ZRV_SOURCE_DIR) + "/data/catalogue/COOL/" +
                                             range + ".models.tsv"));
    std::vector<std::string> names;
    int column = -1;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        std::istringstream split(line);
        for (std::string cell; std::getline(split, cell, '\t');) cells.push_back(cell);
        if (column < 0) {
            for (size_t i = 0; i < cells.size(); ++i)
                if (cells[i] == "model") column = static_cast<int>(i);
            EXPECT_GE(column, 0) << range;
            if (column < 0) return names;
            continue;
        }
        names.push_back(cells.at(static_cast<size_t>(column)));
    }
    return names;
}

std::vector<TCoolModel> BuiltModels(const std::string& range) {
    const std::string bytes = rtl::ReadWholeFile(Built(range + ".mod"));
    EXPECT_EQ(bytes.size() % TCoolModel::RecordSize, 0u) << range;
    std::vector<TCoolModel> models;
    for (size_t at = 0; at + TCoolModel::RecordSize <= bytes.size(); at += TCoolModel::RecordSize)
        models.push_back(TCoolModel::Decode(std::string_view(bytes).substr(at, TCoolModel::RecordSize)));
    return models;
}

TEST(CoolCatalogue, ModelFilesHoldTheirSourceTables) {
    for (const std::string& range : kRanges) {
        std::vector<std::string> names;
        for (const TCoolModel& m : BuiltModels(range)) {
            names.push_back(m.ModelName);
            EXPECT_EQ(m.RangeCode, range) << m.ModelName;
            EXPECT_TRUE(m.RealsFinite()) << m.ModelName;
        }
        EXPECT_EQ(names, SourceModelNames(range)) << range;
        EXPECT_GE(names.size(), 10u) << range;
        EXPECT_LE(names.size(), 40u) << range;
    }
}

// Face velocity is air volume over face area and lies between 1.5 and
// 3.1 m/s; every model has its rating; noise and fan input grow with the
// fans.
TEST(CoolCatalogue, ModelsArePhysicallyConsistent) {
    for (const std::string& range : kRanges)
        for (const TCoolModel& m : BuiltModels(range)) {
            SCOPED_TRACE(m.ModelName);
            ASSERT_GT(m.FaceArea, 0);
            EXPECT_NEAR(m.FaceVelocity, m.AirVolume / m.FaceArea, 0.01 * m.FaceVelocity);
            EXPECT_GE(m.FaceVelocity, 1.5f);
            EXPECT_LE(m.FaceVelocity, 3.1f);
            EXPECT_GT(m.DutySlot(1), 0);
            // Capacity at 8 K over U x A: U between 15 and 45 W/(m2 K).
            const double u = m.DutySlot(1) * 1000 / (m.SurfaceArea * 8);
            EXPECT_GT(u, 15);
            EXPECT_LT(u, 45);
            EXPECT_GE(m.Noise, 40);
            EXPECT_LE(m.Noise, 70);
            EXPECT_GT(m.StandardCircuits, 0);
            EXPECT_GT(m.Sections, 0);
        }
    // Noise grows with the number of fans of one size.
    const std::vector<TCoolModel> cub = BuiltModels("CUB");
    auto noise = [&](const std::string& name) {
        for (const TCoolModel& m : cub)
            if (m.ModelName == name) return static_cast<int>(m.Noise);
        ADD_FAILURE() << name;
        return 0;
    };
    EXPECT_LT(noise("CUB-145-A4"), noise("CUB-245-A4"));
    EXPECT_LT(noise("CUB-245-A4"), noise("CUB-345-A4"));
    EXPECT_LT(noise("CUB-345-A4"), noise("CUB-445-A4"));
}

// Models whose motor key (supply from the model, else the range's default)
// "MOTOR.DAT" lacks, and models excluded by their status: exactly the ones
// that are there to be rejected.
TEST(CoolCatalogue, OnlyTheIntendedModelsLackAMotorOrAreExcluded) {
    std::set<std::string> noMotor, excluded;
    TLookup motors;
    motors.SetDataFile(Built("MOTOR.DAT"));
    ASSERT_TRUE(motors.Valid());
    motors.SetColumnKey("3");
    for (const std::string& range : kRanges) {
        THashIniFile ini(Built(range + ".rng"), true);
        const int volts = ini.ReadInteger("Range", "Default Voltage", 400);
        const int phases = ini.ReadInteger("Range", "Default Phase", 3);
        const int frequency = ini.ReadInteger("Range", "Default Frequency", 50);
        for (const TCoolModel& m : BuiltModels(range)) {
            const std::string key = (m.MotorCode + " " + std::to_string(m.MotorPoles) + m.MotorSpeed + " " +
                                     std::to_string(m.Volts ? m.Volts : volts) + "-" +
                                     std::to_string(m.Phases ? m.Phases : phases) + "-" +
                                     std::to_string(m.Frequency ? m.Frequency : frequency))
                                        .substr(0, 20);
            try {
                motors.SetRowKey(key);
                EXPECT_GT(motors.Value(), 0) << key;
            } catch (const ELookupError&) {
                noMotor.insert(m.ModelName);
            }
            if (m.Status < 0) excluded.insert(m.ModelName);
        }
    }
    EXPECT_EQ(noMotor, (std::set<std::string>{"AXL-180-C6M7A", "IND-31-63-E6M7-60"}));
    EXPECT_EQ(excluded, (std::set<std::string>{"CUB-230-A6", "IND-41-56-E6M7", "LEG-345-B4"}));
}

// The correction and duty-factor tables that [Refrigerants] names load as
// lookup tables, "FinMatl.dat" too, and every range knows the circulation 0.
TEST(CoolCatalogue, RangeFilesNameLoadableTables) {
    TLookup finMaterials;
    finMaterials.SetDataFile(Built("FinMatl.dat"));
    EXPECT_TRUE(finMaterials.Valid());
    for (const std::string& range : kRanges) {
        SCOPED_TRACE(range);
        THashIniFile ini(Built(range + ".rng"), true);
        EXPECT_EQ(ini.ReadString("Circulation", "0", ""), "1");
        rtl::TStringList refrigerants;
        ini.ReadSectionValues("Refrigerants", refrigerants);
        EXPECT_GT(refrigerants.Count(), 0);
        for (int i = 0; i < refrigerants.Count(); ++i) {
            std::vector<std::string> items;
            std::istringstream split(refrigerants.ValueFromIndex(i));
            for (std::string item; std::getline(split, item, ',');) items.push_back(item);
            ASSERT_EQ(items.size(), 4u) << refrigerants[i];
            std::vector<std::string> tables = {items[2]};
            if (items[1].find(".dat") != std::string::npos) tables.push_back(items[1]);
            for (const std::string& name : tables) {
                TLookup table;
                table.SetDataFile(Built(name));
                EXPECT_TRUE(table.Valid()) << name;
            }
        }
    }
}

}  // namespace
}  // namespace zrv::test
