// A full fluid-property read as the fluid-cooler routines make it: set the
// fluid's mean temperature, then read density, specific heat, viscosity and
// conductivity (and the freezing point), on the sample ethylene glycol table.
#include <benchmark/benchmark.h>

#include <string>

#include "coilcalc/TDataPath.h"
#include "coilcalc/TFluid.h"

namespace {

void BM_FluidPropertyRead(benchmark::State& state) {
    zrv::TDataPath path;
    path.SetPath(std::string(ZRV_SOURCE_DIR) + "/data/Data/");
    zrv::TFluid fluid;
    fluid.SetDataPath(&path);
    fluid.SetFluidName("Ethyl");
    fluid.SetConcentration(37.6f);
    const float temperatures[] = {41.5f, 95.0f, 122.3f, 68.0f};
    int i = 0;
    for (auto _ : state) {
        fluid.SetOperatingTemperature(temperatures[i++ & 3]);
        benchmark::DoNotOptimize(fluid.FreezingPoint());
        benchmark::DoNotOptimize(fluid.Density());
        benchmark::DoNotOptimize(fluid.SpecificHeat());
        benchmark::DoNotOptimize(fluid.Viscosity());
        benchmark::DoNotOptimize(fluid.ThermalConductivity());
    }
}
BENCHMARK(BM_FluidPropertyRead);

// Opening the table: what a new selector pays once per fluid.
void BM_FluidTableOpen(benchmark::State& state) {
    zrv::TDataPath path;
    path.SetPath(std::string(ZRV_SOURCE_DIR) + "/data/Data/");
    for (auto _ : state) {
        zrv::TFluid fluid;
        fluid.SetDataPath(&path);
        fluid.SetFluidName("Ethyl");
        benchmark::DoNotOptimize(fluid.Lookup().Valid());
    }
}
BENCHMARK(BM_FluidTableOpen);

}  // namespace
