#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into its own folder
# (build-asan) and runs every test there. Sanitizer reports of every process go to log files; the
# run fails when a test fails or when a report is left that scripts/sanitize.supp does not name.
#
#   scripts/sanitize.sh [ctest arguments]      JOBS=n sets the build and test parallelism;
#                                              ORVANE_TEST_TIME_FACTOR=n (default 3) the tests' time factor.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build="$root/build-asan"
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
flags="-fsanitize=address,undefined -fsanitize-recover=address,undefined -fno-omit-frame-pointer"
links="-fsanitize=address,undefined"
# The instrumented program runs several times slower: the tests' time limits and their own waits
# are stretched by this factor (tests/CMakeLists.txt, tests/common/testtime.h).
export ORVANE_TEST_TIME_FACTOR=${ORVANE_TEST_TIME_FACTOR:-3}

if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$links" -DCMAKE_SHARED_LINKER_FLAGS="$links" \
    -DORVANE_TEST_TIME_FACTOR="$ORVANE_TEST_TIME_FACTOR"
elif ! grep -qx "ORVANE_TEST_TIME_FACTOR:STRING=$ORVANE_TEST_TIME_FACTOR" "$build/CMakeCache.txt"; then
  cmake -B "$build" -DORVANE_TEST_TIME_FACTOR="$ORVANE_TEST_TIME_FACTOR"
fi
cmake --build "$build" --parallel "$jobs"

logs="$build/sanitizer-logs" # tests/platform/CMakeLists.txt names it too
rm -rf "$logs"
mkdir -p "$logs"
# Reports do not stop a process (recover mode): the report filter below decides. Leak checking is
# off: the singletons of Qt and of the program live until exit by design. A crash is unwound the
# slow way, so that a jump to a null function still shows who made it.
export ASAN_OPTIONS="halt_on_error=0:detect_leaks=0:fast_unwind_on_fatal=0:log_path=$logs/asan:strip_path_prefix=$root/"
export UBSAN_OPTIONS="halt_on_error=0:print_stacktrace=1:log_path=$logs/ubsan:strip_path_prefix=$root/"

status=0
(cd "$build" && ctest --output-on-failure --parallel "$jobs" --timeout 900 "$@") || status=$?
python3 scripts/sanitizer-reports.py scripts/sanitize.supp "$logs" || status=1
exit "$status"
