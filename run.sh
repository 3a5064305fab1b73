#!/usr/bin/env bash
# Installs the dependencies, builds the game into build/ and starts it: a window when a display
# is present, otherwise a short headless auto-played run that prints its summary.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target quillo
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/quillo "$@"
fi
exec ./build/quillo --headless --autoplay --games 3 "$@"
