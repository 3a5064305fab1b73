#!/usr/bin/env bash
# Installs the dependencies, builds everything into build/ and runs every test. With
# QUILLO_HARDENING=1 it then runs the same suite under AddressSanitizer + UndefinedBehaviorSanitizer
# (build-asan/), the threaded tests under ThreadSanitizer (build-tsan/) and a short run of every
# fuzzer (build-fuzz/).
# Arguments go to the first ctest only.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$jobs"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir build --output-on-failure --parallel "$jobs" "$@"

# The hardening stages below run when QUILLO_HARDENING=1.
if [ "${QUILLO_HARDENING:-0}" != 1 ]; then
  exit 0
fi

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLO_SANITIZE=ON \
  -DQUILLO_BUILD_BENCH=OFF
cmake --build build-asan --parallel "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure --parallel "$jobs"

echo "== ThreadSanitizer"
tsan_tests=(engine_core_tests engine_storage_tests frame_core_tests platform_tests
  data_wallet_test data_user_cache_test data_remote_config_test data_game_prefs_test
  data_watchdog_test data_level_progress_test ads_tests services_launch_tests)
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLO_TSAN=ON \
  -DQUILLO_BUILD_BENCH=OFF
cmake --build build-tsan --parallel "$jobs" --target "${tsan_tests[@]}"
for t in "${tsan_tests[@]}"; do
  find build-tsan/tests -name "$t" -type f -executable
done | TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  xargs -P "$jobs" -I{} sh -c 'cd "$(dirname {})" && ./"$(basename {})" --gtest_brief=1 >"$(basename {})".log 2>&1 || { cat "$(basename {})".log; echo "FAILED: {}"; exit 255; }'

echo "== Fuzzers"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLO_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
cmake --build build-fuzz --parallel "$jobs" --target quillo_fuzzers
ctest --test-dir build-fuzz --output-on-failure --parallel "$jobs" -L fuzz
