#!/bin/sh
# Two auto-played headless runs on one data folder: the first plays its games and saves; the
# second must start from the coins and levels the first one ended with.
set -eu
quillo=$1
data=$2
rm -rf "$data"
first=$("$quillo" --headless --autoplay --games 3 --seed 1 --data-dir "$data")
second=$("$quillo" --headless --autoplay --games 3 --seed 1 --data-dir "$data")
echo "$first" | grep '^quillo:'
echo "$second" | grep '^quillo:'
games=$(echo "$first" | sed -n 's/^quillo: games \([0-9]*\),.*/\1/p')
[ "${games:-0}" -ge 1 ] || { echo "the first run played no game"; exit 1; }
end_coins=$(echo "$first" | sed -n 's/^quillo: coins .* -> \(-\{0,1\}[0-9]*\) .*/\1/p')
end_levels=$(echo "$first" | sed -n 's/.*levels passed [0-9]* -> \([0-9]*\)$/\1/p')
start_coins=$(echo "$second" | sed -n 's/^quillo: coins \(-\{0,1\}[0-9]*\) -> .*/\1/p')
start_levels=$(echo "$second" | sed -n 's/.*levels passed \([0-9]*\) -> .*/\1/p')
[ -n "$end_coins" ] && [ "$end_coins" = "$start_coins" ] ||
  { echo "coins: the first run ended with '$end_coins', the second began with '$start_coins'"; exit 1; }
[ -n "$end_levels" ] && [ "$end_levels" = "$start_levels" ] ||
  { echo "levels: the first run ended with '$end_levels', the second began with '$start_levels'"; exit 1; }
[ "$end_levels" -ge 1 ] || echo "note: no level was passed in the first run"
