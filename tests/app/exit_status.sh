#!/bin/sh
# How the app ends when it cannot or must not run: a data folder another copy holds, a package
# without a readable manifest, and a quit signal in the middle of a headless game; and the lost
# wallet the next start reports.
set -u
quillo=$1
work=$2
package=$3
rm -rf "$work"
mkdir -p "$work"
fail() { echo "$1"; exit 1; }
now_ms() { date +%s%3N; }

# A folder in use: the second copy names it and ends before it touches a save.
mkdir -p "$work/held"
flock -n "$work/held/quillo.lock" sleep 30 &
holder=$!
sleep 0.2
out=$("$quillo" --headless --frames 60 --data-dir "$work/held" 2>&1)
status=$?
kill "$holder" 2>/dev/null
[ "$status" -eq 2 ] || fail "a held data folder ended with status $status: $out"
echo "$out" | grep -q "is in use" || fail "the held folder is not named: $out"
[ ! -e "$work/held/Data" ] || fail "the second copy wrote into the held folder"

# A package that cannot open ends the app at once with its message and status 3.
for manifest in missing invalid; do
  assets="$work/assets-$manifest"
  mkdir -p "$assets/DefaultPackage"
  for file in "$package"/*; do ln -s "$file" "$assets/DefaultPackage/"; done
  rm "$assets/DefaultPackage/Manifest.json"
  [ "$manifest" = invalid ] && printf '{"bundles": [' > "$assets/DefaultPackage/Manifest.json"
  began=$(now_ms)
  out=$(timeout 20 "$quillo" --headless --autoplay --games 3 --assets "$assets" \
    --data-dir "$work/data-$manifest" 2>&1)
  status=$?
  took=$(($(now_ms) - began))
  [ "$status" -eq 3 ] || fail "a $manifest manifest ended with status $status"
  echo "$out" | grep -q "cannot start" || fail "a $manifest manifest gave no message: $out"
  echo "$out" | grep -q "coins 0 -> 0" && fail "a $manifest manifest printed a summary"
  [ "$took" -lt 1500 ] || fail "a $manifest manifest took $took ms to end"
done

# SIGTERM during a game: the quit path runs (summary, "AppQuit"), then status 128 + 15.
log="$work/term.log"
"$quillo" --headless --autoplay --games 50 --seed 1 --data-dir "$work/term" --trace >"$log" 2>&1 &
app=$!
tries=0
# The second table: the run's services (analytics among them) are up by then.
until [ "$(grep -c '^Scene: SceneGame ready' "$log")" -ge 2 ]; do
  tries=$((tries + 1))
  [ "$tries" -lt 300 ] || { kill -9 "$app"; fail "no table opened"; }
  sleep 0.1
done
kill -TERM "$app"
wait "$app"
status=$?
[ "$status" -eq 143 ] || fail "SIGTERM ended with status $status"
grep -q '^quillo: games ' "$log" || fail "SIGTERM printed no summary"
grep -q '"AppQuit"' "$work/term/analytics.jsonl" || fail "SIGTERM sent no AppQuit"
# A wallet gone from beside a level summary with progress is reported as the loss it is.
passed=$(sed -n 's/.*levels passed [0-9]* -> \([0-9]*\)$/\1/p' "$log")
if [ "${passed:-0}" -gt 0 ]; then
  rm "$work/term/Data/AssetData.d"
  out=$("$quillo" --headless --frames 120 --data-dir "$work/term" 2>&1)
  echo "$out" | grep -q "coins are lost" || fail "a lost wallet went unreported: $out"
else
  echo "note: no level was passed before the signal; the lost-wallet check did not run"
fi
echo "every exit status holds"
