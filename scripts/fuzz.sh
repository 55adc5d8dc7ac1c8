#!/usr/bin/env bash
# Builds the fuzzers of fuzz/ with clang and the sanitizers into their own folder (build-fuzz) and
# runs them, one after the other, each for the given time.
#
#   scripts/fuzz.sh [door|all] [seconds]     doors: profile message testdevice archive report mcp
#
# A run starts from fuzz/corpus/<door> and what earlier runs kept (build-fuzz/corpus/<door>). A crash,
# leak, sanitizer report or an input slower than 1 s stops that fuzzer, leaves the input in
# build-fuzz/artifacts/<door>/ and makes the script fail. Logs: build-fuzz/logs/<door>.log. Running
# build-fuzz/fuzz/fuzz_<door> <input> repeats one input (a time-out on a busy disk may not repeat).
# JOBS=n sets the build parallelism. Not part of the test command.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build="$root/build-fuzz"
doors=(profile message testdevice archive report mcp)
door=${1:-all}
seconds=${2:-60}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

if [ "$door" = all ]; then
  selected=("${doors[@]}")
elif [[ " ${doors[*]} " == *" $door "* ]]; then
  selected=("$door")
else
  echo "unknown door '$door'; one of: ${doors[*]} all" >&2
  exit 2
fi
if ! command -v clang++ >/dev/null; then
  echo "clang++ is missing: scripts/install-deps.sh --fuzz" >&2
  exit 2
fi

if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_FUZZ=ON
fi
cmake --build "$build" --parallel "$jobs" --target "${selected[@]/#/fuzz_}"

export ASAN_OPTIONS="detect_leaks=1:strip_path_prefix=$root/"
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:strip_path_prefix=$root/"
status=0
for d in "${selected[@]}"; do
  mkdir -p "$build/corpus/$d" "$build/artifacts/$d" "$build/logs"
  echo "== $d: $seconds s"
  "$build/fuzz/fuzz_$d" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=4096 -print_final_stats=1 \
    -dict="fuzz/dict/$d.dict" -artifact_prefix="$build/artifacts/$d/" \
    "$build/corpus/$d" "fuzz/corpus/$d" > "$build/logs/$d.log" 2>&1 || status=1
  grep -E '^(#[0-9]+[[:space:]]+DONE|stat::)|==[0-9]+==ERROR|SUMMARY|Test unit written' "$build/logs/$d.log" || true
done
exit "$status"
