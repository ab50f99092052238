// The sample data/Data/Converter.ini covers the conversions the selectors
// make between their requirement units and their calculation units.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/rtl/NumberText.h"
#include "support/TConverter.h"

namespace zrv {
namespace {

#define DEG "\xB0"  // the degree sign in Windows-1252

TEST(SampleSettingsTest, SelectorConversions) {
    rtl::SetDecimalSeparator('.');
    TConverter conv;
    conv.SetDataPath(ZRV_SOURCE_DIR "/data/Data");
    struct Row {
        double value;
        const char* from;
        const char* to;
        double expected;
    };
    const Row rows[] = {
        // Temperatures and temperature differences (degree signs ignored).
        {25, "C", DEG "F", 77},
        {77, DEG "F", "C", 25},
        {-8, "C", DEG "C", -8},
        {2, "Ktd", DEG "Ftd", 3.6},
        {5, "Ftd", DEG "Ftd", 5},              // alias: one unit
        {9, DEG "Ftd", "Ktd", 5},              // 9 / 1.8
        {2, "Ctd", DEG "Ftd", 3.6},
        {273.15, "K", DEG "C", 0},             // 273.15 - 273.15
        {0, "C", "K", 273.15},
        {212, DEG "F", "K", 373.15},           // (212 - 32) / 1.8 + 273.15
        // Duty.
        {1, "kW", "Btu/Hr", 3410.5119},
        {100, "Btu/hr", "Btu/Hr", 100},        // alias: letter case
        {1000, "W", "Btu/Hr", 3410.5119},      // 1000 / 1000 * 3410.5119
        {3410.5119, "Btu/Hr", "W", 1000},
        {2, "kW", "W", 2000},
        {10, "KW", "kW", 10},
        // Flow and pressure drop.
        {1, "l/s", "Gpm", 13.19816},
        {3, "gpm", "Gpm", 3},
        {3.6, "m3/hr", "Gpm", 13.19816},       // 3.6 / 3.6 * 13.19816
        {1, "m3/h", "m3/s", 1.0 / 3600},
        {90, "kPa", "FtHd", 30.10969967247338},  // 90 / 2.98907
        {1, "FtHd", "kPa", 2.98907},
        {1, "fthd", "kPa", 2.98907},
        {1, "bar", "FtHd", 33.45522185830375},   // 100 / 2.98907
        {1, "psi", "FtHd", 2.3066562509409283},  // 6.894757 / 2.98907
        // Air side, lengths, noise, coefficients.
        {1, "m3/s", "cfm", 2118.96},
        {10, "m", "ft", 32.81},
        {32.81, "ft", "m", 10},
        {3.048, "m/s", "ft/s", 10.000488},       // 3.048 * 3.281
        {60, "dB(A)", "dBA", 60},
        {1, "Btu/hr.ft2.R", "W/m2K", 5.678263},
        {1, "in", "mm", 25.4},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.from) + " -> " + r.to);
        EXPECT_NEAR(conv.AsNumber(r.value, r.from, r.to), r.expected,
                    1e-12 * (1 + std::abs(r.expected)));
    }
    EXPECT_EQ(conv.AsString(1.125, "in", "\""), "1-1/8");
    EXPECT_EQ(conv.UItoSI(u"Len=2;LenUoM=in"), u"Len=50.8");
}

}  // namespace
}  // namespace zrv
