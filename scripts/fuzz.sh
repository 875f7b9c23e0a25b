#!/usr/bin/env bash
# Builds the decoder's fuzz target (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz, runs every kept input of fuzz/corpus_decode once,
# then fuzzes for a bounded time: FUZZ_SECONDS (default 60).
#
# A crash leaves its input in build-fuzz/crash-*; keep it as a regression case by copying it
# into fuzz/corpus_decode/ under a name starting with "regress-".
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVEXO_FUZZ=ON -DVEXO_TESTS=OFF -DVEXO_BENCH=OFF -DVEXO_WITH_SDL=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target decode_fuzz

fuzzer=build-fuzz/fuzz/decode_fuzz
kept=fuzz/corpus_decode
grown=build-fuzz/corpus_decode  # what the run adds stays out of the tree
mkdir -p "$grown"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

echo "== kept inputs =="
"$fuzzer" -runs=0 "$kept"

echo "== fuzzing for ${seconds} s =="
"$fuzzer" -max_total_time="$seconds" -max_len=1024 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix=build-fuzz/ -print_final_stats=1 "$grown" "$kept"
