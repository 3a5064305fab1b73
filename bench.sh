#!/usr/bin/env bash
# Builds and runs every benchmark in bench/ (the optimised build that test.sh and run.sh share).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja
cmake --build build --parallel "$(nproc)"
for b in build/bench/*; do
  [ -x "$b" ] && "$b" "$@"
done
