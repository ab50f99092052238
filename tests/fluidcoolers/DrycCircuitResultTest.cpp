// The end of the circuit evaluation on a coil that the air-on solve
// accepts: motor air limits, internal volume and fluid weight, dump rows.
#include "DrycFixture.h"

namespace zrv::drycsel {
namespace {

class DrycCircuitEnd : public DrycFixture {
protected:
    // A coil large enough for the duty: HO 60, four times the air, three
    // times the area factor; the product INI file asks for dump rows.
    std::unique_ptr<TestDryC> Solvable(const std::string& motorMaxAirC,
                                       const std::string& motorMinAirC = "-30") {
        Write("Data/A.ho", Lines({"Code\t0\t5000", "M202\t60\t60"}));
        Write("Data/DRYC/MOTOR.DAT",
              Lines({"Motor\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12",
                     "MA 6D 400-3-50\t900\t500\t700\t1.3\t4.1\t1.5\t4.5\t" + motorMinAirC + "\t" + motorMaxAirC +
                         "\t630\t950\t10"}));
        Write("Data/DRYC/DRYC.ini", "[Debug]\r\nDump=1\r\n");
        DrycSpec spec;
        spec.airVolume = 4;
        spec.areaFactor = 3;
        spec.circuits = {2};
        WriteCatalogue({spec});
        auto s = NewSelector();
        s->ProductINI = std::make_unique<THashIniFile>(Path("Data/DRYC/DRYC.ini"), true);
        s->SetRequirement("TolsLowPDOption", "True");
        return s;
    }
};

TEST_F(DrycCircuitEnd, DumpRowAndVolumesOfAnAcceptedCircuiting) {
    auto s = Solvable("60");
    RunSelection(*s);
    ASSERT_TRUE(Log(*s).find("A-1 (12 c of 2 t): selected at air on:") != std::string::npos);
    // 12 circuits of 2 tubes: Reynolds 8093 and 2.15823 ft/s (DrycCheckTest),
    // / 3.281 ft per m (the converter's) = 0.657796 m/s.
    const auto dump = s->WorkData().DumpRow;
    ASSERT_TRUE(dump);
    EXPECT_EQ(dump.GetAttribute("model"), "A-1");
    EXPECT_EQ(dump.GetAttribute("circuits"), "12");
    EXPECT_EQ(dump.GetAttribute("reynolds"), "8093");
    EXPECT_NEAR(std::stod(dump.GetAttribute("fluidvel")), 0.657796, 1e-5);
    EXPECT_FALSE(dump.HasAttribute("eexception"));
    // Tubes: pi x 0.25^2 / 144 x 24 x (1200 / 25.4 + 2) / 12 = 0.134292 ft3;
    // two headers of 100 mm (3.93701 in) over 12 x 1.5 / 12 = 1.5 ft:
    // 0.253619 ft3; 0.387911 ft3 = 10.9856 l; 62.5 x 0.387911 / 2.204 kg.
    EXPECT_NEAR(static_cast<double>(s->WorkData().InternalVolume), 10.9856, 1e-3);
    EXPECT_NEAR(static_cast<double>(s->WorkData().FluidWeight), 11.0002, 1e-3);
    EXPECT_EQ(s->WorkData().ConnTypeText.str(), "Flange");
    EXPECT_EQ(s->WorkData().ConnUnits.str(), "mm");
    EXPECT_EQ(s->GetResultCount(), 1);
    // Motor limits -30 and 60 C, back in the requirement's unit (C).
    EXPECT_NEAR(s->MotorData().MinAirTemp, -30, 1e-4);
    EXPECT_NEAR(s->MotorData().MaxAirTemp, 60, 1e-4);
}

TEST_F(DrycCircuitEnd, MotorAirLimitRejectsButTheRestIsStillWorkedOut) {
    // 10 C = 50 F is below any air off of this selection (air on 66.2 F or more).
    auto s = Solvable("10");
    RunSelection(*s);
    EXPECT_NE(Log(*s).find("A-1 exceeds motor operating temperature"), std::string::npos);
    EXPECT_EQ(s->GetResultCount(), 0);
    EXPECT_TRUE(s->WorkData().DumpRow);
    EXPECT_NEAR(static_cast<double>(s->WorkData().InternalVolume), 10.9856, 1e-3);
}

TEST_F(DrycCircuitEnd, MotorAirLimitOfZeroIsNoLimit) {
    // The motor table's limits are in C; 0 means the motor has no such
    // limit. Converted first, 0 C would be 32 F, and every air off of this
    // selection (above 66.2 F) would exceed a maximum of 32 F.
    struct Case {
        const char* min;
        const char* max;
    } cases[] = {{"0", "0"}, {"-30", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.min) + " / " + c.max);
        auto s = Solvable(c.max, c.min);
        RunSelection(*s);
        const std::string log = Log(*s);
        EXPECT_EQ(log.find("exceeds motor operating temperature"), std::string::npos);
        EXPECT_EQ(s->GetResultCount(), 1);
    }
}

}  // namespace
}  // namespace zrv::drycsel
