// Small catalogues for the dry cooler tests, two of them on one private
// data folder per test: the sample unit settings and tiny calculator
// tables in "Data", and a product folder "DRYC" holding a range file, model
// records written byte by byte, a twelve-column "MOTOR.DAT" and
// "FinMatl.dat"; a selector that exposes its records; and the web utility
// registration every selector needs.
//
// The check catalogue (DrycFixture), for the checks, the selection loop
// and the circuit evaluation; all values exact or plainly derivable:
//   coil "A  1202M2-01200": fin type A, 12 tubes high, 2 rows (24 tubes),
//   2 mm fins, 1200 mm finned length;
//   fin type A: tube pitch 1.5 in, row pitch 1.25 in, outer 0.5625 in, wall
//   0.03125 in (inner diameter 0.5 in), HO factor 1, tube allowance 2 in;
//   "Water.flu": density 62.5 lb/ft3, viscosity 2.5 lb/(ft h), specific
//   heat 1, conductivity 0.375 at 40 to 120 F;
//   "A.ho": HO 10 at every face velocity.
//
// The row catalogue (DrycRowFixture), for the result rows, recalculation
// and duty adjustment: one range "TST" (one coil per unit, tubes-per-circuit
// circuiting).
//   coil "A  2403M2-01200": fin type A, 24 tubes high, 3 rows deep (72
//   tubes), 2 mm fins, finned length 1200 mm; fin type A as the work-routine
//   tests' (tube pitch 1.5 in, inner diameter 0.5 in, HO factor 1.25);
//   "Water.flu": density 62.5 lb/ft3 up to 60 F, specific heat 1;
//   "A.ho": HO 8 at every face velocity; circuit factor 0.5;
//   "CONNS.DAT": header diameters 0.5, 1, 1.5, 2 and 3 in; flange sizes 15,
//   25, 40, 50 and 80 mm; stub sizes 0.625, 1.125, 1.625, 2.125 and 3.125 in.
#pragma once


#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "fluidcoolers/TDryCSelect.h"
#include "tests/common/CatalogueFolder.h"
#include "tests/common/RecordBytes.h"
#include "FluidTables.h"

namespace zrv::drycsel {

// The dry cooler selector with its records and members in reach; its
// library data folder (sort stylesheet) is the test's own when DllData is
// set.
class TestDryC : public TDryCSelect {
public:
    using TDryCSelect::AddResult;
    using TDryCSelect::CapacityIteration;
    using TDryCSelect::ConnTable;
    using TDryCSelect::Converter;
    using TDryCSelect::DataModule;
    using TDryCSelect::Motor;
    using TDryCSelect::ProductINI;
    using TDryCSelect::Range;
    using TDryCSelect::RangeINI;
    using TDryCSelect::RangeList;
    using TDryCSelect::Required;
    using TDryCSelect::ResultRow;
    using TDryCSelect::ResultsValid;
    using TDryCSelect::Work;

    std::string DllData;  // folder of "SortResults.xsl", ending in '/'
    std::string GetDllDataPath() override {
        return DllData.empty() ? TDryCSelect::GetDllDataPath() : DllData;
    }
};

// One dry cooler record, field by field; Encode puts each field at its
// offset in a 289-byte record.
struct DrycSpec {
    std::string range = "TST";
    std::string name = "A-1";
    int poles = 6;
    std::string speed = "D";
    int volts = 400, phase = 3, frequency = 50;
    float duty = 40;
    int noiseV = 48, noiseH = 50, noiseMean = 47, soundPower = 80;
    float airVolume = 1;
    int fansPerRow = 2, fanRows = 1;
    std::string energyRating = "B";
    float inputPower = 0.8f;
    std::string motorCode = "MA";
    int lengthSame = 1000, lengthOpposite = 3000, widthH = 1100, widthV = 900;
    int heightH = 800, heightV = 1200;
    int weightAl = 120, weightOther = 150;
    std::string coilCode = "A  1202M2-01200";
    int sections = 1;
    float surface = 55.5f;
    float areaFactor = 1, hoFactor = 1;
    std::vector<int> circuits{2, 4, 6};
    std::array<float, 8> price{1000, 1100, 200, 300, 40, 50, 60, 70};
    int status = 0;
    std::array<float, 8> octave{60, 58, 55, 52, 50, 47, 44, 40};
    std::string category = "II";
    std::string fansetMaker = "E";

    std::string Encode() const {
        test::RecordBytes w(TDryCModel::RecordSize);
        test::WriteUnitHead(w, *this);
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
        w.Single(178, areaFactor);
        w.Single(182, hoFactor);
        for (size_t i = 0; i < circuits.size() && i < 30; ++i) w.U8(186 + i, circuits[i]);
        for (int i = 0; i < 8; ++i) w.Single(216 + 4 * i, price[i]);
        w.I16(248, status);
        for (int i = 0; i < 8; ++i) w.Single(250 + 4 * i, octave[i]);
        w.Text(282, category);
        w.Text(287, fansetMaker);
        return w.Bytes();
    }
    TDryCModel Model() const { return TDryCModel::Decode(Encode()); }
};

// A range file: keys by section.
using RangeText = std::map<std::string, std::map<std::string, std::string>>;

inline RangeText StandardRange() {
    return {
        {"Range", {{"Model File", "TST.mod"}, {"TpcOption", "T"}, {"MaxFluidVelocity", "100"},
                   {"Part Number Rules", "F1"}}},
        {"Fluids", {{"Water", "1,1,0"}}},
        {"Duties", {{"Duty1", ",kW,15,K"}}},
        {"Materials", {{"AL", "1,1,1"}, {"CU", "2,1,1.1"}}},
        {"Extras", {{"Vertical Orientation", "4"}}},
        {"tc_data", {{"fin_type", "model,1,1"}}},
    };
}

inline std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The range file's text: each section and its keys in order.
inline std::string RangeFile(const RangeText& range) {
    std::string text;
    for (const auto& [section, keys] : range) {
        text += "[" + section + "]\r\n";
        for (const auto& [key, value] : keys) text += key + "=" + value + "\r\n";
    }
    return text;
}

using Requirements = std::map<std::string, std::string>;

// A private data folder per test, "Data" with the sample unit settings
// and a product folder "DRYC", the catalogue written into it, a selector
// on it, and what a test reads back from it.
class DrycFolderTest : public test::CatalogueFolderTest {
protected:
    // Makes the folder "<Prefix><suite>_<test>_<process id>" afresh.
    void MakeFolder(const std::string& Prefix) {
        CatalogueFolderTest::MakeFolder(Prefix, "DRYC");
        std::filesystem::copy_file(ZRV_SOURCE_DIR "/data/Data/Converter.ini", root_ / "Data" / "Converter.ini");
    }
    // Writes RangeFileText as "DRYC/TST.rng" and the records (plus Tail) as
    // "DRYC/TST.mod".
    void WriteFiles(const std::string& RangeFileText, const std::vector<DrycSpec>& models,
                    const std::string& Tail) const {
        Write("Data/DRYC/TST.rng", RangeFileText);
        std::string bytes;
        for (const DrycSpec& m : models) bytes += m.Encode();
        Write("Data/DRYC/TST.mod", bytes + Tail);
    }
    // A dry cooler selector on the private data folder with the
    // requirements, logging at level 9 into a fresh "log.txt".
    std::unique_ptr<TestDryC> SelectorWith(const Requirements& requirements) {
        std::filesystem::remove(Path("log.txt"));
        auto s = std::make_unique<TestDryC>();
        s->SetParameter("ProductType", "DRYC");
        s->SetParameter("DataPath", DataPath());
        s->SetParameter("LogLevel", "9");
        s->Converter->SetDataPath(DataPath());
        s->GetLogfile().SetFilename(Path("log.txt"));
        s->GetLogfile().SetLogLevel(9);
        for (const auto& [key, value] : requirements) s->SetRequirement(key, value);
        return s;
    }
    // CheckRequirements, the range list, a fresh results document and the
    // search, as a request runs them; the results are then current.
    static void RunSelection(TestDryC& s) {
        s.CheckRequirements();
        s.PopulateRangeList();
        s.InitResults();
        ASSERT_TRUE(s.DoSelection());
        s.ResultsValid = true;
    }
    // The log written so far.
    std::string Log(TestDryC& s) {
        s.GetLogfile().Close();
        return Read("log.txt");
    }
    bool LogHas(TestDryC& s, const std::string& text) { return Log(s).find(text) != std::string::npos; }
    // The messages of the log lines that begin with Prefix, in order.
    std::vector<std::string> LogLines(TestDryC& s, const std::string& Prefix) {
        std::vector<std::string> found;
        std::istringstream in(Log(s));
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const size_t tab = line.find('\t');
            const std::string message = tab == std::string::npos ? line : line.substr(tab + 1);
            if (message.rfind(Prefix, 0) == 0) found.push_back(message);
        }
        return found;
    }
    static std::vector<xml::XmlNode> Rows(TestDryC& s) {
        return s.GetResultsDOM()->SelectNodes("//results/row");
    }
    static double Attr(const xml::XmlNode& row, const char* name) {
        return static_cast<double>(TProdSelect::StrToFloatDot(row.GetAttribute(name)));
    }
};

// The check catalogue.
class DrycFixture : public DrycFolderTest {
protected:
    void SetUp() override {
        MakeFolder("zrv_dryc_");
        Write("Data/fintype.dat", Lines({"FinType\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13",
                                         "A\t1.5\t1.25\t1\t0.5625\t0\t0.03125\t1\t0\t0\t0\t0.25\t1\t2"}));
        std::vector<std::string> water{"Conc/TempF\t40\t120"};
        for (const char* block : {"1", "2", "3", "4", "5"}) {
            const std::string value = std::string(block) == "1"   ? "32"
                                      : std::string(block) == "2" ? "62.5"
                                      : std::string(block) == "3" ? "2.5"
                                      : std::string(block) == "4" ? "1"
                                                                  : "0.375";
            for (const char* conc : {"000", "100"})
                water.push_back(std::string(block) + conc + "\t" + value + "\t" + value);
        }
        Write("Data/Water.flu", Lines(water));
        Write("Data/wetbulb.dat", Lines({"DryBulbF\tC\tH", "-100\t-100\t-100", "300\t300\t300"}));
        Write("Data/FomfH.dat", Lines({"Rows\t1\t100", "1\t0.5\t0.5", "10\t0.5\t0.5"}));
        Write("Data/A.ho", Lines({"Code\t0\t5000", "M202\t10\t10", "M203\t10\t10"}));
        Write("Data/CONNS.DAT", Lines({"BoreIn\tB\tF\tS", "10\t4\t100\t4", "100\t4\t100\t4"}));
        Write("Data/DRYC/FinMatl.dat", Lines({"Fin\t1", "AL\t1", "CU\t1"}));
        Write("Data/DRYC/MOTOR.DAT",
              Lines({"Motor\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12",
                     "MA 6D 230-1-60\t1000\t480\t690\t3.1\t9\t3.3\t9.5\t-20\t55\t630\t1050\t0",
                     "MA 6D 400-3-50\t900\t500\t700\t1.3\t4.1\t1.5\t4.5\t-30.5\t60.25\t630\t950\t10",
                     "MA 6D 400-3-99\t1100\t520\t600\t1.1\t0.5\t1.2\t0.6\t-25\t50\t630\t1200\t10"}));
        range_ = StandardRange();
    }
    // Writes range_ as "DRYC/TST.rng" and the records (plus Tail) as "DRYC/TST.mod".
    void WriteCatalogue(const std::vector<DrycSpec>& models, const std::string& Tail = "") const {
        WriteFiles(RangeFile(range_), models, Tail);
    }
    // A selector on the private data folder: water from 40 to 30 C at 1
    // l/s, air on 20 C.
    std::unique_ptr<TestDryC> NewSelector() {
        return SelectorWith({{"Fluid", "Water"}, {"FluidIn", "40"}, {"FluidOut", "30"}, {"FlowRate", "1"},
                         {"Ambient", "20"}});
    }

    RangeText range_;  // the range file WriteCatalogue writes
};

// The record of the row catalogue: the check record with the coil and
// figures above.
struct RowSpec : DrycSpec {
    RowSpec() {
        name = "TST-12HD";
        speed = "A";
        duty = 25;
        airVolume = 3;
        inputPower = 1.25f;
        lengthSame = 2000;
        lengthOpposite = 2200;
        widthH = 1000;
        heightV = 1100;
        coilCode = "A  2403M2-01200";
        circuits = {6, 12};
        price = {1000, 1100, 200, 300, 40, 0, 0, 0};
    }
};

// The row catalogue.
class DrycRowFixture : public DrycFolderTest {
protected:
    void SetUp() override {
        MakeFolder("zrv_drycrow_");
        std::filesystem::create_directories(root_ / "dll");
        std::filesystem::copy_file(ZRV_SOURCE_DIR "/data/DllData/SortResults.xsl",
                                   root_ / "dll" / "SortResults.xsl");
        Write("Data/fintype.dat", Lines(fctables::kFinTypeTable));
        Write("Data/Water.flu", Lines(fctables::kWaterTable));
        Write("Data/wetbulb.dat", Lines({"DryBulbF\tC\tH", "0\t0\t0", "200\t150\t150"}));
        Write("Data/A.ho", Lines({"Code\t100\t2000", "M203\t8\t8"}));
        Write("Data/FomfH.dat", Lines({"Rows\t0.01\t100", "1\t0.5\t0.5", "4\t0.5\t0.5", "8\t0.5\t0.5"}));
        Write("Data/CONNS.DAT", Lines({"BoreIn\tB\tF\tS", "0.5\t0.5\t15\t0.625", "1\t1\t25\t1.125",
                                       "1.5\t1.5\t40\t1.625", "2\t2\t50\t2.125",
                                       "3\t3\t80\t3.125"}));
        Write("Data/DRYC/FinMatl.dat", Lines({"Fin\t1", "AL\t1", "CU\t0.95"}));
        Write("Data/DRYC/MOTOR.DAT",
              Lines({"Motor\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12",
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
    // Writes rangeText_ as "DRYC/TST.rng" and the records as "DRYC/TST.mod".
    void WriteCatalogue(const std::vector<DrycSpec>& models) const { WriteFiles(rangeText_, models, ""); }
    // A selector on the private data folder, its sort stylesheet the test's
    // own: water 45 to 40 C, 25 C ambient, duty 20 kW.
    std::unique_ptr<TestDryC> NewSelector() {
        auto s = SelectorWith({{"Duty", "20"}, {"Fluid", "Water"}, {"FluidIn", "45"}, {"FluidOut", "40"},
                           {"Ambient", "25"}, {"TolsSelectionSpeed", "0.01"}});
        s->DllData = Path("dll/");
        return s;
    }

    std::string rangeText_;  // the range file WriteCatalogue writes (its keys in this order)
};

}  // namespace zrv::drycsel
