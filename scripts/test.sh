#!/usr/bin/env bash
# Builds VEXO and runs every test: a bounded fuzzing run of the decoder, the receiver, the KISS
# deframer, the gateway and the file readers, the unit tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the whole suite (unit and end-to-end tests) on the ordinary
# build, whose summary closes the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test

jobs=$(nproc 2>/dev/null || echo 2)

echo "== fuzzing the decoder, the receiver, the gateway and the file readers =="
scripts/fuzz.sh

echo "== unit tests under the sanitizers =="
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVEXO_SANITIZE=ON -DVEXO_TESTS=ON -DVEXO_BENCH=OFF \
  -DVEXO_WITH_SDL=OFF >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" -E '^session\.'

echo "== build and test =="
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXO_TESTS=ON -DVEXO_BENCH=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
