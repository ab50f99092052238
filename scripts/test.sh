#!/usr/bin/env bash
# Sets up what is missing, builds the project twice (plain, and with
# AddressSanitizer + UndefinedBehaviorSanitizer) and runs every test in both;
# then the thread-sanitized concurrency tests and the fuzz targets (briefly).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

# The server back end of the results cache is tested against a local
# PostgreSQL server of this run, stopped on exit; without one those tests skip.
source scripts/pg-test-server.sh
pg_test_server_start
trap pg_test_server_stop EXIT
jobs=$(nproc)
for variant in plain asan; do
  dir=build/$variant
  flags=()
  [ "$variant" = asan ] && flags=(-DZRV_SANITIZE=ON -DZRV_BENCH=OFF)
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== tests ($variant)"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
done

# --- ThreadSanitizer: the concurrency tests ---------------------------------
run_tsan() {
  local dir=build/tsan
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZRV_TSAN=ON -DZRV_BENCH=OFF >/dev/null
  cmake --build "$dir" -j "$jobs" --target concurrency_tests ZRVWebUtil
  echo "== tests (tsan, concurrency)"
  # Only the programs of the thread tests are built here; their tests are
  # the ones named *Threads*.
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 900 -R Threads
}
run_tsan

# --- Fuzz targets (clang, libFuzzer, ASan+UBSan) ---------------------------
# Every target replays its committed corpus, then runs for a short while.
# For longer runs see tests/fuzz/README.md.
run_fuzz() {
  local dir=build/fuzz
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZRV_FUZZ=ON -DZRV_BENCH=OFF >/dev/null
  cmake --build "$dir" -j "$jobs" --target fuzz_all
  echo "== fuzz corpora"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" -L fuzz
  echo "== fuzz (${ZRV_FUZZ_SECONDS:-15} s each)"
  # A fixed seed: the short run repeats the inputs of the runs it was
  # checked with, so the suite's outcome does not depend on chance.
  ZRV_FUZZ_SEED=${ZRV_FUZZ_SEED:-1} bash scripts/fuzz.sh "${ZRV_FUZZ_SECONDS:-15}" "$(( jobs > 4 ? 4 : jobs ))"
}
run_fuzz
