#!/bin/sh
# Two auto-played headless runs on one data folder: the first plays 20 games through the lobby
# (the level start after each result, Challenge in an idle lobby) and saves; the second plays 5
# more and must start from the coins and levels the first one ended with. In each run every
# level won passes one level.
set -eu
quillo=$1
data=$2
rm -rf "$data"
first=$("$quillo" --headless --autoplay --games 20 --seed 1 --data-dir "$data" --trace --offline 2>&1)
second=$("$quillo" --headless --autoplay --games 5 --seed 1 --data-dir "$data" --trace --offline 2>&1)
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
# Every coin a run moves shows as a "Ledger:" line: entries, game settlements, the
# multiplier's extra coins and the lobby's prizes (the progress chest). Replayed in order from the run's start coins they must reach each
# settlement's balance and the run's end coins, and a level's entry is its stake x 2^exponent.
check_ledger() {
  echo "$1" | awk '
    /^quillo: coins / { split($0, c, /coins | -> | \(/); start = c[2]; end = c[3]; have = 1 }
    /^Ledger: / { lines[++n] = $0 }
    END {
      if (!have) { print "no coins line"; exit 1 }
      balance = start
      for (i = 1; i <= n; i++) {
        split(lines[i], f, " ")
        if (f[4] == "entry") { balance -= f[5]; continue }
        if (f[4] == "multiplier") { balance += f[6]; continue }
        # Ledger: KEY goods ID xCOUNT [ID xCOUNT...] balance B -> A (result), a grant outside
        # the table such as the chest; only an applied one moves the balance
        if (f[3] == "goods") {
          for (j = 4; j < length(f) && f[j] != "balance"; j++) {}
          if (f[j + 1] != balance) { print "balance " f[j + 1] " where the ledger holds " balance ": " lines[i]; exit 1 }
          balance = f[j + 3]; prizes++; continue
        }
        # Ledger: game G mode M level L exponent X stake S entry E result R won W payout P
        # balance B -> A (applied)
        x = f[9]; s = f[11]; e = f[13]; p = f[19]; b = f[21]; a = f[23]
        if (f[5] == "level" && e > 0 && e != s * 2 ^ x) {
          print "entry " e " is not " s " x 2^" x ": " lines[i]; exit 1 }
        if (b != balance) { print "balance " b " where the ledger holds " balance ": " lines[i]; exit 1 }
        if (a != b + p) { print "balance " b " " p " is not " a ": " lines[i]; exit 1 }
        balance = a
      }
      if (balance != end) { print "the ledger ends at " balance ", the run at " end; exit 1 }
      print "ledger: " n " lines add up from " start " to " end ", " prizes + 0 " lobby prizes among them"
    }' || { echo "the Ledger lines do not add up"; exit 1; }
}
check_run "$first" 20
check_run "$second" 5
check_ledger "$first"
check_ledger "$second"

end_coins=$(field "$first" 's/^quillo: coins .* -> \(-\{0,1\}[0-9]*\) .*/\1/p')
end_levels=$(field "$first" 's/.*levels passed [0-9]* -> \([0-9]*\)$/\1/p')
start_coins=$(field "$second" 's/^quillo: coins \(-\{0,1\}[0-9]*\) -> .*/\1/p')
start_levels=$(field "$second" 's/.*levels passed \([0-9]*\) -> .*/\1/p')
[ -n "$end_coins" ] && [ "$end_coins" = "$start_coins" ] ||
  { echo "coins: the first run ended with '$end_coins', the second began with '$start_coins'"; exit 1; }
[ -n "$end_levels" ] && [ "$end_levels" = "$start_levels" ] ||
  { echo "levels: the first run ended with '$end_levels', the second began with '$start_levels'"; exit 1; }
[ "$end_levels" -ge 1 ] || echo "note: no level was passed in the first run"
