// The sample product folder "COOL" as the build lays it out: every range's
// model file holds the models of its source table, the models agree with
// themselves physically, the tables that the range files name load, and
// the models meant to fail a check are the only ones that do.
#include "ModelFileSupport.h"

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "coilcalc/TLookup.h"
#include "platform/rtl/StringList.h"
#include "refrigerant/TCoolModel.h"
#include "support/THashIniFile.h"

namespace zrv::test {
namespace {

const std::vector<std::string> kRanges = {"AXL", "CUB", "IND", "LEG"};

std::string BuiltCool(const std::string& name) { return BuiltData("COOL/" + name); }

std::vector<TCoolModel> BuiltModels(const std::string& range) { return test::BuiltModels<TCoolModel>("COOL", range); }

TEST(CoolCatalogue, ModelFilesHoldTheirSourceTables) {
    ExpectModelFilesHoldTheirSourceTables<TCoolModel>("COOL", kRanges, 40);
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
    motors.SetDataFile(BuiltCool("MOTOR.DAT"));
    ASSERT_TRUE(motors.Valid());
    motors.SetColumnKey("3");
    for (const std::string& range : kRanges) {
        THashIniFile ini(BuiltCool(range + ".rng"), true);
        const int volts = ini.ReadInteger("Range", "Default Voltage", 400);
        const int phases = ini.ReadInteger("Range", "Default Phase", 3);
        const int frequency = ini.ReadInteger("Range", "Default Frequency", 50);
        for (const TCoolModel& m : BuiltModels(range)) {
            const std::string key = MotorKey(m.MotorCode, m.MotorPoles, m.MotorSpeed, m.Volts ? m.Volts : volts,
                                             m.Phases ? m.Phases : phases,
                                             m.Frequency ? m.Frequency : frequency);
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
    finMaterials.SetDataFile(BuiltCool("FinMatl.dat"));
    EXPECT_TRUE(finMaterials.Valid());
    for (const std::string& range : kRanges) {
        SCOPED_TRACE(range);
        THashIniFile ini(BuiltCool(range + ".rng"), true);
        EXPECT_EQ(ini.ReadString("Circulation", "0", ""), "1");
        rtl::TStringList refrigerants;
        ini.ReadSectionValues("Refrigerants", refrigerants);
        EXPECT_GT(refrigerants.Count(), 0);
        for (int i = 0; i < refrigerants.Count(); ++i) {
            const std::vector<std::string> items = Split(refrigerants.ValueFromIndex(i), ',');
            ASSERT_EQ(items.size(), 4u) << refrigerants[i];
            std::vector<std::string> tables = {items[2]};
            if (items[1].find(".dat") != std::string::npos) tables.push_back(items[1]);
            for (const std::string& name : tables) {
                TLookup table;
                table.SetDataFile(BuiltCool(name));
                EXPECT_TRUE(table.Valid()) << name;
            }
        }
    }
}

}  // namespace
}  // namespace zrv::test
