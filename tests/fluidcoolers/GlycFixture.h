// Small catalogues for the glycol cooler tests: a private data folder with
// unit settings and a water table of round numbers, a product folder
// "COOL" with a range file "TST.rng", model records (the air coolers'
// record writer), "MOTOR.DAT" and "FinMatl.dat"; and a selector that
// exposes its records. The selector creates its web utility objects by
// class identifier, so the program registers the build's web utility
// library into a private registry first.
//
// Water: density 62.5 lb/ft3, specific heat 1 Btu/(lb F) at every
// temperature from 0 to 200 F.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "FluidTables.h"
#include "fluidcoolers/TGlyCSelect.h"
#include "tests/common/CatalogueFolder.h"
#include "tests/refrigerant/CoolFixture.h"

namespace zrv::glyctest {

using test::ModelSpec;
using test::RangeText;
using test::Table;

// The glycol cooler selector with its records in reach.
class TestGlyc : public TGlyCSelect {
public:
    using TGlyCSelect::CheckAxialFans;
    using TGlyCSelect::Converter;
    using TGlyCSelect::Motor;
    using TGlyCSelect::Range;
    using TGlyCSelect::RangeINI;
    using TGlyCSelect::RangeList;
    using TGlyCSelect::Required;
    using TGlyCSelect::ResultRow;
    using TGlyCSelect::Work;
};

// A range that serves glycol: duties in kW at 8 K, defrost 0 and 1,
// materials CU/AL and GA/GA (fin spacing 2 to 12 mm), orientations 0 and 1.
inline RangeText GlycolRange() {
    return {
        {"Range", {{"Status", "Current"}, {"Model File", "TST.mod"}}},
        {"Glycol", {{"Part Number Rules", "D1,F1,G1"}}},
        {"Duties", {{"Duty1", "x,kW,K"}}},
        {"Defrost", {{"0", "1,None"}, {"1", "2,E"}}},
        {"Materials", {{"CU/AL", "0,0,2,12"}, {"GA/GA", "7,0,2,12"}}},
        {"Orientation", {{"0", "0,0"}, {"1", "8,0"}}},
    };
}

class GlycFixture : public test::CatalogueFolderTest {
protected:
    void SetUp() override {
        MakeFolder("zrv_glyc_", "COOL");
        Write("Data/Converter.ini",
              "[Compatibility]\r\nIgnoreDegreeSign=1\r\n[Aliases]\r\nFtd=Ftd\r\n\xB0" "Ftd=Ftd\r\nBtu/hr=Btu/hr\r\n"
              "[Conversions]\r\n"
              "kpa|fthd=X/2.98907\r\nfthd|kpa=X*2.98907\r\n");
        std::vector<std::string> water{"Conc/TempF\t0\t200"};
        for (int block = 1000; block <= 5000; block += 1000)
            for (int conc : {0, 100}) {
                const char* v = block == 2000 ? "62.5" : block == 4000 ? "1" : "0.5";
                water.push_back(std::to_string(block + conc) + "\t" + v + "\t" + v);
            }
        Write("Data/Water.flu", Table(water));
        Write("Data/COOL/FinMatl.dat", Table({"Fin\t1\t2", "AL\t1\t1.25", "CU\t1.04\t1.5"}));
        Write("Data/COOL/MOTOR.DAT", Table({"Motor\t1\t2\t3\t4\t5\t6\t7",
                                            "MA 6A 230-3-60\t1080\t110\t160\t0.75\t2.5\t-30\t45",
                                            "MA 6A 400-3-50\t900\t100\t150\t0.5\t1.2\t-40\t50"}));
        range_ = GlycolRange();
    }
    // Replaces the private data folder by a copy of the sample catalogue
    // that the build lays out (its tables, and "COOL" with GLY).
    void CopySampleData() const {
        std::filesystem::remove_all(root_ / "Data");
        std::filesystem::copy(std::string(ZRV_BINARY_DIR) + "/lib/Data", root_ / "Data",
                              std::filesystem::copy_options::recursive);
    }
    // The calculators' tables that the standard record's coil needs, in the
    // data folder. Coil "A  0804M4-01200": fin type A, 8 tubes high, 4 rows
    // (32 tubes), 4 mm fins, 1200 mm finned length. Fin type A (the shared
    // fin table): tube pitch 1.5 in, row pitch 1.25 in, row multiple 1,
    // outer diameter 0.5625 in unexpanded, wall 0.03125 in (inner 0.5 in),
    // groove factor 1, no heaters, bend allowance 0.25 ft, HO factor 1.25,
    // tube allowance 2 in. Air-side coefficient 5 at every face velocity
    // ("A.ho" row "M404"); circuit factor 0.5 everywhere ("FomfH.dat");
    // wet bulb 0.75 x dry bulb ("wetbulb.dat"); connection table
    // "CONNS.DAT" by header diameter 0.5, 1, 1.5 in: BSP 0.5, 1, 1.5 in,
    // flange 15, 25, 40 mm, stub 0.625, 1.125, 1.625 in.
    void WriteCoilTables() const {
        Write("Data/fintype.dat", Table(fctables::kFinTypeTable));
        Write("Data/A.ho", Table({"Code\t0\t5000", "M404\t5\t5"}));
        Write("Data/FomfH.dat", Table({"Rows\t0.01\t100", "1\t0.5\t0.5", "8\t0.5\t0.5"}));
        Write("Data/wetbulb.dat", Table({"DryBulbF\tC\tH", "0\t0\t0", "200\t150\t150"}));
        Write("Data/CONNS.DAT", Table({"BoreIn\tB\tF\tS", "0.5\t0.5\t15\t0.625", "1\t1\t25\t1.125",
                                       "1.5\t1.5\t40\t1.625"}));
    }
    void WriteRange() const { Write("Data/COOL/TST.rng", test::RangeFileText(range_)); }
    void WriteModels(const std::vector<ModelSpec>& models) const {
        std::string bytes;
        for (const ModelSpec& m : models) bytes += m.Encode();
        Write("Data/COOL/TST.mod", bytes);
    }

    // A selector on the private folder, log level 9 into "log.txt", with
    // water from 41 to 50 F (5 to 10 C) and 10 kW unless a test says else.
    std::unique_ptr<TestGlyc> NewSelector(const std::vector<std::pair<std::string, std::string>>& reqs = {}) {
        std::filesystem::remove(root_ / "log.txt");  // each selector starts its own log
        auto s = std::make_unique<TestGlyc>();
        s->SetParameter("ProductType", "glyc");
        s->SetParameter("DataPath", DataPath());
        s->Converter->SetDataPath(DataPath());
        s->GetLogfile().SetFilename(Path("log.txt"));
        s->GetLogfile().SetLogLevel(9);
        for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
                 {"Duty", "10"}, {"Ambient", "20"}, {"FluidIn", "5"}, {"FluidOut", "10"}, {"Fluid", "Water"}})
            s->SetRequirement(name, value);
        for (const auto& [name, value] : reqs) s->SetRequirement(name, value);
        return s;
    }
    std::string Log(TestGlyc& s) {
        s.GetLogfile().Close();
        return Read("log.txt");
    }
    static bool Has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }

    RangeText range_;  // the range file WriteRange writes
};

}  // namespace zrv::glyctest
