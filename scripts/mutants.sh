#!/usr/bin/env bash
# Plants each mutant of tests/mutants/*.txt, one at a time, in a scratch copy
# of the tree, rebuilds the test program of the mutant's label, runs the
# tests the mutant names and prints the mutants that survive (the tests
# stayed green). Run by hand; not part of CI.
#
# A mutant is a block of "key: value" lines, blocks parted by blank lines:
#   name:    a short name
#   file:    the file to change, relative to the repository root
#   find:    the exact text of the original line (or a unique part of it)
#   replace: what that text becomes
#   label:   the ctest label of the tests that must catch it
#   regex:   (optional) a ctest -R pattern narrowing the tests
#   equivalent: (optional) why no test can tell it apart; reported, not run
# "find" must occur exactly once in the file; a mutant whose text is not
# found is reported as stale, not as killed.
#
# Usage: scripts/mutants.sh [-j JOBS] [NAME-PATTERN]
#   JOBS limits the build and test parallelism (default 4). The scratch
#   copy and its build folder persist under $ZRV_MUTANT_DIR (default
#   /tmp/zrv-mutants-$USER), so each mutant rebuilds only what it touches.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=4
if [ "${1:-}" = "-j" ]; then jobs=$2; shift 2; fi
pattern=${1:-}
work=${ZRV_MUTANT_DIR:-/tmp/zrv-mutants-${USER:-$(id -un)}}
src=$work/src
build=$work/build
mkdir -p "$src" "$build"
export CCACHE_BASEDIR=$work

# The scratch copy follows the tree (build folders and git data left out):
# files that differ are copied, files gone from the tree are removed, and
# files that are the same keep their time stamps, so nothing is rebuilt
# for them.
python3 - "$root" "$src" <<'PY'
import filecmp, os, shutil, sys
root, src = sys.argv[1:]
skip = {"build", ".git"}
wanted = set()
for folder, dirs, files in os.walk(root):
    rel = os.path.relpath(folder, root)
    if rel == ".":
        dirs[:] = [d for d in dirs if d not in skip]
    for name in files:
        path = os.path.normpath(os.path.join(rel, name))
        wanted.add(path)
        target = os.path.join(src, path)
        source = os.path.join(root, path)
        if not os.path.exists(target) or not filecmp.cmp(source, target, shallow=False):
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copy2(source, target)
for folder, dirs, files in os.walk(src):
    for name in files:
        path = os.path.normpath(os.path.relpath(os.path.join(folder, name), src))
        if path not in wanted:
            os.remove(os.path.join(src, path))
PY
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZRV_BENCH=OFF -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DCMAKE_C_COMPILER_LAUNCHER=ccache >"$work/configure.log" 2>&1 ||
    { echo "configure failed: see $work/configure.log"; exit 2; }
fi
echo "== building the unchanged copy"
cmake --build "$build" -j "$jobs" >"$work/build.log" 2>&1 ||
  { echo "the unchanged copy does not build: see $work/build.log"; exit 2; }

# The mutants as NUL-free records: one line per mutant, fields split by \x1f.
list=$(python3 - "$root/tests/mutants" "$pattern" <<'PY'
import pathlib, re, sys
folder, pattern = pathlib.Path(sys.argv[1]), sys.argv[2]
for path in sorted(folder.glob("*.txt")):
    block = {}
    lines = path.read_text().splitlines() + [""]
    for line in lines:
        if line.startswith("#"):
            continue
        if not line.strip():
            if block:
                for key in ("name", "file", "find", "replace", "label"):
                    if key not in block and "equivalent" not in block:
                        sys.exit(f"{path.name}: mutant {block.get('name', '?')} lacks '{key}'")
                if not pattern or re.search(pattern, block["name"]):
                    print("\x1f".join(block.get(k, "") for k in
                          ("name", "file", "find", "replace", "label", "regex", "equivalent")))
                block = {}
            continue
        key, _, value = line.partition(":")
        block[key.strip()] = value[1:] if value.startswith(" ") else value
PY
) || exit 2

total=0; killed=0; survivors=(); stale=(); equivalents=()
while IFS=$'\x1f' read -r name file find replace label regex equivalent; do
  [ -n "$name" ] || continue
  total=$((total + 1))
  if [ -n "$equivalent" ]; then
    equivalents+=("$name: $equivalent"); continue
  fi
  target=$src/$file
  cp -p "$root/$file" "$target"
  if ! python3 - "$target" "$find" "$replace" <<'PY'
import sys
path, find, replace = sys.argv[1:]
data = open(path, encoding="latin-1").read()
if data.count(find) != 1:
    sys.exit(1)
open(path, "w", encoding="latin-1").write(data.replace(find, replace, 1))
PY
  then
    stale+=("$name ($file: text not found once)"); continue
  fi
  outcome=survived
  if ! cmake --build "$build" -j "$jobs" >"$work/mutant.log" 2>&1; then
    outcome="killed (does not build)"
  else
    args=(--test-dir "$build" -L "^$label\$" -j "$jobs" --timeout 300 --stop-on-failure)
    [ -n "$regex" ] && args+=(-R "$regex")
    if ctest "${args[@]}" >"$work/ctest.log" 2>&1; then
      grep -q "No tests were found" "$work/ctest.log" && outcome="survived (no tests matched)"
    else
      outcome=killed
    fi
  fi
  # Back to the original bytes (and a fresh time stamp, so the next build
  # rebuilds what the mutant touched; ccache makes that cheap).
  cp "$root/$file" "$target"; touch "$target"
  echo "$name: $outcome"
  case $outcome in
    killed*) killed=$((killed + 1)) ;;
    *) survivors+=("$name") ;;
  esac
done <<<"$list"
cmake --build "$build" -j "$jobs" >/dev/null 2>&1

echo "== $total mutants: $killed killed, ${#survivors[@]} survived, ${#equivalents[@]} equivalent, ${#stale[@]} stale"
for s in "${survivors[@]}"; do echo "SURVIVED: $s"; done
for s in "${equivalents[@]}"; do echo "EQUIVALENT: $s"; done
for s in "${stale[@]}"; do echo "STALE: $s"; done
[ ${#survivors[@]} -eq 0 ] && [ ${#stale[@]} -eq 0 ]
