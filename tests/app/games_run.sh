#!/bin/sh
# Two auto-played headless runs on one data folder: the first plays 20 games through the lobby
# (the level start after each result, Challenge in an idle lobby) and saves; the second plays 5
# more and must start from the coins and levels the first one ended with. In each run every
# level won passes one level.
set -eu
quillo=$1
data=$2
rm -rf "$data"
first=$("$quillo" --headless --autoplay --games 20 --seed 1 --data-dir "$data")
second=$("$quillo" --headless --autoplay --games 5 --seed 1 --data-dir "$data")
echo "$first" | grep '^quillo:'
echo "$second" | grep '^quillo:'

field() { echo "$1" | sed -n "$2"; }
check_run() {
  out=$1
  want=$2
  games=$(field "$out" 's/^quillo: games \([0-9]*\),.*/\1/p')
  wins=$(field "$out" 's/^quillo: games [0-9]*, wins \([0-9]*\),.*/\1/p')
  from=$(field "$out" 's/.*levels passed \([0-9]*\) -> .*/\1/p')
  to=$(field "$out" 's/.*levels passed [0-9]* -> \([0-9]*\)$/\1/p')
  if echo "$out" | grep -q '^quillo: out of coins'; then
    echo "note: the run ran out of coins after $games games"
  else
    [ "${games:-0}" -eq "$want" ] || { echo "the run played '$games' games, not $want"; exit 1; }
  fi
  [ $((to - from)) -eq "$wins" ] ||
    { echo "levels passed went $from -> $to over $wins level wins"; exit 1; }
}
check_run "$first" 20
check_run "$second" 5

end_coins=$(field "$first" 's/^quillo: coins .* -> \(-\{0,1\}[0-9]*\) .*/\1/p')
end_levels=$(field "$first" 's/.*levels passed [0-9]* -> \([0-9]*\)$/\1/p')
start_coins=$(field "$second" 's/^quillo: coins \(-\{0,1\}[0-9]*\) -> .*/\1/p')
start_levels=$(field "$second" 's/.*levels passed \([0-9]*\) -> .*/\1/p')
[ -n "$end_coins" ] && [ "$end_coins" = "$start_coins" ] ||
  { echo "coins: the first run ended with '$end_coins', the second began with '$start_coins'"; exit 1; }
[ -n "$end_levels" ] && [ "$end_levels" = "$start_levels" ] ||
  { echo "levels: the first run ended with '$end_levels', the second began with '$start_levels'"; exit 1; }
[ "$end_levels" -ge 1 ] || echo "note: no level was passed in the first run"
