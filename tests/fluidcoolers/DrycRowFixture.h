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

#include "DrycFixture.h"
#include "FluidTables.h"

namespace zrv::drytest {

using drycsel::Lines;
using drycsel::TestDryC;

// The record of the row tests: the fixture record with the coil and
// figures above.
struct DrycSpec : drycsel::DrycSpec {
    DrycSpec() {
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

class DrycFixture : public drycsel::DrycFolderTest {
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
    static double Attr(const xml::XmlNode& row, const char* name) {
        return static_cast<double>(TProdSelect::StrToFloatDot(row.GetAttribute(name)));
    }

    std::string rangeText_;  // the range file WriteCatalogue writes
};

}  // namespace zrv::drytest
