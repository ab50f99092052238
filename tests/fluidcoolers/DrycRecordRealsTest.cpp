// A real of a dry cooler record that is no number: one the evaluation reads
// rejects the model with its name; a price column the range does not add
// rejects nothing.
#include "DrycFixture.h"

#include <limits>

namespace zrv::drycsel {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class DrycRecordReals : public DrycFixture {};

// The standard range adds price column 1 (material AL), column 4 for a
// vertical unit and no fluid column for water.
TEST_F(DrycRecordReals, OnlyTheRealsTheEvaluationReadsCount) {
    struct Case {
        const char* what;
        void (*change)(DrycSpec&);
        const char* vertical;
        const char* rejectedFor;  // empty: the model is valid
    };
    const std::vector<Case> cases = {
        {"price column nothing adds", [](DrycSpec& m) { m.price[7] = kNaN; }, "False", ""},
        {"vertical price of a horizontal unit", [](DrycSpec& m) { m.price[3] = kNaN; }, "False", ""},
        {"vertical price of a vertical unit", [](DrycSpec& m) { m.price[3] = kNaN; }, "True", "price 4"},
        {"material price", [](DrycSpec& m) { m.price[0] = kInf; }, "False", "price 1"},
        {"duty", [](DrycSpec& m) { m.duty = kNaN; }, "False", "duty"},
        {"air volume", [](DrycSpec& m) { m.airVolume = kNaN; }, "False", "air volume"},
        {"fan power", [](DrycSpec& m) { m.inputPower = kInf; }, "False", "input power"},
        {"surface", [](DrycSpec& m) { m.surface = kNaN; }, "False", "surface"},
        {"unit area factor", [](DrycSpec& m) { m.areaFactor = kNaN; }, "False", "unit area factor"},
        {"HO unit factor", [](DrycSpec& m) { m.hoFactor = -kInf; }, "False", "HO unit factor"},
        {"octave band", [](DrycSpec& m) { m.octave[2] = kNaN; }, "False", "octave band 3"},
    };
    WriteCatalogue({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrycSpec spec;
        c.change(spec);
        auto s = NewSelector();
        s->SetRequirement("Vertical", c.vertical);
        s->CheckRequirements();
        ASSERT_TRUE(s->IsValidRange("TST"));
        s->Work.UnitAreaFactor = 1;  // what the selection loop copies from each record
        s->Work.HOUnitFactor = 1;
        const bool valid = s->IsValidModel(TDryCModel::Decode(spec.Encode()));
        const std::string log = Log(*s);
        if (*c.rejectedFor) {
            EXPECT_FALSE(valid);
            EXPECT_NE(log.find(std::string("A-1: catalogue ") + c.rejectedFor + " is not a finite number"),
                      std::string::npos)
                << log;
        } else {
            EXPECT_TRUE(valid) << log;
            EXPECT_EQ(log.find("is not a finite number"), std::string::npos) << log;
        }
    }
}

}  // namespace
}  // namespace zrv::drycsel
