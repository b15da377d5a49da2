#!/bin/bash
# Installs the packages, builds with warnings as errors and with AddressSanitizer
# and UndefinedBehaviorSanitizer, runs clang-tidy and every test, checks the
# formatting, and gives each fuzz target a short bounded run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)

echo "== formatting"
mapfile -t sources < <(git ls-files '*.cpp' '*.h' '*.hpp')
if [ "${#sources[@]}" -gt 0 ]; then
  clang-format --dry-run --Werror "${sources[@]}"
fi

echo "== sanitized build and tests"
cmake -S . -B build-ci -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DKESTREL_WERROR=ON -DKESTREL_SANITIZE=ON -DKESTREL_BUILD_BENCH=OFF
cmake --build build-ci -j "$jobs"

echo "== clang-tidy"
KESTREL_TIDY_BUILD=build-ci bash scripts/tidy.sh
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
ctest --test-dir build-ci --output-on-failure -j "$jobs" --timeout 300

echo "== benchmarks build"
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTREL_BUILD_TESTS=OFF
cmake --build build-bench -j "$jobs"

echo "== fuzzing"
CXX=clang++ CC=clang cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKESTREL_FUZZ=ON -DKESTREL_BUILD_GUI=OFF -DKESTREL_BUILD_TESTS=OFF -DKESTREL_BUILD_BENCH=OFF
cmake --build build-fuzz -j "$jobs"
fuzz_seconds=${KESTREL_FUZZ_SECONDS:-30}
shopt -s nullglob
for target in build-fuzz/fuzz/*/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus=fuzz/corpus/$name
  mkdir -p "build-fuzz/corpus/$name"
  echo "-- $name (${fuzz_seconds}s)"
  seeds=()
  [ -d "$corpus" ] && seeds=("$corpus")
  "$target" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
    "build-fuzz/corpus/$name" "${seeds[@]}" >"build-fuzz/$name.log" 2>&1 \
    || { tail -50 "build-fuzz/$name.log"; exit 1; }
done
echo "== all checks passed"
