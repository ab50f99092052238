#!/usr/bin/env bash
# Runs the fuzz targets of a build configured with ZRV_FUZZ (default
# build/fuzz), each for SECONDS (default 20), JOBS at a time (default 3).
# New inputs go to a working corpus per target (build/fuzz/corpus/<target>,
# seeded from tests/fuzz/corpus/<target>); a finding stops that target and
# is left as build/fuzz/findings/<target>/crash-*. Prints each target's last
# status line (executions, coverage "cov" and features "ft").
# ZRV_FUZZ_RUNS, when set, also stops each target after that many runs;
# ZRV_FUZZ_TIMEOUT (default 60) is the seconds one input may take before it
# counts as a hang (generous: a shared machine may starve a run).
# ZRV_FUZZ_SEED, when set, fixes the fuzzer's random seed, so that a short
# run (as in the test script) repeats the same inputs every time.
#   scripts/fuzz.sh [SECONDS] [JOBS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
jobs=${2:-3}
shift $(( $# > 2 ? 2 : $# )) || true
build=${ZRV_FUZZ_BUILD:-build/fuzz}
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$build"/bin/fuzz_*; do targets+=("$(basename "$exe" | sed 's/^fuzz_//')"); done
fi
# The targets write their scratch files below TMPDIR: a memory file system
# when there is one, so that the file writes (synced to disk) stay cheap.
scratch=$(mktemp -d "$( [ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}" )/zrv_fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_one() {
  local name=$1 work="$build/corpus/$1" findings="$build/findings/$1" log="${ZRV_FUZZ_LOGS:-$build/fuzz-logs}/$1.log"
  mkdir -p "$work" "$findings" "$(dirname "$log")"
  if "$build/bin/fuzz_$name" -max_total_time="$seconds" -timeout="${ZRV_FUZZ_TIMEOUT:-60}" -rss_limit_mb=4096 \
       -max_len=4096 -print_final_stats=1 ${ZRV_FUZZ_RUNS:+-runs=$ZRV_FUZZ_RUNS} ${ZRV_FUZZ_SEED:+-seed=$ZRV_FUZZ_SEED} -artifact_prefix="$findings/" \
       "$work" "tests/fuzz/corpus/$name" >"$log" 2>&1; then
    echo "$name: $(grep -E '^#[0-9]+' "$log" | tail -1)"
  else
    echo "$name: FAILED (see $log and $findings)"
    grep -E 'fuzz check failed|ERROR: |SUMMARY' "$log" | head -5
    return 1
  fi
}
export -f run_one
export build seconds ZRV_FUZZ_RUNS ZRV_FUZZ_LOGS ZRV_FUZZ_TIMEOUT ZRV_FUZZ_SEED
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'
