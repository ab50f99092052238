// The sample product folder "COND" as the build lays it out: every range's
// model file holds the models of its source table, the models agree with
// themselves physically, the tables that the range files name load and
// hold what the selection reads, and the models meant to fail a check are
// the only ones that do.
#include "ModelFileSupport.h"

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "coilcalc/TLookup.h"
#include "platform/rtl/StringList.h"
#include "refrigerant/TCondModel.h"
#include "refrigerant/TCondSelect.h"
#include "support/THashIniFile.h"

namespace zrv::test {
namespace {

const std::vector<std::string> kRanges = {"DCA", "HCA", "LCO", "VBK"};

std::string BuiltCond(const std::string& name) { return BuiltData("COND/" + name); }

std::vector<TCondModel> BuiltModels(const std::string& range) { return test::BuiltModels<TCondModel>("COND", range); }

std::vector<TCondModel> AllModels() {
    std::vector<TCondModel> all;
    for (const std::string& range : kRanges)
        for (TCondModel& m : BuiltModels(range)) all.push_back(std::move(m));
    return all;
}

TEST(CondCatalogue, ModelFilesHoldTheirSourceTables) {
    ExpectModelFilesHoldTheirSourceTables<TCondModel>("COND", kRanges, 30);
}

// Heat rejection against coil and air, at the rating (air on 25 C, TD
// 15 K): the air warms by dT = Q / (1.184 kg/m3 x 1.006 kJ/(kg K) x V),
// less than the TD; Q = U x A x LMTD with LMTD = dT / ln(15 / (15 - dT))
// gives U between 20 and 60 W/(m2 K). Example HCA-11-3A-H6D: Q 35.5 kW,
// V 4 m3/s, A 72.2 m2: dT = 35.5 / 4.764 = 7.45 K, LMTD = 7.45 /
// ln(15 / 7.55) = 10.85 K, U = 35500 / (72.2 x 10.85) = 45.3. Face
// velocity (air volume over coils x tubes high x tube pitch x finned
// length, from the coil code) 1.5 to 4 m/s; the catalogue noises agree:
// sound pressure at 10 m is the sound power less 10 log(2 pi 10^2) = 28 dB,
// the vertical unit 2 dB above the horizontal one, the mean 1 dB below,
// and the octave bands add up to the horizontal level.
TEST(CondCatalogue, ModelsArePhysicallyConsistent) {
    TLookup finTypes;
    finTypes.SetDataFile(BuiltData("FinType.dat"));
    ASSERT_TRUE(finTypes.Valid());
    finTypes.SetColumnKey("1");
    for (const std::string& range : kRanges) {
        THashIniFile ini(BuiltCond(range + ".rng"), true);
        const int coils = ini.ReadInteger("Range", "Coils Per Unit", 1);
        for (const TCondModel& m : BuiltModels(range)) {
            SCOPED_TRACE(m.ModelName);
            ASSERT_EQ(m.CoilCode.size(), 15u);
            const double velocity = m.AirVolume / CoilFaceArea(finTypes, m.CoilCode, coils);
            EXPECT_GE(velocity, 1.5);
            EXPECT_LE(velocity, 4.0);
            if (m.Duty > 0) {
                const double dT = m.Duty / (1.184 * 1.006 * m.AirVolume);
                ASSERT_GT(dT, 2);
                ASSERT_LT(dT, 12);
                const double lmtd = dT / std::log(15 / (15 - dT));
                const double u = m.Duty * 1000 / (m.Surface * lmtd);
                EXPECT_GT(u, 20);
                EXPECT_LT(u, 60);
                EXPECT_NE(std::string("ABCDE").find(m.EnergyRating.substr(0, 1)), std::string::npos);
            }
            ExpectNoisesAgree(m.NoiseVertical, m.NoiseHorizontal, m.NoiseMean, m.SoundPower, m.OctaveNoise);
            EXPECT_GT(m.InputPowerTotal, 0);
            EXPECT_GT(m.LengthOppositeEnd, m.LengthSameEnd);
            EXPECT_GT(m.DryWeightOther, m.DryWeightAl);
            EXPECT_GT(m.Circuits, 0);
            EXPECT_GT(m.Sections, 0);
            EXPECT_GT(m.Charge, 0);
        }
    }
}

// Models whose motor key "MOTOR.DAT" lacks, whose status excludes them,
// that are built horizontal only, have no catalogue duty or only
// opposite-end connections: exactly the ones that are there for it. The
// total fan input power of the others is fans x the motor's input (W).
TEST(CondCatalogue, OnlyTheIntendedModelsFailTheirChecks) {
    TLookup motors;
    motors.SetDataFile(BuiltCond("MOTOR.DAT"));
    ASSERT_TRUE(motors.Valid());
    motors.SetColumnKey("3");
    std::set<std::string> noMotor, excluded, horizontalOnly, noDuty, oppositeOnly, ec;
    for (const TCondModel& m : AllModels()) {
        const std::string key = MotorKey(m.MotorCode, m.Poles, m.Speed, m.Volts, m.Phase, m.Frequency);
        try {
            motors.SetRowKey(key);
            EXPECT_NEAR(m.InputPowerTotal, m.FanRows * m.FansPerRow * motors.Value() / 1000, 0.002)
                << m.ModelName;
        } catch (const ELookupError&) {
            noMotor.insert(m.ModelName);
        }
        if (m.Status < 0) excluded.insert(m.ModelName);
        if (m.HeightVertical == 0 && m.RangeCode != "VBK") horizontalOnly.insert(m.ModelName);
        if (m.Duty == 0) noDuty.insert(m.ModelName);
        if (m.LengthSameEnd == 0) oppositeOnly.insert(m.ModelName);
        if (m.Frequency == 99 && m.RangeCode != "VBK") ec.insert(m.ModelName);
    }
    EXPECT_EQ(noMotor, (std::set<std::string>{"HCA-31-3A-H8Y"}));
    EXPECT_EQ(excluded, (std::set<std::string>{"HCA-41-4A-HCD", "VBK-62-4C-HS3", "LCO 303-3PH-X"}));
    EXPECT_EQ(horizontalOnly, (std::set<std::string>{"HCA-42-4A-H6D"}));
    EXPECT_EQ(noDuty, (std::set<std::string>{"LCO 402-3PH-N"}));
    EXPECT_EQ(oppositeOnly, (std::set<std::string>{"HCA-32-3A-H8D", "HCA-42-4A-H6D"}));
    EXPECT_EQ(ec, (std::set<std::string>{"HCA-21-3A-HE3"}));
}

// Each range file gives what the range check needs, with price indexes
// that address a price of the record (1 to 8); the tables it names load,
// with a row for every key the selection forms: each refrigerant in
// "Refrig.dat" (default superheat, column 7), each fin material in
// "FinMatl.dat", each DCA model, horizontal and vertical, in the
// centrifugal table.
TEST(CondCatalogue, RangeFilesNameWhatTheSelectionReads) {
    TLookup refrig, finMaterials;
    refrig.SetDataFile(BuiltData("Refrig.dat"));
    finMaterials.SetDataFile(BuiltCond("FinMatl.dat"));
    ASSERT_TRUE(refrig.Valid());
    ASSERT_TRUE(finMaterials.Valid());
    refrig.SetColumnKey("7");
    finMaterials.SetColumnKey("1");
    auto priceIndex = [](const std::string& text) {
        const int i = std::stoi(Split(text, ',').at(0));
        EXPECT_TRUE(i >= 1 && i <= 8) << text;
    };
    std::map<std::string, std::string> statuses;
    for (const std::string& range : kRanges) {
        SCOPED_TRACE(range);
        THashIniFile ini(BuiltCond(range + ".rng"), true);
        statuses[range] = ini.ReadString("Range", "Status", "Current");
        EXPECT_EQ(ini.ReadString("Duties", "Duty1", ""), "HR,kW,15,K,Dew");
        rtl::TStringList refrigerants, materials;
        ini.ReadSectionValues("Refrigerants", refrigerants);
        ASSERT_GT(refrigerants.Count(), 0);
        EXPECT_FALSE(ini.ReadString("Refrigerants", "R404A", "").empty());
        for (int i = 0; i < refrigerants.Count(); ++i) {
            const std::vector<std::string> items = Split(refrigerants.ValueFromIndex(i), ',');
            ASSERT_EQ(items.size(), 5u) << refrigerants[i];
            EXPECT_EQ(items[0], "1");
            if (items[2] != "0") priceIndex(items[2]);
            refrig.SetRowKey(refrigerants.Names(i));
            EXPECT_GT(refrig.Value(), 0) << refrigerants[i];
        }
        ini.ReadSectionValues("Materials", materials);
        ASSERT_GT(materials.Count(), 0);
        for (int i = 0; i < materials.Count(); ++i) {
            priceIndex(materials.ValueFromIndex(i));
            finMaterials.SetRowKey(materials.Names(i));
            EXPECT_GT(finMaterials.Value(), 0) << materials[i];
        }
        for (const char* extra : {"Subcooling Section", "Vertical Orientation"}) {
            const std::string value = ini.ReadString("Extras", extra, "");
            if (!value.empty()) priceIndex(value);
        }
        const std::string centrifugal = ini.ReadString("Centrifugal", "DataFile", "");
        if (centrifugal.empty()) continue;
        priceIndex(ini.ReadString("Centrifugal", "PriceIndex", ""));
        TLookup fans;
        fans.SetDataFile(BuiltCond(centrifugal));
        ASSERT_TRUE(fans.Valid());
        fans.SetColumnMethod(lmHigher);
        fans.SetColumnKey("1100");  // 100 Pa: every fan copes
        for (const TCondModel& m : BuiltModels(range)) {
            std::string vertical = m.ModelName;
            vertical[10] = 'V';  // the orientation field, position 11
            for (const std::string& name : {m.ModelName, vertical}) {
                fans.SetRowKey("630H " + name);
                EXPECT_GT(fans.Value(), 0) << name;
            }
        }
    }
    EXPECT_EQ(statuses, (std::map<std::string, std::string>{
                            {"DCA", "Current"}, {"HCA", "Current"}, {"LCO", "Discontinued"}, {"VBK", "Current"}}));
}

// Every connection size of every record splits into a key that
// "IMPMETCONN.DAT" lists in both unit systems, and every size reads as a
// diameter. By hand: 1 3/8" is metric tube 35 mm, 76.1 mm is 3 1/8".
TEST(CondCatalogue, ConnectionSizesTranslate) {
    TLookup conns;
    conns.SetDataFile(BuiltData("IMPMETCONN.DAT"));
    ASSERT_TRUE(conns.Valid());
    conns.SetColumnKey("M");
    conns.SetRowKey("1-3/8\"");
    EXPECT_EQ(conns.Text(), "mm 35");
    conns.SetColumnKey("I");
    conns.SetRowKey("mm 76,1");
    EXPECT_EQ(conns.Text(), "3 1/8\"");
    for (const TCondModel& m : AllModels())
        for (const std::string* size : {&m.InletConnection, &m.OutletConnection, &m.SubInletConnection,
                                        &m.SubOutletConnection}) {
            if (size->empty()) continue;
            SCOPED_TRACE(m.ModelName + " " + *size);
            std::string prefix, key;
            TCondSelect::SplitConnSize(*size, prefix, key);
            for (const char* system : {"I", "M"}) {
                conns.SetColumnKey(system);
                conns.SetRowKey(key);
                EXPECT_FALSE(conns.Text().empty());
            }
            EXPECT_NE(TCondSelect::GetConnDiameter(*size), "0");
        }
}

}  // namespace
}  // namespace zrv::test
