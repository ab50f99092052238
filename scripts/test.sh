#!/usr/bin/env bash
# Sets up what is missing, builds the project twice (plain, and with
# AddressSanitizer + UndefinedBehaviorSanitizer) and runs every test in both.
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
