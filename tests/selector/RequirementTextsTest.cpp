// The requirement texts every product selector reads alike: the electrical
// supply "volts-phase-frequency" and the fin spacing "number unit".
#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "selector/TProdSelect.h"

namespace zrv::test {
namespace {

struct Texts : TProdSelect {
    using TProdSelect::ParseElecSupply;
    using TProdSelect::ParseFinSpacing;
    using TProdSelect::TElecSupply;
};

TEST(RequirementTexts, ElecSupplyGivesVoltsPhaseAndFrequency) {
    struct Case {
        const char* text;
        int volts, phase, frequency;
    };
    const Case cases[] = {
        {"400-3-50", 400, 3, 50},
        {"230-1-60", 230, 1, 60},
        {"400-3-EC", 400, 3, 99},  // EC motor
        {"400-3-ec", 400, 3, 0},   // "EC" only in upper case
        {"230", 230, 0, 0},        // volts alone
        {"EC", 0, 0, 0},           // the first part is the volts, which "EC" is not
        {"", 0, 0, 0},
        {"x-3-50", 0, 3, 50},      // a part that is no whole number gives 0
        {"400--50", 400, 0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Texts::TElecSupply s = Texts::ParseElecSupply(c.text);
        EXPECT_EQ(s.Volts, c.volts);
        EXPECT_EQ(s.Phase, c.phase);
        EXPECT_EQ(s.Frequency, c.frequency);
    }
}

TEST(RequirementTexts, FinSpacingInMillimetresOrFinsPerInch) {
    EXPECT_FLOAT_EQ(Texts::ParseFinSpacing("12 fpi"), 25.4f / 12);  // 2.11667 mm
    EXPECT_FLOAT_EQ(Texts::ParseFinSpacing("8 FPI"), 3.175f);       // any letter case
    EXPECT_FLOAT_EQ(Texts::ParseFinSpacing("2.5 mm"), 2.5f);
    EXPECT_FLOAT_EQ(Texts::ParseFinSpacing("2.5"), 2.5f);
    EXPECT_FLOAT_EQ(Texts::ParseFinSpacing(""), 0);                 // no fin spacing filter
    EXPECT_FLOAT_EQ(Texts::ParseFinSpacing("abc"), 0);              // no number
}

TEST(RequirementTexts, NoFinsPerInchRaises) {
    EXPECT_THROW(Texts::ParseFinSpacing("0 fpi"), rtl::EZeroDivide);
    EXPECT_THROW(Texts::ParseFinSpacing("abc fpi"), rtl::EZeroDivide);  // no number: 0 fpi
}

}  // namespace
}  // namespace zrv::test
