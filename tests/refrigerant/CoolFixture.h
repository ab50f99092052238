// Small catalogues for the air cooler tests: a private data folder with its
// unit settings, refrigerant table and a product folder "COOL" holding a
// range file, model records written byte by byte, "MOTOR.DAT",
// "FinMatl.dat" and correction tables; and a selector that exposes its
// working records.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RefrigerantFixture.h"
#include "refrigerant/TCoolSelect.h"
#include "tests/common/RecordBytes.h"

namespace zrv::test {

// The air cooler selector with its records and members in reach.
class TestCool : public TCoolSelect {
public:
    using TCoolSelect::Converter;
    using TCoolSelect::Motor;
    using TCoolSelect::MotorTable;
    using TCoolSelect::Range;
    using TCoolSelect::RangeINI;
    using TCoolSelect::RangeList;
    using TCoolSelect::Required;
    using TCoolSelect::ResultRow;
    using TCoolSelect::Work;
};

// One model record, field by field with plausible defaults; Encode puts
// each field at its offset in a 327-byte record.
struct ModelSpec {
    std::string range = "TST";
    std::string name = "TST-10";
    int poles = 6;
    std::string speed = "A";
    int volts = 400;
    int phases = 3;
    int frequency = 50;
    std::array<float, 6> duty{11, 0, 0, 0, 0, 0};
    int noise = 45;
    float airVolume = 1.0f;
    float airThrow = 12;
    std::string fanType = "P";
    int fansPerRow = 1;
    int fanRows = 1;
    int fanDiameter = 450;
    std::string motorCode = "MA";
    int length = 1200, width = 500, height = 450;
    int dryWeightAl = 40, dryWeightOther = 52;
    std::string finMaterial = "AL";
    std::string tubeMaterial = "CU";
    std::string coilCode = "A  0804M4-01200";  // characters 8 and 9: M4, 4 mm
    int circuits = 4, sections = 1;
    float faceArea = 0.5f;
    float faceVelocity = 2.0f;
    float surface = 30;
    std::string inlet = "12 mm", outlet = "22 mm";
    float charge = 2.0f;
    float defCoil1 = 1000, defTray1 = 400, defCoil2 = 1200, defTray2 = 500, defFans = 60;
    int standardCircuits = 0;
    std::string standardConnection;
    int pressure = 0;
    std::string category = "I";
    std::array<float, 14> price{1000, 1100, 1200, 1300, 1400, 500, 600, 700, 800, 0, 0, 0, 0, 0};
    int status = 0;

    std::string Encode() const {
        test::RecordBytes w(TCoolModel::RecordSize);
        w.Text(0, range);
        w.Text(5, name);
        w.U8(26, poles);
        w.Text(27, speed);
        w.I16(29, volts);
        w.U8(31, phases);
        w.U8(32, frequency);
        for (int i = 0; i < 6; ++i) w.Single(33 + 4 * i, duty[i]);
        w.U8(57, noise);
        w.Single(58, airVolume);
        w.Single(62, airThrow);
        w.Text(66, fanType);
        w.U8(68, fansPerRow);
        w.U8(69, fanRows);
        w.I16(70, fanDiameter);
        w.Text(72, motorCode);
        w.I16(93, length);
        w.I16(95, width);
        w.I16(97, height);
        w.I16(101, dryWeightAl);
        w.I16(103, dryWeightOther);
        w.Text(105, finMaterial);
        w.Text(108, tubeMaterial);
        w.Text(111, coilCode);
        w.I16(132, circuits);
        w.I16(134, sections);
        w.Single(136, faceArea);
        w.Single(140, faceVelocity);
        w.Single(144, surface);
        w.Text(148, inlet);
        w.Text(169, outlet);
        w.Single(194, charge);
        w.Single(198, defCoil1);
        w.Single(202, defTray1);
        w.Single(206, defCoil2);
        w.Single(210, defTray2);
        w.Single(214, defFans);
        w.I16(218, standardCircuits);
        w.Text(220, standardConnection);
        w.I16(262, pressure);
        w.Text(264, category);
        for (int i = 0; i < 14; ++i) w.Single(269 + 4 * i, price[i]);
        w.I16(325, status);
        return w.Bytes();
    }
};

// The standard range file "TST.rng". Tests change single entries before
// writing.
inline RangeText StandardRange() {
    return {
        {"Range", {{"Status", "Current"}, {"Part Number Rules", "D1,F1"}, {"Model File", "TST.mod"}}},
        {"Refrigerants",
         {{"R22 DT1", "1,1,CORR.dat,0"}, {"R404A DT1", "1,1,CORR.dat,1"},
          {"R134a DT1", "1,1,CORR.dat,0"}, {"R407X DT1", "1,1,CORR.dat,0"}}},
        {"Defrost", {{"0", "1,"}, {"1", "2,E"}, {"2", "3,G"}, {"3", "4,X"}, {"7", "5,T"}}},
        {"Materials", {{"CU/AL", "0,0,2,12"}, {"CU/CU", "6,0,2,12"}, {"GA/GA", "7,0,2,12"}}},
        {"Orientation", {{"0", "0,0"}, {"1", "8,0"}}},
        {"Duties", {{"Duty1", "DT1,kW,K,C,x"}}},
        {"Circulation", {{"0", "1"}}},
        {"Low Temp", {{"Min Fin Spacing", "4"}}},
        {"tc_data", {{"fin_type", "model,3,2"}}},
    };
}

// A private data folder per test and a selector working in it.
class CoolFixture : public RefrigerantFixture<TestCool, ModelSpec> {
protected:
    void SetUp() override {
        MakeProductFolder("zrv_cool_", "COOL");
        Write("Data/Converter.ini", "[Compatibility]\r\nIgnoreDegreeSign=1\r\n");
        // Glide c1 + c2 t + ...: R404A 4 K, R407X 1.25 K at every temperature.
        Write("Data/Refrig.dat", Table({"Refrigerant\t1\t2\t3\t4\t5\t6",
                                        "R134a\t0\t0\t0\t0\t101\t1.2",
                                        "R22\t0\t0\t0\t0\t96\t1.1",
                                        "R404A\t4\t0\t0\t0\t72\t1",
                                        "R407X\t1.25\t0\t0\t0\t80\t0.5"}));
        // Correction factor proportional to the TD: TD / 8 at every
        // evaporating temperature, so interpolation gives TD / 8 exactly.
        std::vector<std::string> corr{"TD\t-40\t-20\t-10\t-5\t0\t10"};
        for (int td : {2, 4, 6, 8, 10, 12, 16, 20}) {
            std::string line = std::to_string(td);
            for (int i = 0; i < 6; ++i) line += "\t" + FactorText(td / 8.0);
            corr.push_back(line);
        }
        Write("Data/COOL/CORR.dat", Table(corr));
        std::vector<std::string> flat{"TD\t-40\t10"};
        for (int td : {2, 20}) flat.push_back(std::to_string(td) + "\t1\t1");
        Write("Data/COOL/FLAT.dat", Table(flat));
        Write("Data/COOL/FinMatl.dat", Table({"Fin\t1", "AL\t1", "CU\t0.9"}));
        Write("Data/COOL/MOTOR.DAT",
              Table({"Motor\t1\t2\t3\t4\t5\t6\t7",
                     "ABCDEFGHIJKLMNOPQRST\t700\t80\t120\t0.4\t1.1\t-40\t50",
                     "MA 4A 230-1-50\t1350\t120\t180\t1.1\t3\t-30\t40",
                     "MA 6A 400-3-0\t900\t100\t150\t0.5\t1.2\t-40\t50",
                     "MA 6A 400-3-50\t900\t100\t150\t0.5\t1.2\t-40\t50",
                     "MEC 6A 400-3-99\t1000\t90\t110\t0.4\t0.6\t-25\t60",
                     "MHOT 6A 400-3-50\t900\t100\t150\t0.5\t1.2\t-40\t-5"}));
        range_ = StandardRange();
    }
    static std::string FactorText(double f) {
        std::ostringstream s;
        s << f;
        return s.str();
    }

    // A selector on the private data folder with the usual requirements of
    // an R22 air cooler at -8 °C, TD 8 K (no glide); log level 9 into "log.txt".
    std::unique_ptr<TestCool> NewSelector() override {
        auto s = std::make_unique<TestCool>();
        UseFolder(*s);
        for (const auto& [name, value] : std::map<std::string, std::string>{
                 {"Duty", "0"}, {"TD", "8"}, {"EvapTemp", "-8"}, {"Refrigerant", "R22"},
                 {"FinMatl", "AL"}, {"Circulation", "0"}})
            s->SetRequirement(name, value);
        return s;
    }
};

}  // namespace zrv::test
