#!/usr/bin/env bash
# Runs one fuzzer for as long as asked: ./fuzz.sh TARGET SECONDS [libFuzzer options...]
# Targets: tables encrypted_file prefs template settings saves. Inputs it finds are kept in
# build-fuzz/fuzz/TARGET-found; a crashing input is written beside them as TARGET-crash-*.
set -euo pipefail
cd "$(dirname "$0")"
if [ $# -lt 2 ]; then
  echo "usage: $0 TARGET SECONDS [libFuzzer options...]" >&2
  exit 2
fi
target=$1 seconds=$2
shift 2
if [ ! -d "fuzz/$target/corpus" ]; then
  echo "no fuzzer named $target (see fuzz/)" >&2
  exit 2
fi
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLO_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build build-fuzz --target "fuzz_$target" --parallel "$(nproc)"
found=build-fuzz/fuzz/$target-found
mkdir -p "$found"
exec "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="build-fuzz/fuzz/$target-" "$@" "$found" "fuzz/$target/corpus"
