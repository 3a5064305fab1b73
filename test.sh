#!/usr/bin/env bash
# Installs the dependencies, builds everything into build/ and runs every test; then the same
# suite under AddressSanitizer + UndefinedBehaviorSanitizer (build-asan/), the threaded tests
# under ThreadSanitizer (build-tsan/) and a short run of every fuzzer (build-fuzz/).
# QUILLO_HARDENING=0 stops after the first stage, for a quicker local run; QUILLO_JOBS=N runs N
# jobs at a time instead of one per core. Each stage prints how long it took and the free disk.
# The sanitizer trees are removed once their stage passes, so that the stages never hold more than
# one of them at a time; QUILLO_KEEP_BUILDS=1 keeps them, and a failed stage always keeps its tree.
# build-fuzz stays: it holds what ./fuzz.sh has found.
# Arguments go to the first ctest only.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
jobs=${QUILLO_JOBS:-$(nproc)}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The compiler cache sees paths relative to the clone and ignores the build folder, so a clone
# anywhere hits what another clone or worktree of this repository compiled.
export CCACHE_BASEDIR="$(pwd -P)" CCACHE_NOHASHDIR=1

run_start=$SECONDS
stage_start=$SECONDS
step_start=$SECONDS
stage() {
  echo "== $1 ($(df -h --output=avail . | tail -1 | tr -d ' ') free)"
  stage_start=$SECONDS
  step_start=$SECONDS
}
# Prints how long the stage's build took, so that a slow stage shows whether to look at the
# compile or at the tests.
built() {
  echo "== $1: build took $((SECONDS - step_start)) s"
  step_start=$SECONDS
}
stage_done() {
  echo "== $1 took $((SECONDS - stage_start)) s (tests $((SECONDS - step_start)) s)"
}
drop_tree() {
  if [ "${QUILLO_KEEP_BUILDS:-0}" != 1 ]; then
    rm -rf "$1"
  fi
}

# The GPU renderer's test needs a display: where none is set, a private Xvfb gives one to the
# first stage only (it is skipped without one, and kept out of the sanitizer stages).
gpu_display=${DISPLAY:-}
xvfb_pid=""
stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  fi
}
trap stop_xvfb EXIT
if [ -z "$gpu_display" ] && command -v Xvfb >/dev/null 2>&1; then
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    [ -s "$display_file" ] && break
    sleep 0.1
  done
  if [ -s "$display_file" ]; then
    gpu_display=":$(tr -d '[:space:]' <"$display_file")"
  else
    echo "== Xvfb did not start; the GPU renderer's test is skipped"
    stop_xvfb
  fi
  rm -f "$display_file"
fi

stage "Build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$jobs"
built "Build and tests"
DISPLAY=$gpu_display ctest --test-dir build --output-on-failure --parallel "$jobs" "$@"
stage_done "Build and tests"
stop_xvfb
unset DISPLAY

if [ "${QUILLO_HARDENING:-1}" = 0 ]; then
  echo "== All stages took $((SECONDS - run_start)) s"
  exit 0
fi

stage "AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLO_SANITIZE=ON \
  -DQUILLO_BUILD_BENCH=OFF
cmake --build build-asan --parallel "$jobs"
built "AddressSanitizer + UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure --parallel "$jobs"
stage_done "AddressSanitizer + UndefinedBehaviorSanitizer"
drop_tree build-asan

stage "ThreadSanitizer"
tsan_tests=(engine_core_tests engine_storage_tests frame_core_tests platform_tests
  config_files_tests data_wallet_test data_user_cache_test data_remote_config_test
  data_game_prefs_test data_watchdog_test data_level_progress_test data_ledger_test
  data_save_recovery_test ads_tests
  services_probe_tests services_launch_tests)
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLO_TSAN=ON \
  -DQUILLO_BUILD_BENCH=OFF
cmake --build build-tsan --parallel "$jobs" --target "${tsan_tests[@]}"
built "ThreadSanitizer"
for t in "${tsan_tests[@]}"; do
  find build-tsan/tests -name "$t" -type f -executable
done | TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  xargs -P "$jobs" -I{} sh -c 'cd "$(dirname {})" && ./"$(basename {})" --gtest_brief=1 >"$(basename {})".log 2>&1 || { cat "$(basename {})".log; echo "FAILED: {}"; exit 1; }'
stage_done "ThreadSanitizer"
drop_tree build-tsan

stage "Fuzzers"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLO_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
cmake --build build-fuzz --parallel "$jobs" --target quillo_fuzzers
built "Fuzzers"
ctest --test-dir build-fuzz --output-on-failure --parallel "$jobs" -L fuzz
stage_done "Fuzzers"
echo "== All stages took $((SECONDS - run_start)) s"
