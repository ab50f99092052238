// Air cooler selections on the sample catalogue through the command-line
// host: hand-calculated rows, the defaults of a range, requirement sets that
// exercise different rejections, and a log that accounts for every model.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "EndToEndSupport.h"
#include "platform/xml/XmlDocument.h"

namespace zrv::test {
namespace {

class CoolSelection : public EndToEndTest {
protected:
    // A selection of the air coolers with these requirements ("-r" each);
    // returns the rows by model name and checks every row: numeric fields
    // of the schema hold finite numbers, no row carries an error message.
    std::map<std::string, Attributes> Select(const std::vector<std::string>& requirements,
                                             const std::vector<std::string>& parameters = {}) {
        std::map<std::string, Attributes> rows;
        for (Attributes& a : SelectRows("cool,COOL", requirements, parameters)) {
            EXPECT_EQ(a.count("errormessage"), 0u) << a["model"] << ": " << a["errormessage"];
            rows[a["model"]] = a;
        }
        return rows;
    }
    // The log of the selections so far (the temporary folder's COOL log).
    std::string Log() {
        std::string log;
        for (const auto& entry : std::filesystem::directory_iterator(TempFolder()))
            if (entry.path().filename().string().starts_with("ZRVProductSelector_COOL_"))
                log += ReadFileBytes(entry.path().string());
        return log;
    }
    static bool Has(const std::string& text, const std::string& what) {
        return text.find(what) != std::string::npos;
    }
};

// R507A has no glide and "CUB" rates it with the duty factor 1.01; at
// -10 °C the correction table reads 0.988 at TD 8 and rises 0.1317 per K
// (1.1197 at 9). The catalogue duty of CUB-340-A4 is 9.19 kW, of
// CUB-245-A4 8.22 kW.
//
// Required duty 0: no TD search; the capacity at TD 8 is shown.
//   CUB-340-A4: 9.19 x 1.01 x 0.988 = 9.1705 kW -> "9.17"
//   CUB-245-A4: 8.22 x 1.01 x 0.988 = 8.2026 kW -> "8.2"
// TD 8 (no dew offset), air on -10 + 8 = -2.
TEST_F(CoolSelection, CapacityAtTheRequiredTDByHand) {
    auto rows = Select({"RangeNameFilter=CUB", "Duty=0", "TD=8", "EvapTemp=-10", "Refrigerant=R507A",
                        "FinMatl=AL", "Circulation=0", "DefrostOption=0"});
    for (const char* model : {"CUB-340-A4", "CUB-245-A4"}) ASSERT_TRUE(rows.count(model)) << model;
    EXPECT_EQ(rows["CUB-340-A4"]["duty"], "9.17");
    EXPECT_EQ(rows["CUB-340-A4"]["actduty"], "9.17");
    EXPECT_EQ(rows["CUB-245-A4"]["duty"], "8.2");
    for (const char* model : {"CUB-340-A4", "CUB-245-A4"}) {
        EXPECT_EQ(rows[model]["acttd"], "8") << model;
        EXPECT_EQ(rows[model]["airon"], "-2") << model;
        EXPECT_EQ(rows[model]["range"], "CUB") << model;
    }
}

// Required 9 kW, same conditions; at -10 °C the TD tolerance is 0.2 K.
//   CUB-340-A4: TD 9 / 9.1705 x 8 = 7.851 K, 0.149 from 8: selected at
//     7.9 K; air on -10 + 7.9 = -2.1; capacity shown 9.17.
//   CUB-245-A4: TD 9 / 8.2026 x 8 = 8.778 K, 0.778 from 8: the factor is
//     read again at (8.778 + 8) / 2 = 8.39 K: 0.988 + 0.39 x 0.1317 = 1.0394;
//     capacity 8.22 x 1.01 x 1.0394 = 8.629 kW, TD 9 / 8.629 x 8 = 8.344 K,
//     0.045 from 8.389: selected at 8.3 K; air on -1.7; the first capacity
//     8.2026 is shown ("8.2").
TEST_F(CoolSelection, ActualTDWithTheCorrectionLoopByHand) {
    auto rows = Select({"RangeNameFilter=CUB", "Duty=9", "TD=8", "EvapTemp=-10", "Refrigerant=R507A",
                        "FinMatl=AL", "Circulation=0", "DefrostOption=0"},
                       {"LogLevel=5"});
    ASSERT_TRUE(rows.count("CUB-340-A4"));
    ASSERT_TRUE(rows.count("CUB-245-A4"));
    EXPECT_EQ(rows["CUB-340-A4"]["acttd"], "7.9");
    EXPECT_EQ(rows["CUB-340-A4"]["actduty"], "9.17");
    EXPECT_EQ(rows["CUB-340-A4"]["airon"], "-2.1");
    EXPECT_EQ(rows["CUB-245-A4"]["acttd"], "8.3");
    EXPECT_EQ(rows["CUB-245-A4"]["actduty"], "8.2");
    EXPECT_EQ(rows["CUB-245-A4"]["airon"], "-1.7");
    EXPECT_EQ(rows["CUB-245-A4"].count("duty"), 0u);
    const std::string log = Log();
    EXPECT_TRUE(Has(log, "Correction Table: CorrCUB.dat; Evap: -10.00; TD: 8.39; Check: 8.39; Factor: 1.039"));
    EXPECT_FALSE(Has(log, "CUB-340-A4 exceeds TD tolerance"));
}

// The command line of the documentation selects air coolers.
TEST_F(CoolSelection, TheDocumentedCommandSelectsAirCoolers) {
    auto rows = Select({"Duty=10", "TD=8", "EvapTemp=-8", "Refrigerant=R404A", "FinMatl=AL",
                        "Circulation=0"});
    EXPECT_GE(rows.size(), 3u);
    for (auto& [model, a] : rows) {
        EXPECT_EQ(a["refrigerant"], "R404A") << model;
        EXPECT_EQ(a["visible"], "1") << model;
        EXPECT_NE(a["range"], "LEG") << model;  // discontinued: not wanted by "+Current"
    }
}

// With nothing but RangeNameFilter the range's [Defaults] apply: 4 kW of
// R448A at -10 °C, TD 7 K, defrost option 1 (code E), and the range names
// R448A in its part numbers.
TEST_F(CoolSelection, DefaultsOfTheRangeNamedByTheFilter) {
    const RunResult r = Run({"--type", "cool,COOL", "-r", "RangeNameFilter=CUB", "--select",
                             "--get-req", "Duty", "--get-req", "Refrigerant", "--get-req", "TD",
                             "--get-req", "EvapTemp", "--get-req", "DefrostOption"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "4\nR448A\n7\n-10\n1\n");
    auto rows = Select({"RangeNameFilter=CUB"});
    ASSERT_FALSE(rows.empty());
    for (auto& [model, a] : rows) {
        EXPECT_EQ(a["range"], "CUB") << model;
        EXPECT_EQ(a["refrigerant"], "R448A") << model;
        EXPECT_EQ(a["defrost"], "E") << model;
        EXPECT_TRUE(a["part"].ends_with("-E [R448A]")) << a["part"];
        EXPECT_TRUE(a.count("defcoil") && a.count("deftray")) << model;
    }
}

// Requirement sets that each reject models for a different reason, and
// still select some.
TEST_F(CoolSelection, RequirementSetsWithDifferentRejections) {
    const std::vector<std::string> base{"Duty=10", "TD=8", "EvapTemp=-8", "Refrigerant=R404A",
                                        "FinMatl=AL", "Circulation=0"};
    struct Case {
        std::vector<std::string> requirements;
        std::string reason;  // a log line of the rejection
    } cases[] = {
        {{"ElecSupply=230-1-EC", "Duty=9"}, "Non EC model CUB-340-A4 rejected"},
        {{"ElecSupply=400-3-50"}, "230 volt model CUB-340-A4 rejected"},
        {{"FanType=1"}, "AXL-250-C4M5A has wrong fan type (A)"},
        {{"FanType=2"}, "CUB-340-A4 has wrong fan type (P)"},
        {{"FinSpacing=7"}, "CUB-340-A4 has wrong fin spacing M4"},
        {{"EvapTemp=-25", "Duty=6"}, "CUB-135-A3: fin spacing too dense for low temperature M3"},
        {{}, "Range status 'discontinued' is not wanted."},
        {{}, "CUB-230-A6: excluded from selection by status code -1"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> requirements = base;
        requirements.insert(requirements.end(), c.requirements.begin(), c.requirements.end());
        SCOPED_TRACE(c.reason);
        std::filesystem::remove_all(TempFolder());
        std::filesystem::create_directories(TempFolder());
        auto rows = Select(requirements, {"LogLevel=5"});
        EXPECT_FALSE(rows.empty());
        EXPECT_TRUE(Has(Log(), c.reason));
    }
}

// The model names of one range of the sample catalogue's sources.
std::vector<std::string> ModelsOf(const std::string& range) {
    std::istringstream in(ReadFileBytes(std::string(ZRV_SOURCE_DIR) + "/data/catalogue/COOL/" + range +
                                   ".models.tsv"));
    std::vector<std::string> models;
    std::string line;
    int column = -1;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        std::istringstream cellsIn(line);
        for (std::string cell; std::getline(cellsIn, cell, '\t');) cells.push_back(cell);
        if (column < 0) {
            for (size_t i = 0; i < cells.size(); ++i)
                if (cells[i] == "model") column = static_cast<int>(i);
            continue;
        }
        if (column < static_cast<int>(cells.size())) models.push_back(cells[column]);
    }
    return models;
}

// At log level 5 the log gives, for every model of every range, the line
// that accepted or rejected it.
TEST_F(CoolSelection, LogAccountsForEveryModel) {
    Select({"Duty=10", "TD=8", "EvapTemp=-8", "Refrigerant=R404A", "FinMatl=AL", "Circulation=0",
            "RangeStatusFilter=+Current,Discontinued"},
           {"LogLevel=5"});
    const std::string log = Log();
    std::vector<std::string> ranges;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(ZRV_SOURCE_DIR) + "/data/Data/COOL"))
        if (entry.path().extension() == ".rng") ranges.push_back(entry.path().stem().string());
    ASSERT_GE(ranges.size(), 3u);
    size_t models = 0;
    for (const std::string& range : ranges) {
        EXPECT_TRUE(Has(log, "Range: " + range)) << range;
        EXPECT_TRUE(Has(log, range + " range: ")) << range << " was not read";
        for (const std::string& m : ModelsOf(range)) {
            ++models;
            const std::vector<std::string> verdicts{
                m + ": Selected at TD ",
                m + ": excluded from selection by status code ",
                m + " has wrong fin spacing ",
                m + ": fin spacing too dense for low temperature ",
                m + " has restricted fin spacing for material ",
                "Non EC model " + m + " rejected",
                m + " has wrong fan type (",
                "EC model " + m + " rejected",
                " volt model " + m + " rejected",
                " phase model " + m + " rejected",
                "Catalogue duty missing for " + m + "\r",
                m + " Motor not found",
                m + " exceeds tolerance (TD ",
                m + " recalculation of correction factor failed",
                m + " exceeds motor operating temperature: ",
                "reading model data for \"" + m + "\"",
            };
            int found = 0;
            for (const std::string& v : verdicts) {
                for (size_t at = log.find(v); at != std::string::npos; at = log.find(v, at + 1)) {
                    // The name must stand alone ("CUB-245-A4" is not "CUB-245-A4E").
                    const size_t before = at + v.find(m);
                    const size_t after = before + m.size();
                    const bool alone = (before == 0 || log[before - 1] == '\t' || log[before - 1] == ' ' ||
                                        log[before - 1] == '"') &&
                                       (after >= log.size() || std::string(":; \"\r").find(log[after]) !=
                                                                   std::string::npos);
                    if (alone) ++found;
                }
            }
            EXPECT_EQ(found, 1) << m << " of " << range;
        }
    }
    EXPECT_GE(models, 40u);
}

}  // namespace
}  // namespace zrv::test
