// Small catalogues for the condenser tests: a private data folder with its
// unit settings, refrigerant table, fin types and connection table, and a
// product folder "COND" holding a range file, model records written byte
// by byte, a twelve-column "MOTOR.DAT" and "FinMatl.dat"; and a selector
// that exposes its working records.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RefrigerantFixture.h"
#include "refrigerant/TCondSelect.h"
#include "tests/common/RecordBytes.h"

namespace zrv::test {

// The condenser selector with its records and members in reach; its
// library data folder (sort stylesheet) is the test's own.
class TestCond : public TCondSelect {
public:
    using TCondSelect::Converter;
    using TCondSelect::FinMatlTable;
    using TCondSelect::ImpMetConnTable;
    using TCondSelect::Motor;
    using TCondSelect::MotorTable;
    using TCondSelect::ProcessModelFile;
    using TCondSelect::ProductINI;
    using TCondSelect::Range;
    using TCondSelect::RangeINI;
    using TCondSelect::RangeList;
    using TCondSelect::Required;
    using TCondSelect::ResultRow;
    using TCondSelect::ResultsValid;
    using TCondSelect::Work;

    std::string DllData;  // folder of "SortResults.xsl", ending in '/'
    std::string GetDllDataPath() override { return DllData; }
};

// One condenser record, field by field with plausible defaults; Encode
// puts each field at its offset in a 299-byte record.
struct CondModelData {
    std::string range = "TST";
    std::string name = "TST-10";
    int poles = 6;
    std::string speed = "A";
    int volts = 400, phase = 3, frequency = 50;
    float duty = 42;
    int noiseV = 48, noiseH = 50, noiseMean = 47, soundPower = 80;
    float airVolume = 4;
    int fansPerRow = 2, fanRows = 1;
    std::string energyRating = "B";
    float inputPower = 1.4f;
    std::string motorCode = "MA";
    int builtInSub = 0, subOpposite = 0;
    int lengthSame = 2000, lengthOpposite = 2200, widthH = 1000, widthV = 900;
    int heightH = 800, heightV = 1100;
    int weightAl = 120, weightOther = 150;
    std::string coilCode = "A  0402M2-02000";  // 4 tubes high, 2 mm, 2000 mm finned
    int circuits = 12, sections = 4;
    float surface = 55.5f;
    std::string inlet = "28 mm", outlet = "22 mm", subInlet, subOutlet;
    float internalVolume = 6.5f, charge = 3;
    std::array<float, 8> price{1000, 1100, 200, 300, 40, 0, 0, 0};
    int status = 0;
    std::array<float, 8> octave{60, 58, 55, 52, 50, 47, 44, 40};
    std::string category = "II";
    std::string fansetMaker = "E";

    std::string Encode() const {
        test::RecordBytes w(TCondModel::RecordSize);
        test::WriteUnitHead(w, *this);
        w.U8(77, builtInSub);
        w.U8(78, subOpposite);
        w.I16(79, lengthSame);
        w.I16(81, lengthOpposite);
        w.I16(83, widthH);
        w.I16(85, widthV);
        w.I16(87, heightH);
        w.I16(89, heightV);
        w.I16(91, weightAl);
        w.I16(93, weightOther);
        w.Text(101, coilCode);
        w.I16(122, circuits);
        w.I16(124, sections);
        w.Single(130, surface);
        w.Text(134, inlet);
        w.Text(155, outlet);
        w.Text(176, subInlet);
        w.Text(197, subOutlet);
        w.Single(218, internalVolume);
        w.Single(222, charge);
        for (int i = 0; i < 8; ++i) w.Single(226 + 4 * i, price[i]);
        w.I16(258, status);
        for (int i = 0; i < 8; ++i) w.Single(260 + 4 * i, octave[i]);
        w.Text(292, category);
        w.Text(297, fansetMaker);
        return w.Bytes();
    }
};

// The standard range file "TST.rng".
inline RangeText StandardCondRange() {
    return {
        {"Range", {{"Part Number Rules", "F1"}, {"Model File", "TST.mod"}}},
        {"Refrigerants", {{"R404A", "1,1"}, {"R407C", "1,1"}, {"R134a", "1,0.9,5"}}},
        {"Duties", {{"Duty1", ",kW,15,K,Dew"}}},
        {"Materials", {{"AL", "1"}, {"CU", "2"}}},
        {"Extras", {{"Subcooling Section", "3"}, {"Vertical Orientation", "4"}}},
        {"tc_data",
         {{"unit", "model,1,3"}, {"fin_type", "model,5,2"}, {"orientation", "model,7,1"},
          {"motor_wiring", "model,8,1"}}},
    };
}

// A private data folder per test and a selector working in it.
class CondFixture : public RefrigerantFixture<TestCond, CondModelData> {
protected:
    void SetUp() override {
        MakeProductFolder("zrv_cond_", "COND");
        std::filesystem::create_directories(root_ / "dll");
        std::filesystem::copy_file(ZRV_SOURCE_DIR "/data/DllData/SortResults.xsl",
                                   root_ / "dll" / "SortResults.xsl");
        Write("Data/Converter.ini", "[Compatibility]\r\nIgnoreDegreeSign=1\r\n");
        // Glide c1 (constant): R404A none, R407C 6 K. Columns 6 charge
        // factor, 7 default superheat, 8 fluid group, 9 maximum pressure.
        Write("Data/Refrig.dat", Table({"Refrigerant\t1\t2\t3\t4\t5\t6\t7\t8\t9",
                                        "R134a\t0\t0\t0\t0\t0\t1.1\t20\t2\t25",
                                        "R404A\t0\t0\t0\t0\t0\t1\t25\t2\t28",
                                        "R407C\t6\t0\t0\t0\t0\t1.2\t30\t2\t30"}));
        Write("Data/FinType.dat", Table({"Fin\t1\t2", "A\t1.25\t1.0825"}));
        Write("Data/IMPMETCONN.DAT", Table({"Size\tI\tM", "1-3/8\"\t1-3/8\"\tmm 35",
                                            "22 mm\t7/8\"\tmm 22", "28 mm\t1-1/8\"\tmm 28"}));
        Write("Data/COND/FinMatl.dat", Table({"Fin\t1", "AL\t1", "CU\t0.95"}));
        Write("Data/COND/MOTOR.DAT",
              Table({"Motor\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12",
                     "MA 6A 230-1-60\t1000\t480\t690\t3.1\t9\t3.3\t9.5\t-20\t55\t630\t1050\t0",
                     "MA 6A 400-3-50\t900\t500\t700\t1.3\t4.1\t1.5\t4.5\t-30.7\t60.9\t630\t950\t10",
                     "MA 6A 400-3-99\t1100\t520\t600\t1.1\t0.5\t1.2\t0.6\t-25\t50\t630\t1200\t10",
                     "MHOT 6A 400-3-50\t900\t500\t700\t1.3\t4.1\t1.5\t4.5\t-30\t35\t630\t950\t10",
                     "MVERYLONGMOTORCODE 6\t800\t400\t600\t1\t3\t1.2\t3.2\t-30\t60\t630\t900\t10"}));
        range_ = StandardCondRange();
    }
    // A product INI file "COND.ini" with the given text, loaded into s.
    void SetProductIni(TestCond& s, const std::string& text) {
        Write("Data/COND/COND.ini", text);
        s.ProductINI = std::make_unique<THashIniFile>(Path("Data/COND/COND.ini"), true);
    }

    // A selector on the private data folder: R404A (no glide) at 25 °C
    // ambient, TD 15 K dew point, duty 40 kW; log level 9 into a fresh
    // "log.txt".
    std::unique_ptr<TestCond> NewSelector() override {
        std::filesystem::remove(Path("log.txt"));
        auto s = std::make_unique<TestCond>();
        s->DllData = Path("dll/");
        UseFolder(*s);
        s->SetRequirement("Duty", "40");
        return s;
    }
    // A request marks the results current once the selection has run.
    void AfterSelection(TestCond& s) override { s.ResultsValid = true; }
};

}  // namespace zrv::test
