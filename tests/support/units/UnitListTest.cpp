/*
 * Turns semicolon-separated lists of values and units into SI form and back. UItoSI takes the unit
 * items out and the converter remembers them; SItoUI uses that memory to restore value and unit,
 * so the order of calls inside a test matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberText.h"
#include "support/TConverter.h"
#include "tests/support/core/TempFolder.h"

namespace zrv {
namespace {

class UnitListTest : public ::testing::Test {
protected:
    void SetUp() override {
        rtl::SetDecimalSeparator('.');
        folder.Write("Converter.ini",
                     "[System:SI]\nin=mm\nmm=mm\nF=C\n\xB0" "F=\xB0" "C\n"
                     "[Formats]\nmm=%.6g\n");
        conv.SetDataPath(folder.Path());
        conv.OnTrace = [this](rtl::TComponent*, const std::string& msg) { trace.push_back(msg); };
    }

    testing::TempFolder folder;
    TConverter conv;
    std::vector<std::string> trace;
};

TEST_F(UnitListTest, RoundTripThroughSIUnits) {
    EXPECT_EQ(conv.UItoSI(u"Length=2;LengthUoM=in;Code=A7"), u"Length=50.8;Code=A7");
    // The converter has no name here, so the line starts with the colon; the three items are
    // Length, LengthUoM and Code.
    EXPECT_EQ(trace.front(), ": UItoSI: processing 3 items.");
    EXPECT_EQ(conv.SItoUI(u"Length=50.8;Code=A7"), u"Length=2;LengthUoM=in;Code=A7");
    // Wide degree signs arrive as byte 176 and go back as U+00B0.
    EXPECT_EQ(conv.UItoSI(u"T=77;TUoM=\u00b0F"), u"T=25");  // (77 - 32) / 1.8
    EXPECT_EQ(conv.SItoUI(u"T=25"), u"T=77;TUoM=\u00b0F");
}

TEST_F(UnitListTest, EdgeCases) {
    EXPECT_EQ(conv.SItoUI(u"Length=50.8;Code=A7"), u"Length=50.8;Code=A7");  // nothing remembered
    // -999.0 passes through unconverted in both directions, while its unit is still removed and
    // restored.
    EXPECT_EQ(conv.UItoSI(u"Temp=-999.0;TempUoM=F"), u"Temp=-999.0");
    EXPECT_EQ(conv.SItoUI(u"Temp=-999.0"), u"Temp=-999.0;TempUoM=F");
    EXPECT_EQ(conv.UItoSI(u" Set1|A=1"), u"Set1|A=1");
    EXPECT_EQ(conv.SItoUI(u"Set1:A=1"), u"Set1:A=1");
    // Same unit: copied by UItoSI, reformatted by SItoUI.
    EXPECT_EQ(conv.UItoSI(u"W=2.50;WUoM=mm; Note;"), u"W=2.50;Note");
    EXPECT_EQ(conv.SItoUI(u"W=2.50;Note"), u"W=2.5;WUoM=mm;Note");
}

TEST_F(UnitListTest, UnitWithoutSIUnitFails) {
    // furlong has no entry under [System:SI], so a value carrying it can't be converted; the unit
    // alone passes, and the error waits for the value.
    EXPECT_THROW(conv.UItoSI(u"A=1;AUoM=furlong"), rtl::Exception);
    conv.UItoSI(u"AUoM=furlong");  // remembered; no value to convert
    try {
        conv.SItoUI(u"A=1");
        ADD_FAILURE() << "no exception";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "SItoUI: Unable to find SI UoM for 'furlong'.");
    }
}

}  // namespace
}  // namespace zrv
