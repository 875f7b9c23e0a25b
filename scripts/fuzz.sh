#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) in
# build-fuzz, runs every kept input of each target's corpus once, then fuzzes the targets one
# after the other for a bounded time in all: FUZZ_SECONDS (default 60), shared evenly.
#
#   decode_fuzz   lines handed to the decoder           kept inputs in fuzz/corpus_decode
#   receive_fuzz  TNC text through the receiver          kept inputs in fuzz/corpus_receive
#   kiss_fuzz     KISS frames through the deframer       kept inputs in fuzz/corpus_kiss
#   gateway_fuzz  radio and server lines, the gateway    kept inputs in fuzz/corpus_gateway
#   files_fuzz    backups and configuration files read,  kept inputs in fuzz/corpus_files
#                 written and read again
#
# A crash leaves its input in build-fuzz/crash-*; keep it as a regression case by copying it
# into the target's corpus under a name starting with "regress-".
set -euo pipefail
cd "$(dirname "$0")/.."

targets=(decode receive kiss gateway files)
seconds=${FUZZ_SECONDS:-60}
share=$(( seconds / ${#targets[@]} ))
(( share >= 1 )) || share=1
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVEXO_FUZZ=ON -DVEXO_TESTS=OFF -DVEXO_BENCH=OFF -DVEXO_WITH_SDL=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target "${targets[@]/%/_fuzz}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

for target in "${targets[@]}"; do
  fuzzer=build-fuzz/fuzz/${target}_fuzz
  kept=fuzz/corpus_${target}
  grown=build-fuzz/corpus_${target}  # what the run adds stays out of the tree
  mkdir -p "$grown"

  echo "== ${target}: kept inputs =="
  "$fuzzer" -runs=0 "$kept"

  echo "== ${target}: fuzzing for ${share} s =="
  "$fuzzer" -max_total_time="$share" -max_len=1024 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix=build-fuzz/ -print_final_stats=1 "$grown" "$kept"
done
