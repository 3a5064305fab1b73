#!/bin/sh
# The same seed on two fresh data folders must play the same games: the summaries, frame counts
# included, are identical. The console shows only the summary and warnings or errors. A run cut
# off before the wallet loaded says so instead of printing a start balance.
set -eu
quillo=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
"$quillo" --headless --autoplay --games 2 --seed 5 --data-dir "$work/d1" >"$work/out1" 2>&1
"$quillo" --headless --autoplay --games 2 --seed 5 --data-dir "$work/d2" >"$work/out2" 2>&1
grep '^quillo:' "$work/out1" >"$work/summary1"
grep '^quillo:' "$work/out2" >"$work/summary2"
cat "$work/summary1"
grep -q 'frames after start-up' "$work/summary1" || { echo "no frame count in the summary"; exit 1; }
cmp -s "$work/summary1" "$work/summary2" ||
  { echo "the same seed gave different runs:"; diff "$work/summary1" "$work/summary2"; exit 1; }

if grep -v '^quillo:' "$work/out1" | grep -v '\[warning\]\|\[error\]' | grep -q .; then
  echo "the console showed more than the summary, warnings and errors:"
  grep -v '^quillo:' "$work/out1" | grep -v '\[warning\]\|\[error\]' | head -5
  exit 1
fi

"$quillo" --headless --frames 1 --seed 5 --data-dir "$work/d1" >"$work/short" 2>&1
grep -q '^quillo: coins not loaded' "$work/short" ||
  { echo "a run cut off in start-up printed:"; cat "$work/short"; exit 1; }
