// The condenser's part number tokens, with the pair prefix of X2.
#include <gtest/gtest.h>

#include "CondFixture.h"

namespace zrv::test {
namespace {

// Runs BuildPartNumber over a table of rule lists and model names and compares the finished part
// numbers. One selector serves all cases: the texts that tokens insert are set once, the three
// switches anew for each case.
TEST(CondPartNumbers, Tokens) {
    TestCond s;
    s.Work.FinMaterial = "CU";
    s.Required.Refrigerant = "R410A";
    s.Required.SubcoolingOption = "SC7";
    // Tokens apply from left to right. With "X2,O1" the trailing " x 2" moves to the front before
    // "-V" is added; with "O1,X2" the name already ends in "-V", so the pair stays where it is.
    struct Case {
        const char* rules;
        const char* model;
        bool vertical, subcooling, suffix;
        const char* part;
    } cases[] = {
        {"F1", "ABC-12-4", false, false, false, "ABC-12-4-CU"},
        {"F2", "ABC-12-4", false, false, false, "ABC-12-4CU"},
        {"F3", "ABC-12-4", false, false, false, "ABC-12CU-4"},
        {"F3", "ABC", false, false, false, "ABC-CU"},  // "ABC-CU-", then the clean-up
        {"P1", "ABC-1PH-12-1PH", false, false, false, "ABC-12"},
        {"P2", "ABC-3PH-12", false, false, false, "ABC-12"},
        {"R1", "ABC-12", false, false, true, "ABC-12 [R410A]"},
        {"R1", "ABC-12", false, false, false, "ABC-12"},
        {"X2,O1", "ABC 12 x 2", true, false, false, "2 x ABC 12-V"},
        {"O1,X2", "ABC 12 x 2", true, false, false, "ABC 12 x 2-V"},
        {"O1", "ABC-12", false, false, false, "ABC-12"},
        {"PK", "ABC-12", false, false, false, "ABC-12P"},
        {"S1", "ABC-D-12", false, false, false, "ABC-12"},  // ABC--12, then the clean-up
        {"S1", "ABC-12D", false, false, false, "ABC-12"},
        {"S2", "ABC-12", false, true, false, "ABC-12-SC7"},
        {"S2", "ABC-12", false, false, false, "ABC-12"},
        {"OEM1", "ABC-12", false, false, false, "TABC-12"},
        {" f1 , pk ", "ABC-12", false, false, false, "ABC-12-CUP"},
        {"ZZ,D1,A1", "ABC-12A", false, false, false, "ABC-12A"},  // not condenser tokens
        {"F1", "", false, false, false, "-CU"},
    };
    for (const Case& c : cases) {
        // All three switches are assigned in each pass, otherwise a case would inherit them from
        // the one before.
        s.Required.Vertical = c.vertical;
        s.Required.SubcoolingSection = c.subcooling;
        s.Range.RefrigerantSuffix = c.suffix;
        EXPECT_EQ(s.Decorations().BuildPartNumber(c.rules, c.model), c.part) << c.rules << " " << c.model;
    }
}

}  // namespace
}  // namespace zrv::test
