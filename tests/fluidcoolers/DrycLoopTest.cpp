// The dry cooler selection loop: partitions, the candidate circuit counts,
// which failure ends what, and files that break off or are missing.
#include "DrycFixture.h"

namespace zrv::drycsel {
namespace {

class DrycLoop : public DrycFixture {
protected:
    // Models A-0 to A-(n-1), each changed by `change`.
    static std::vector<DrycSpec> Models(int n, void (*change)(DrycSpec&)) {
        std::vector<DrycSpec> models(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            models[static_cast<size_t>(i)].name = "A-" + std::to_string(i);
            change(models[static_cast<size_t>(i)]);
        }
        return models;
    }
    // The TPC of every "Considering circuit" line, in order.
    std::vector<std::string> Candidates(TestDryC& s) {
        std::vector<std::string> tpc;
        for (const std::string& line : LogLines(s, "Considering circuit with Total Tubes: 24, TPC: "))
            tpc.push_back(line.substr(line.rfind(' ') + 1));
        return tpc;
    }
};

TEST_F(DrycLoop, PartitionsTakeEveryNthRecord) {
    // Status -1 rejects every model right after its first line.
    WriteCatalogue(Models(10, [](DrycSpec& m) { m.status = -1; }));
    struct Case {
        std::string index, count;
        std::vector<std::string> evaluated;
        std::string summary;
    };
    const std::vector<Case> cases = {
        {"1", "3", {"A-1", "A-4", "A-7"}, "TST range: Partition1 (2 of 3) returned 3 of 10 models"},
        {"4", "3", {"A-1", "A-4", "A-7"}, "TST range: Partition4 (5 of 3) returned 3 of 10 models"},
        {"-1", "3", {}, "TST range: Partition-1 (0 of 3) returned 0 of 10 models"},
        // 2147483647 mod 3 = 1; the partition number after it is 2147483648,
        // written without wrapping.
        {"2147483647", "3", {"A-1", "A-4", "A-7"},
         "TST range: Partition2147483647 (2147483648 of 3) returned 3 of 10 models"},
        {"", "", {"A-0", "A-1", "A-2", "A-3", "A-4", "A-5", "A-6", "A-7", "A-8", "A-9"}, ""},
    };
    for (const Case& c : cases) {
        auto s = NewSelector();
        s->SetParameter("PartitionIndex", c.index);
        s->SetParameter("PartitionCount", c.count);
        RunSelection(*s);
        std::vector<std::string> evaluated;
        for (const std::string& line : LogLines(*s, "TDryCSelect.IsValidModel("))
            evaluated.push_back(line.substr(25, line.size() - 26));
        EXPECT_EQ(evaluated, c.evaluated) << c.index;
        const auto partitionLines = LogLines(*s, "TST range: Partition");
        if (c.summary.empty()) {
            EXPECT_TRUE(partitionLines.empty());
        } else {
            EXPECT_EQ(partitionLines, std::vector<std::string>{c.summary});
        }
        EXPECT_EQ(LogLines(*s, "TST range: 0 selections.").size(), 1u);
    }
}

TEST_F(DrycLoop, CandidateCircuitCounts) {
    // Every circuiting is refused before its velocity: same-end ones by
    // ConnEnds "O", opposite-end ones (3000 mm) by MaxLength 2000.
    struct Case {
        const char* what;
        std::string option;
        std::vector<int> counts;
        std::vector<std::string> tpc;
    };
    std::vector<std::string> oneTo16;
    for (int i = 1; i <= 16; ++i) oneTo16.push_back(std::to_string(i));
    const std::vector<Case> cases = {
        {"listed tubes per circuit", "T", {2, 4, 6}, {"2", "4", "6"}},
        // Circuits 6, 4, 2 of 24 tubes: 4, 6 and 12 tubes per circuit.
        {"listed circuits, reversed", "C", {2, 4, 6}, {"4", "6", "12"}},
        {"none listed", "T", {}, oneTo16},
        {"thirty listed", "T", std::vector<int>(30, 2), std::vector<std::string>(30, "2")},
    };
    for (const Case& c : cases) {
        range_ = StandardRange();
        range_["Range"]["TpcOption"] = c.option;
        DrycSpec spec;
        spec.circuits = c.counts;
        WriteCatalogue({spec});
        auto s = NewSelector();
        s->SetRequirement("ConnEnds", "O");
        s->SetRequirement("MaxLength", "2000");
        RunSelection(*s);
        EXPECT_EQ(Candidates(*s), c.tpc) << c.what;
    }
}

TEST_F(DrycLoop, CircuitFailureTriesTheNextCountModelFailureTheNextRecord) {
    // At 2 tubes per circuit the fixture's pressure drop, 1.95 ft of head
    // (DrycCheckTest), is below 2.6: each such circuiting fails alone.
    WriteCatalogue(Models(2, [](DrycSpec& m) { m.circuits = {2, 2, 2}; }));
    auto s = NewSelector();
    RunSelection(*s);
    EXPECT_EQ(Candidates(*s), (std::vector<std::string>{"2", "2", "2", "2", "2", "2"}));
    EXPECT_EQ(LogLines(*s, "Circuit option invalid: ").size(), 6u);

    // A limit of 5.8 kPa (1.94 ft) is below the first pressure drop, 1.95
    // ft: the model is given up at its first count and the next record read.
    auto t = NewSelector();
    t->SetRequirement("PressureDrop", "5.8");
    RunSelection(*t);
    EXPECT_EQ(Candidates(*t), (std::vector<std::string>{"2", "2"}));
    EXPECT_EQ(t->GetResultCount(), 0);
}

TEST_F(DrycLoop, FailuresInsideARangeEndOnlyThatRange) {
    // A model file that breaks off inside its third record: the two whole
    // records are evaluated, the summary runs, then the read failure.
    WriteCatalogue(Models(2, [](DrycSpec& m) { m.status = -1; }), std::string(100, 'x'));
    auto s = NewSelector();
    RunSelection(*s);
    EXPECT_EQ(LogLines(*s, "TDryCSelect.IsValidModel(").size(), 2u);
    const std::string log = Log(*s);
    const size_t summary = log.find("TST range: 0 selections.");
    const size_t failure = log.find("Read beyond end of file opening model data file " + Path("Data/DRYC/TST.mod"));
    ASSERT_NE(summary, std::string::npos);
    ASSERT_NE(failure, std::string::npos);
    EXPECT_LT(summary, failure);

    // An unknown circuiting option fails the resolution outside the circuit
    // block: the range ends after its first valid model.
    range_["Range"]["TpcOption"] = "c";
    WriteCatalogue(Models(2, [](DrycSpec&) {}));
    auto t = NewSelector();
    RunSelection(*t);
    EXPECT_EQ(LogLines(*t, "TDryCSelect.IsValidModel(").size(), 1u);
    EXPECT_EQ(LogLines(*t, "Invalid TpcOption: c opening model data file ").size(), 1u);

    // A missing model file: no summary, the path in the log.
    std::filesystem::remove(Path("Data/DRYC/TST.mod"));
    auto u = NewSelector();
    RunSelection(*u);
    EXPECT_TRUE(LogLines(*u, "TST range:").empty());
    EXPECT_NE(Log(*u).find("opening model data file " + Path("Data/DRYC/TST.mod")), std::string::npos);
}

}  // namespace
}  // namespace zrv::drycsel
