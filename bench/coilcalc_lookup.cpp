// Interpolated look-ups on a table of the size of a fluid property table:
// 121 temperature columns, 5 blocks of 11 concentration rows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "coilcalc/TLookup.h"

namespace {

std::string WriteTable() {
    // A folder of its own, about as full as a data folder.
    const auto folder = std::filesystem::temp_directory_path() / "zrv_bench_lookup";
    std::filesystem::create_directories(folder);
    const auto file = folder / "zrv_bench_lookup.flu";
    std::ofstream out(file, std::ios::binary);
    out << "Prop";
    for (int t = -20; t <= 220; t += 2) out << '\t' << t;
    out << "\r\n";
    for (int block = 1000; block <= 5000; block += 1000)
        for (int c = 0; c <= 100; c += 10) {
            out << block + c;
            for (int t = -20; t <= 220; t += 2) out << '\t' << (block / 1000.0 + c * 0.01 + t * 0.001);
            out << "\r\n";
        }
    return file.string();
}

void BM_InterpolatedValue(benchmark::State& state) {
    static const std::string file = WriteTable();
    zrv::TLookup lookup;
    lookup.SetDataFile(file);
    lookup.SetColumnMethod(zrv::lmInterpolate);
    lookup.SetRowMethod(zrv::lmInterpolate);
    const char* rows[] = {"1038", "2038", "3038", "4038", "5038"};
    int i = 0;
    for (auto _ : state) {
        lookup.SetColumnKey((i & 1) ? "47" : "123");
        lookup.SetRowKey(rows[i % 5]);
        benchmark::DoNotOptimize(lookup.Value());
        ++i;
    }
}
BENCHMARK(BM_InterpolatedValue);

// The same file under a name that differs in case: no re-parse.
void BM_RenameSameFile(benchmark::State& state) {
    static const std::string file = WriteTable();
    const std::string other = std::filesystem::path(file).parent_path().string() + "/ZRV_BENCH_LOOKUP.FLU";
    zrv::TLookup lookup;
    lookup.SetDataFile(file);
    int i = 0;
    for (auto _ : state) lookup.SetDataFile((i++ & 1) ? file : other);
}
BENCHMARK(BM_RenameSameFile);

}  // namespace

namespace {

// Value alone, keys unchanged: the cost of locating and interpolating.
void BM_ValueOnly(benchmark::State& state) {
    static const std::string file = WriteTable();
    zrv::TLookup lookup;
    lookup.SetDataFile(file);
    lookup.SetColumnMethod(zrv::lmInterpolate);
    lookup.SetRowMethod(zrv::lmInterpolate);
    lookup.SetColumnKey("123");
    lookup.SetRowKey("3038");
    for (auto _ : state) benchmark::DoNotOptimize(lookup.Value());
}
BENCHMARK(BM_ValueOnly);

}  // namespace
