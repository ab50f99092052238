#!/usr/bin/env bash
# Sets up what is missing, builds the project and runs one selection on the
# sample catalogue through the command-line host, printing the results.
# Extra arguments replace the default selection, for example
#   scripts/run.sh --type dummy -p Limit=3 --select --results
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
dir=build/plain
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" -j "$(nproc)" >/dev/null
# Keep the registry of this run inside the build tree unless the caller chose one.
export ZRV_REGISTRY_DIR=${ZRV_REGISTRY_DIR:-$PWD/$dir/registry}
if [ $# -eq 0 ]; then
  set -- --type cool,COOL -p Language=English -r Duty=10 -r TD=8 -r EvapTemp=-8 \
         -r Refrigerant=R404A -r FinMatl=AL -r Circulation=0 --select --results
fi
exec "$dir/bin/zrvselect" "$@"
