/*
 * Gives ten numeric requirements, one at a time on a fresh selector, values with huge exponents,
 * runs CheckRequirements and prints the resulting fields or the exception text for reading by eye.
 */
#include "DrycFixture.h"
namespace zrv::drycsel {
namespace {
class DrycProbe : public DrycFixture {};
TEST_F(DrycProbe, Huge) {
  for (const char* key : {"Noise", "NoiseDistance", "Duty", "Ambient", "NoiseTolMin", "TolsMaxTubes", "TolsSelectionSpeed", "Altitude", "FlowRate", "PressureDrop"}) {
    // 1e400 is past the largest double, about 1.8e308; 1e5000 is also past an 80-bit extended
    // value, about 1.2e4932.
    for (const char* v : {"1e400", "1e5000", "-1e400"}) {
      auto s = NewSelector();
      s->SetRequirement(key, v);
      try { s->CheckRequirements(); std::cout << key << "=" << v << " OK noise " << s->Required.Noise << " min " << s->Required.NoiseMin << " dist " << s->Work.NoiseDistance << " duty " << (double)s->Work.Duty << " tmt " << s->Required.TolsMaxTubes << " wb " << s->GetRequirement(key) << "\n"; }
      catch (const std::exception& e) { std::cout << key << "=" << v << " EXC " << e.what() << "\n"; }
    }
  }
}
}
}
