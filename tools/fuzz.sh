#!/usr/bin/env bash
# Runs one libFuzzer target for a while:  tools/fuzz.sh TARGET SECONDS [extra libFuzzer flags]
#   TARGET: save prefs console buses passengers tuning texts sounds planets streets tutorials
# Builds build-fuzz/ with clang (-DVX_FUZZ=ON, ASan + UBSan) on first use. The working corpus
# grows in build-fuzz/corpus/TARGET (seeded from tests/fuzz/corpus or the authored catalogue);
# a finding is written to build-fuzz/findings/TARGET and makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."

target=${1:?usage: tools/fuzz.sh TARGET SECONDS}
seconds=${2:?usage: tools/fuzz.sh TARGET SECONDS}
shift 2
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is missing (tools/setup.sh installs it)" >&2
  exit 1
fi
if [[ ! -f build-fuzz/build.ninja ]]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVX_FUZZ=ON >/dev/null
fi
cmake --build build-fuzz -j"${VX_JOBS:-6}" --target "fuzz_$target" >/dev/null

corpus=build-fuzz/corpus/$target
findings=build-fuzz/findings/$target
mkdir -p "$corpus" "$findings"
if [[ -d tests/fuzz/corpus/$target ]]; then
  cp -n tests/fuzz/corpus/"$target"/* "$corpus"/
elif [[ -f data/$target.json ]]; then
  cp -n "data/$target.json" "$corpus/authored.json"
fi

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
exec "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$findings/" "$@" "$corpus"
