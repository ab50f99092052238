// A small dry cooler catalogue for the row, recalculation and duty
// adjustment tests: a private data folder with the calculators' tables and
// a product folder "DRYC" holding one range "TST" (one coil per unit,
// tubes-per-circuit circuiting), model records written byte by byte, a
// twelve-column "MOTOR.DAT" and "FinMatl.dat"; and a selector that exposes
// its records.
//
// Coil "A  2403M2-01200": fin type A, 24 tubes high, 3 rows deep (72
// tubes), 2 mm fins, finned length 1200 mm. Fin type A: tube pitch 1.5 in,
// inner diameter 0.5 in. Fluid "Water": density 62.5 lb/ft3 up to 60 F,
// specific heat 1. Air-side coefficient 8 at every face velocity; circuit
// factor 0.5. Connection table "CONNS.DAT": header diameters 0.5, 1, 1.5,
// 2 and 3 in; flange sizes 15, 25, 40, 50 and 80 mm; stub sizes 0.625,
// 1.125, 1.625, 2.125 and 3.125 in.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "fluidcoolers/TDryCSelect.h"
#include "tests/common/RecordBytes.h"

namespace zrv::drytest {

class TestDryC : public TDryCSelect {
public:
    using TDryCSelect::AddResult;
    using TDryCSelect::CapacityIteration;
    using TDryCSelect::ConnTable;
    using TDryCSelect::Converter;
    using TDryCSelect::DataModule;
    using TDryCSelect::Motor;
    using TDryCSelect::Range;
    using TDryCSelect::RangeINI;
    using TDryCSelect::Required;
    using TDryCSelect::ResultRow;
    using TDryCSelect::ResultsValid;
    using TDryCSelect::Work;

    std::string DllData;  // folder of "SortResults.xsl", ending in '/'
    std::string GetDllDataPath() override { return DllData; }
};

// One dry cooler record with plausible defaults; Encode puts each field at
// its offset in a 289-byte record.
struct DrycSpec {
    std::string range = "TST";
    std::string name = "TST-12HD";
    int poles = 6;
    std::string speed = "A";
    int volts = 400, phase = 3, frequency = 50;
    float duty = 25;  // kW at the catalogue TD
    int noiseV = 48, noiseH = 50, noiseMean = 47, soundPower = 80;
    float airVolume = 3;
    int fansPerRow = 2, fanRows = 1;
    std::string energyRating = "B";
    float inputPower = 1.25f;
    std::string motorCode = "MA";
    int lengthSame = 2000, lengthOpposite = 2200, widthH = 1000, widthV = 900;
    int heightH = 800, heightV = 1100, weightAl = 120, weightOther = 150;
    std::string coilCode = "A  2403M2-01200";
    int sections = 1;
    float surface = 55.5f, unitAreaFactor = 1, hoUnitFactor = 1;
    std::vector<int> circuitCounts{6, 12};
    std::array<float, 8> price{1000, 1100, 200, 300, 40, 0, 0, 0};
    int status = 0;
    std::array<float, 8> octave{60, 58, 55, 52, 50, 47, 44, 40};
    std::string category = "II";
    std::string fansetMaker = "E";

    std::string Encode() const {
        test::RecordBytes w(TDryCModel::RecordSize);
        w.Text(0, range);
        w.Text(5, name);
        w.U8(26, poles);
        w.Text(27, speed);
        w.I16(29, volts);
        w.U8(31, phase);
        w.U8(32, frequency);
        w.Single(33, duty);
        w.U8(37, noiseV);
        w.U8(38, noiseH);
        w.U8(39, noiseMean);
        w.U8(40, soundPower);
        w.Single(41, airVolume);
        w.U8(45, fansPerRow);
        w.U8(46, fanRows);
        w.Text(47, energyRating);
        w.Single(52, inputPower);
        w.Text(56, motorCode);
        w.I16(77, lengthSame);
        w.I16(79, lengthOpposite);
        w.I16(81, widthH);
        w.I16(83, widthV);
        w.I16(85, heightH);
        w.I16(87, heightV);
        w.I16(89, weightAl);
        w.I16(91, weightOther);
        w.Text(99, coilCode);
        w.I16(122, sections);
        w.Single(128, surface);
        w.Single(178, unitAreaFactor);
        w.Single(182, hoUnitFactor);
        for (size_t i = 0; i < circuitCounts.size() && i < 30; ++i) w.U8(186 + i, circuitCounts[i]);
        for (int i = 0; i < 8; ++i) w.Single(216 + 4 * i, price[i]);
        w.I16(248, status);
        for (int i = 0; i < 8; ++i) w.Single(250 + 4 * i, octave[i]);
        w.Text(282, category);
        w.Text(287, fansetMaker);
        return w.Bytes();
    }
    TDryCModel Model() const { return TDryCModel::Decode(Encode()); }
};

inline std::string DrycTable(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

class DrycFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("zrv_drycrow_") + info->test_suite_name() + "_" +
                           info->name() + "_" + std::to_string(::getpid());
        for (char& c : name)
            if (c == '/') c = '_';
        root_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Data" / "DRYC");
        std::filesystem::create_directories(root_ / "dll");
        std::filesystem::copy_file(ZRV_SOURCE_DIR "/data/DllData/SortResults.xsl",
                                   root_ / "dll" / "SortResults.xsl");
        std::filesystem::copy_file(ZRV_SOURCE_DIR "/data/Data/Converter.ini",
                                   root_ / "Data" / "Converter.ini");
        Write("Data/fintype.dat",
              DrycTable({"FinType\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13",
                         "A\t1.5\t1.25\t1\t0.5625\t0\t0.03125\t1\t0\t0\t0\t0.25\t1.25\t2"}));
        Write("Data/Water.flu", DrycTable({"Conc/TempF\t40\t60\t80\t100\t120",
                                           "1000\t32\t32\t32\t32\t32",
                                           "1100\t32\t32\t32\t32\t32",
                                           "2000\t62.5\t62.5\t62.25\t62.0\t61.75",
                                           "2100\t62.5\t62.5\t62.25\t62.0\t61.75",
                                           "3000\t2.5\t2.5\t2.5\t2.5\t2.5",
                                           "3100\t2.5\t2.5\t2.5\t2.5\t2.5",
                                           "4000\t1\t1\t1\t1\t1",
                                           "4100\t1\t1\t1\t1\t1",
                                           "5000\t0.375\t0.375\t0.375\t0.375\t0.375",
                                           "5100\t0.375\t0.375\t0.375\t0.375\t0.375"}));
        Write("Data/wetbulb.dat", DrycTable({"DryBulbF\tC\tH", "0\t0\t0", "200\t150\t150"}));
        Write("Data/A.ho", DrycTable({"Code\t100\t2000", "M203\t8\t8"}));
        Write("Data/FomfH.dat", DrycTable({"Rows\t0.01\t100", "1\t0.5\t0.5", "4\t0.5\t0.5", "8\t0.5\t0.5"}));
        Write("Data/CONNS.DAT", DrycTable({"BoreIn\tB\tF\tS", "0.5\t0.5\t15\t0.625", "1\t1\t25\t1.125",
                                           "1.5\t1.5\t40\t1.625", "2\t2\t50\t2.125",
                                           "3\t3\t80\t3.125"}));
        Write("Data/DRYC/FinMatl.dat", DrycTable({"Fin\t1", "AL\t1", "CU\t0.95"}));
        Write("Data/DRYC/MOTOR.DAT",
              DrycTable({"Motor\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12",
                         "MA 6A 230-3-50\t900\t500\t700\t2.3\t7.1\t2.5\t7.5\t-20\t60\t630\t950\t10",
                         "MA 6A 400-3-50\t900\t500\t700\t1.3\t4.1\t1.5\t4.5\t-20\t60\t630\t950\t10",
                         "MA 6A 400-3-99\t1100\t520\t600\t1.1\t0.5\t1.2\t0.6\t-20\t60\t630\t1200\t10"}));
        rangeText_ =
            "[Range]\r\nModel File=TST.mod\r\nCoils Per Unit=1\r\nTpcOption=T\r\n"
            "Part Number Rules=F1\r\n"
            "[Fluids]\r\nWater=1,1,0\r\n"
            "[Duties]\r\nDuty1=,kW,15,K\r\n"
            "[Materials]\r\nAL=1,1,1\r\nCU=2,1,1\r\n"
            "[Extras]\r\nVertical Orientation=3\r\n"
            "[tc_data]\r\nunit=model,1,3\r\nfin_type=A\r\norientation=model,8,1\r\n"
            "motor_wiring=model,7,1\r\n";
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    std::string Path(const std::string& name) const { return (root_ / name).string(); }
    std::string DataPath() const { return Path("Data/"); }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(root_ / name, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(root_ / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Writes rangeText_ as "DRYC/TST.rng" and the records as "DRYC/TST.mod".
    void WriteCatalogue(const std::vector<DrycSpec>& models) const {
        Write("Data/DRYC/TST.rng", rangeText_);
        std::string bytes;
        for (const DrycSpec& m : models) bytes += m.Encode();
        Write("Data/DRYC/TST.mod", bytes);
    }

    // A selector on the private data folder: water 45 to 40 C, 25 C
    // ambient, duty 20 kW; log level 9 into a fresh "log.txt".
    std::unique_ptr<TestDryC> NewSelector() {
        std::filesystem::remove(Path("log.txt"));
        auto s = std::make_unique<TestDryC>();
        s->DllData = Path("dll/");
        s->SetParameter("ProductType", "DRYC");
        s->SetParameter("DataPath", DataPath());
        s->SetParameter("LogLevel", "9");
        s->Converter->SetDataPath(DataPath());
        s->GetLogfile().SetFilename(Path("log.txt"));
        s->GetLogfile().SetLogLevel(9);
        s->SetRequirement("Duty", "20");
        s->SetRequirement("Fluid", "Water");
        s->SetRequirement("FluidIn", "45");
        s->SetRequirement("FluidOut", "40");
        s->SetRequirement("Ambient", "25");
        s->SetRequirement("TolsSelectionSpeed", "0.01");
        return s;
    }
    // CheckRequirements, the range list, a fresh results document and the
    // selection, as a request runs them.
    void RunSelection(TestDryC& s) {
        s.CheckRequirements();
        s.PopulateRangeList();
        s.InitResults();
        ASSERT_TRUE(s.DoSelection());
        s.ResultsValid = true;
    }
    std::string Log(TestDryC& s) {
        s.GetLogfile().Close();
        return Read("log.txt");
    }
    static std::vector<xml::XmlNode> Rows(TestDryC& s) {
        return s.GetResultsDOM()->SelectNodes("//results/row");
    }
    static double Attr(const xml::XmlNode& row, const char* name) {
        return static_cast<double>(TProdSelect::StrToFloatDot(row.GetAttribute(name)));
    }

    std::filesystem::path root_;  // the test's private folder
    std::string rangeText_;       // the range file WriteCatalogue writes
};

}  // namespace zrv::drytest
