#include <gtest/gtest.h>

#include "coilcalc/TConnections.h"
#include "coilcalc/TDataPath.h"
#include "platform/rtl/Exceptions.h"
#include "tests/coilcalc/calc/CalcTestFiles.h"

namespace zrv {
namespace {

const char* const kDesignLimit = "More than the design limit of 8 sections would be required";

class ConnectionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stubs have no size at any diameter.
        folder_.Table("conns.dat",
                      {"D\tB\tF\tS", "1\t0.75\t25\t0", "2\t1.5\t50\t0", "4\t3\t100\t0"});
        path_.SetPath(folder_.Path());
        conns_.SetDataPath(&path_);
    }
    calctest::Folder folder_;
    TDataPath path_;
    TConnections conns_;
};

TEST_F(ConnectionsTest, TakesTheNextLargerDiameterAndSplitsLargeFlows) {
    struct Case {
        long double flow;
        TConnectionType type;
        int sections;
        double size;
    };
    const Case cases[] = {
        {25, ctFlange, 1, 50},   // D = sqrt(2.5) = 1.581: the row of 2
        {25, ctBSP, 1, 1.5},
        {40, ctFlange, 1, 50},   // D = 2 exactly
        {5, ctFlange, 1, 25},    // D = 0.707 below the first row: the first
        {250, ctFlange, 2, 100}, // 1: D = 5 above 4; 2: sqrt(12.5) = 3.536
        // 1000: D = 10, 7.07, 5.77, 5.00, 4.47, 4.08 for 1..6 sections, all
        // above 4; 7 sections give 3.78.
        {1000, ctFlange, 7, 100},
    };
    for (const auto& c : cases) {
        conns_.SetSections(1);
        conns_.SetFlowRate(c.flow);
        conns_.SetConnectionType(c.type);
        EXPECT_NEAR(static_cast<double>(conns_.Size()), c.size, 1e-6) << c.flow;
        EXPECT_EQ(conns_.Sections(), c.sections) << c.flow;
    }
    EXPECT_EQ(conns_.Lookup().RowKey(), "3.780");
}

TEST_F(ConnectionsTest, DesignLimitLeavesTheCountPastEightAndRaisesAgain) {
    conns_.SetConnectionType(ctStub);
    conns_.SetFlowRate(25);
    try {
        (void)conns_.Size();
        FAIL() << "no error";
    } catch (const EConnectionError& e) {
        EXPECT_EQ(e.Message(), kDesignLimit);
    }
    conns_.SetFlowRate(0);  // reading now calculates nothing
    EXPECT_EQ(conns_.Sections(), 9);
    conns_.SetFlowRate(25);
    EXPECT_THROW((void)conns_.Sections(), EConnectionError);  // one more try, at 9
    conns_.SetFlowRate(0);
    EXPECT_EQ(conns_.Sections(), 10);
    EXPECT_EQ(conns_.Size(), 0);  // every try read a size of 0
}

// No sections: nothing is calculated, the stored size (0) and the count
// stay. A negative flow or count gives the root of a negative number,
// which fails; both negative give sqrt(25 / 10 / 1) = 1.581: the row of 2.
TEST_F(ConnectionsTest, NoSectionsAndNegativeInputs) {
    conns_.SetFlowRate(25);
    conns_.SetSections(0);
    EXPECT_EQ(conns_.Size(), 0);
    EXPECT_EQ(conns_.Sections(), 0);
    conns_.SetSections(1);
    conns_.SetFlowRate(-25);
    EXPECT_THROW((void)conns_.Size(), rtl::EInvalidOp);
    conns_.SetSections(-1);
    EXPECT_NEAR(static_cast<double>(conns_.Size()), 50, 1e-6);
    EXPECT_EQ(conns_.Sections(), -1);
    conns_.SetFlowRate(25);
    EXPECT_THROW((void)conns_.Size(), rtl::EInvalidOp);
}

TEST_F(ConnectionsTest, TypeOutsideTheEnumerationFindsNoSize) {
    // No column for the type: every try reads nothing, as for a type with
    // no sizes, and the design limit is reached.
    conns_.SetConnectionType(static_cast<TConnectionType>(3));
    conns_.SetFlowRate(25);
    EXPECT_THROW((void)conns_.Size(), EConnectionError);
}

TEST_F(ConnectionsTest, ZeroFlowLooksNothingUpAndUnitsFollowTheType) {
    TConnections unopened;  // no data folder: the table does not exist
    EXPECT_EQ(unopened.Size(), 0);
    EXPECT_EQ(unopened.Sections(), 1);
    EXPECT_EQ(unopened.Units(), "mm");
    unopened.SetConnectionType(ctBSP);
    EXPECT_EQ(unopened.Units(), "in");
    unopened.SetConnectionType(ctStub);
    EXPECT_EQ(unopened.Units(), "in");
}

}  // namespace
}  // namespace zrv
