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

// The one row of the solvable coil, worked out by hand from the record
// and the tables (all temperatures F unless marked):
//   requirements: water 40 -> 30 C = 104 -> 86 F, 1 l/s = 13.19816 gal/min,
//   ambient 20 C = 68 F; air-on window 68 - 1.8 = 66.2 F (preferred
//   ambient 1 K) up to 68 + 178.2 (tolerance 99 K);
//   duty = 62.5 x 13.19816 x 9.6324 x 1 x 18 = 143021.20 Btu/hr
//        = 143021.20 / 3410.5119 = 41.9354 kW;
//   air: 4 m3/s x 2118.96 = 8475.84 cfm over the face of 12 x 1.5 in x
//   1200 mm / 25.4 / 144 = 5.905512 ft2: 1435.2422 ft/min;
//   tube side: 2.15823 ft/s, Reynolds 8093 (DrycCheckTest);
//   j = 0.025 / 8093^0.2 = 0.00413350; HI = (1 x 2.5 / 0.375)^0.333 x j x
//   8093 x 0.375 / (0.5 / 12) = 566.2807; x 1.2 (water is not 100 %) =
//   679.5368;
//   surfaces (fin type A, 2 rows, 2 mm fins): 8 tubes and 152.4 fins per
//   foot; tube holes (0.5625 / 2)^2 pi x 8 = 1.988039 in2; fins (1.25 x 12
//   - 1.988039) x 2 x 152.4 = 3966.0457; tubes 0.5625 pi x 12 x 8 =
//   169.6460; A = 4135.6917 / 144 = 28.720081; inside 0.5 pi x 96 =
//   150.7964; R = 28.720081 / 150.7964 x 144 = 27.425657;
//   HO = 60 (table) x 1 x 1 x 1 x 1 = 60; U = 1 / (27.425657 / 679.5368 +
//   1 / 60) = 17.535859; TD 104 - 68 = 36 is above 27: factor
//   (1435.2422 / 60 x 0.000113453 - 0.0035) x 9 + 1 = 0.99292488;
//   U = 17.411791;
//   target LMTD = 143021.20 / (28.720081 x 17.411791 x 3 x 5.905512 x 2 x
//   1) = 8.0716537;
//   air density, drawn through the coil: the fixture's wet bulb equals the
//   dry bulb, 68 F = 293.16 K; vapour pressure e = 10^(31.59051 - 8.2
//   log10 293.16 + 0.0024804 x 293.16 - 3142.31 / 293.16) = 23.36959 mbar;
//   specific volume 293.16 x 82.0567 / ((1013.25 - 23.36959) x 28966 /
//   1013.25) x 16.02 = 13.618417 ft3/lb; fluid on 104 - 68 = 36 K adds
//   0.6: density 1 / 14.218417 = 0.07033132 lb/ft3;
//   air change = 143021.20 / (0.07033132 x 8475.84 x 14.46) = 16.592072;
//   LMTD(a) = (d1 - d2) / ln(d1 / d2) with d1 = 86 - a, d2 = 104 - a -
//   16.592072, d1 - d2 = -1.407928: LMTD = 8.0716537 at d1 = -1.407928 x
//   r / (r - 1), r = e^(-1.407928 / 8.0716537): d1 = 7.388145, a* =
//   78.611855;
//   the walk from 66.2: + 13 x 1 = 79.2; - 3 x 0.2 = 78.6; + 0.04 = 78.64;
//   - 4 x 0.008 = 78.608; + 3 x 0.0016 = 78.6128 F, the first point past
//   a*: air on 46.6128 / 1.8 = 25.896 C, air off 78.6128 + 16.592072 =
//   95.204872 F = 35.114 C.
TEST_F(DrycCircuitEnd, RowOfTheSolvableCoilByHand) {
    auto s = Solvable("60");
    RunSelection(*s);
    const auto rows = Rows(*s);
    ASSERT_EQ(rows.size(), 1u);
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"capacity", "41.94"}, {"airon", "25.896"},  {"airoff", "35.114"},
        {"fluidin", "40.0"},   {"fluidout", "30.0"}, {"flowrate", "1.00"}};
    for (const auto& [name, value] : expected) EXPECT_EQ(rows[0].GetAttribute(name), value) << name;
    const TWorkData& w = s->WorkData();
    EXPECT_NEAR(static_cast<double>(w.Duty), 143021.20, 0.01);
    EXPECT_NEAR(static_cast<double>(w.TargetLMTD), 8.0716537, 1e-6);
    EXPECT_NEAR(static_cast<double>(w.AirTD), 16.592072, 1e-5);
    EXPECT_NEAR(static_cast<double>(w.ActualAirOn), 78.6128, 1e-9);
    EXPECT_NEAR(static_cast<double>(w.AirOff), 95.204872, 1e-5);
    EXPECT_LT(w.ActualLMTD, w.TargetLMTD);
    // The dump row: the density in kg/m3 (x 16.02) and the air change in K.
    const auto dump = w.DumpRow;
    ASSERT_TRUE(dump);
    EXPECT_NEAR(std::stod(dump.GetAttribute("airdens")), 0.07033132 * 16.02, 1e-6);
    EXPECT_NEAR(std::stod(dump.GetAttribute("airtd")), 16.592072 / 1.8, 1e-5);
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
