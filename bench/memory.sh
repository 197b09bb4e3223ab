#!/usr/bin/env bash
# Resident size of the headless runner after 1 round and after ROUNDS rounds
# of plays (one round: cat, dog, bear, rabbit, each start -> body type ->
# every category once with an item chosen -> done -> save -> back), all in
# one process, driven through --script - and read from /proc/PID/status.
#
#   bench/memory.sh BUILD-FOLDER [ROUNDS]     (default 100)
#
# Runs without the Java host (--no-host): the figure is the native side's.
# Buttons without tags (done, save, back, the dog's arrow) are found once in
# a dump and tapped by their window coordinates afterwards.
set -uo pipefail

build=$(cd "${1:?usage: memory.sh BUILD-FOLDER [ROUNDS]}" && pwd)
rounds=${2:-100}
dressup=$build/dressup
jq=$build/json_query
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

coproc RUNNER { exec "$dressup" --headless --no-host --data "$work/data" --album "$work/album" \
  --outbox "$work/outbox" --script - 2>"$work/err.txt"; }
pid=$RUNNER_PID
in=${RUNNER[1]}
from=${RUNNER[0]}

fail() {
  echo "memory.sh: $*" >&2
  exit 1
}

send() {
  echo "$1" >&"$in"
  read -r answer <&"$from" || fail "the runner ended at '$1': $(cat "$work/err.txt")"
  case "$answer" in
    ok | "{"*) ;;
    *) fail "'$1' answered '$answer'" ;;
  esac
}

declare -A where
# tap_picture KEY FILE: taps the first visible node showing FILE, its place
# found once per KEY.
tap_picture() {
  if [ -z "${where[$1]:-}" ]; then
    send "dump -"
    printf '%s\n' "$answer" >"$work/dump.json"
    where[$1]=$("$jq" centre "$work/dump.json" "picture=$2") || fail "no $2 on screen"
  fi
  send "tap ${where[$1]}"
}

rss() {
  awk '/^VmRSS:/ {print $2}' "/proc/$pid/status"
}

play() {
  local animal=$1 name
  name=$(echo cat dog bear rabbit | cut -d' ' -f$((animal + 1)))
  send "wait 1.5"
  send "tap @$((20000 + animal))"
  send "wait 0.7"
  send "tap @10003"
  if [ "$animal" = 3 ]; then send "wait 1.3"; else send "wait 0.7"; fi
  case $animal in
    0 | 2) # modal pop-ups: open, drop in, choose (which closes it)
      local last=$((animal == 0 ? 70005 : 70006))
      for ((tag = 70001; tag <= last; tag++)); do
        send "tap @$tag"
        send "wait 0.7"
        send "tap @100"
        send "wait 0.2"
      done ;;
    1) # the dog's docked pop-up and its ring of categories
      send "tap @10000/100"
      for ((c = 1; c < 7; c++)); do
        tap_picture dogarrow dog_ui_button_yb.png
        send "frames 2"
        send "tap @10000/100"
        send "frames 2"
      done ;;
    3)
      for ((tag = 70001; tag <= 70006; tag++)); do
        send "tap @$tag"
        send "frames 2"
        send "tap @10000/100"
        send "frames 2"
      done ;;
  esac
  tap_picture "done$animal" "${name}_ui_button_done.png"
  send "wait 0.7"
  if [ "$animal" = 0 ]; then
    for tag in 9000 9001; do
      send "tap @$tag"
      send "wait 0.7"
      send "tap @100"
      send "wait 0.2"
    done
    tap_picture donebg cat_ui_button_done.png
    send "wait 0.7"
  fi
  tap_picture save ui_button_save.png
  send "frames 2"
  tap_picture back ui_button_back.png
  send "wait 1.2"
}

send "frames 1"
start=$(rss)
first=0
peak=0
began=$(date +%s%N)
for ((r = 1; r <= rounds; r++)); do
  for animal in 0 1 2 3; do play "$animal"; done
  now=$(rss)
  [ "$now" -gt "$peak" ] && peak=$now
  [ "$r" = 1 ] && first=$now
done
last=$(rss)
elapsed=$((($(date +%s%N) - began) / 1000000))
saved=$(ls "$work/data" | grep -c '\.png$')
send "quit"
wait "$pid"

growth=$(awk -v a="$first" -v b="$last" 'BEGIN {printf "%.1f", 100 * (b - a) / a}')
met=$(awk -v g="$growth" 'BEGIN {print (g <= 5) ? "met" : "MISSED"}')
echo "MEMORY runner RSS at start $start KB, after 1 round $first KB, after $rounds rounds $last KB" \
  "(peak $peak KB): growth $growth% (goal at most 5%: $met); $((rounds * 4)) plays in $elapsed ms," \
  "$saved pictures written"
