// A real of a glycol cooler record that is no number: one the evaluation
// reads rejects the model with its name; one nothing reads rejects nothing.
#include "GlycFixture.h"

#include <limits>

namespace zrv::glyctest {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class GlycRecordReals : public GlycFixture {};

// The fixture range reads duty slot 1 and price slot 1 (defrost 0, CU/AL,
// orientation 0); defrost option 1 reads price slot 2 and the heaters.
// A model past the check reaches its coil, whose fin table this fixture
// lacks: the log line "Model: TST-10" shows it got that far.
TEST_F(GlycRecordReals, OnlyTheRealsTheEvaluationReadsCount) {
    struct Case {
        const char* what;
        std::function<void(ModelSpec&)> change;
        const char* defrost;
        const char* rejectedFor;  // empty: the model goes on
    };
    const std::vector<Case> cases = {
        {"price slot nothing adds", [](ModelSpec& m) { m.price[13] = kNaN; }, "0", ""},
        {"duty slot of no duty", [](ModelSpec& m) { m.duty[1] = kNaN; }, "0", ""},
        {"refrigerant charge", [](ModelSpec& m) { m.charge = kInf; }, "0", ""},
        {"face area", [](ModelSpec& m) { m.faceArea = kNaN; }, "0", ""},
        {"heater without defrost", [](ModelSpec& m) { m.defCoil1 = kNaN; }, "0", ""},
        {"base price", [](ModelSpec& m) { m.price[0] = kNaN; }, "0", "price 1"},
        {"defrost price", [](ModelSpec& m) { m.price[1] = kNaN; }, "1", "price 2"},
        {"heater with defrost", [](ModelSpec& m) { m.defCoil1 = kNaN; }, "1", "defrost coil heater 1"},
        {"duty of the range", [](ModelSpec& m) { m.duty[0] = kInf; }, "0", "duty 1"},
        {"air volume", [](ModelSpec& m) { m.airVolume = kNaN; }, "0", "air volume"},
        {"face velocity", [](ModelSpec& m) { m.faceVelocity = -kInf; }, "0", "face velocity"},
        {"air throw", [](ModelSpec& m) { m.airThrow = kNaN; }, "0", "air throw"},
    };
    WriteRange();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModelSpec spec;
        c.change(spec);
        auto s = NewSelector({{"DefrostOption", c.defrost}});
        s->CheckRequirements();
        ASSERT_TRUE(s->IsValidRange("TST"));
        EXPECT_FALSE(s->IsValidModel(TCoolModel::Decode(spec.Encode())));
        const std::string log = Log(*s);
        if (*c.rejectedFor) {
            EXPECT_TRUE(Has(log, std::string("TST-10: catalogue ") + c.rejectedFor + " is not a finite number"))
                << log;
            EXPECT_FALSE(Has(log, "Model: TST-10"));
        } else {
            EXPECT_FALSE(Has(log, "is not a finite number")) << log;
            EXPECT_TRUE(Has(log, "Model: TST-10")) << log;
        }
    }
}

}  // namespace
}  // namespace zrv::glyctest
