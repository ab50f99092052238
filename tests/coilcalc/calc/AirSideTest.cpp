/*
 * Checks the two air-side table calculators, THO and TFOMF, against small tables written to a
 * temporary folder. The fixture links both to one data path, and TFOMF also to a shared coil code.
 * Tests set inputs, read the value, then inspect Lookup() for the keys that the reading used, so
 * the order of those steps matters.
 */
#include <gtest/gtest.h>

#include "coilcalc/TCoilCode.h"
#include "coilcalc/TDataPath.h"
#include "coilcalc/TFOMF.h"
#include "coilcalc/THO.h"
#include "tests/coilcalc/calc/CalcTestFiles.h"

namespace zrv {
namespace {

class AirSideTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Row keys join the two characters after the row count with the row count itself: "T
        // 1204M2-02400" gives "M2" + "04" = "M204". The file name starts with the code's first
        // letter.
        folder_.Table("T.ho", {"Code\t400\t600", "0804\t7\t9", "M204\t10\t12", "M208\t8\t9.5"});
        folder_.Table("fomfH.dat", {"Rows\t4\t5\t6", "1\t0.8\t0.75\t0.7", "2\t0.9\t0.85\t0.8",
                                    "4\t0.95\t0.9\t0.85"});
        path_.SetPath(folder_.Path());
        ho_.SetDataPath(&path_);
        fomf_.SetDataPath(&path_);
        // The link is to the object, so later changes to code_ show in the next fomf_ reading
        // without linking again.
        fomf_.SetCoilCode(&code_);
    }
    double HO(const std::string& code, long double velocity) {
        ho_.SetCoilCode(code);
        ho_.SetFaceVelocity(velocity);
        return static_cast<double>(ho_.HO());
    }
    // The folder, path and coil code are declared before the calculators that point to them, so
    // they are destroyed after them.
    calctest::Folder folder_;
    TDataPath path_;
    THO ho_;
    TCoilCode code_;
    TFOMF fomf_;
};

TEST_F(AirSideTest, HOFindsSpacingAndRowsAndInterpolatesVelocity) {
    // 500 ft/min lies half way from 400 to 600: 10 + 2 x 0.5 = 11.
    EXPECT_NEAR(HO("t  1204m2-02400", 500), 11.0, 1e-6);
    EXPECT_EQ(ho_.CoilCode(), "T  1204M2-02400");
    EXPECT_EQ(ho_.Lookup().DataFile(), folder_.Path() + "T.ho");
    EXPECT_EQ(ho_.Lookup().RowKey(), "M204");
    // 12 rows read the eight-row data: 8 + 1.5 x 0.5 = 8.75.
    EXPECT_NEAR(HO("T  1212M2-02400", 500), 8.75, 1e-6);
    EXPECT_EQ(ho_.Lookup().RowKey(), "M208");
    // Fins per inch "08" with 4 rows; 512.5 is (512.5 - 400) / 200 = 0.5625
    // of the way: 7 + 2 x 0.5625 = 8.125.
    EXPECT_NEAR(HO("T  1204082400", 512.5), 8.125, 1e-6);
    EXPECT_EQ(ho_.Lookup().ColumnKey(), "512.5");
}

TEST_F(AirSideTest, ShortCodeIsPaddedAndMatchesNoRow) {
    try {
        (void)HO("T  12", 500);
        FAIL() << "no error";
    } catch (const ELookupError& e) {
        // Padding to nine characters leaves the row count and spacing blank. The key is therefore
        // four blanks, which sort below "0804", hence "too low" and the run of spaces in the
        // message.
        EXPECT_EQ(ho_.CoilCode(), "T  12    ");
        EXPECT_EQ(e.Message(), "Row key is too low:     \n" + ho_.Lookup().DataFile());
    }
}

TEST_F(AirSideTest, FOMFTakesNextLowerRowsAndInterpolatesTubesPerCircuitRow) {
    code_.SetCoilCode("A  2403M2-02400");  // 24 tubes high, 3 rows deep
    fomf_.SetCircuits(5);
    // 24 / 5 = 4.80, 0.8 of the way from 4 to 5, in row 2 (largest <= 3):
    // 0.9 + (0.85 - 0.9) 0.8 = 0.86.
    EXPECT_NEAR(static_cast<double>(fomf_.Value()), 0.86, 1e-6);
    EXPECT_EQ(fomf_.Lookup().ColumnKey(), "4.80");
    EXPECT_EQ(fomf_.Lookup().RowKey(), "3");
    EXPECT_NEAR(static_cast<double>(fomf_.TubeCircRow()), 4.8, 1e-12);
    code_.SetRowsDeep(4);  // the listed row 4: 0.95 - 0.05 x 0.8 = 0.91
    EXPECT_NEAR(static_cast<double>(fomf_.Value()), 0.91, 1e-6);
    // 24 / 4 hits column 6 exactly, so row 4 gives 0.85 with no interpolation.
    fomf_.SetCircuits(4);  // 6.00, the last column
    EXPECT_NEAR(static_cast<double>(fomf_.Value()), 0.85, 1e-6);
}

TEST_F(AirSideTest, FOMFOrientationCircuitsAndMissingCoil) {
    // Only a leading v, in either case, selects V in these samples; the others, even an empty
    // text, fall back to H. Value() is not read here, since the fixture writes no fomfV.dat.
    const std::pair<const char*, const char*> orientations[] = {
        {"vertical", "V"}, {"x", "H"}, {"", "H"}, {"v", "V"}, {"H", "H"}};
    for (const auto& [written, stored] : orientations) {
        fomf_.SetOrientation(written);
        EXPECT_EQ(fomf_.Orientation(), stored) << written;
        EXPECT_EQ(fomf_.DataFile(), std::string("fomf") + stored + ".dat");
    }
    // Counts below 1 are stored as 1, which keeps the division of tubes by circuits defined.
    for (int written : {0, -3}) {
        fomf_.SetCircuits(written);
        EXPECT_EQ(fomf_.Circuits(), 1);
    }
    TFOMF unlinked;  // no coil code: 0 without looking anything up
    EXPECT_EQ(unlinked.Value(), 0);
}

}  // namespace
}  // namespace zrv
