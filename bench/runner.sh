#!/usr/bin/env bash
# The runner's timings, each run repeated and the median taken:
#   - start-up to the first frame drawn (a script of one `shot`), without
#     and with the Java host;
#   - headless simulation: a script of long waits, frames per second;
#   - saving a 1920x1080 picture with the real Java host: from the `tap` on
#     the save button to the host's report in the trace.
#
#   bench/runner.sh BUILD-FOLDER [RUNS]     (default 11)
set -uo pipefail

build=$(cd "${1:?usage: runner.sh BUILD-FOLDER [RUNS]}" && pwd)
runs=${2:-11}
dressup=$build/dressup
jq=$build/json_query
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "runner.sh: $*" >&2
  exit 1
}

now_ns() { date +%s%N; }

median() {
  sort -n | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

# time_run SCRIPT-TEXT ARGS...: prints the run's wall time in ms (fails on an error exit).
time_run() {
  local text=$1
  shift
  printf '%s\n' "$text" >"$work/script.txt"
  rm -rf "$work/data"
  local t0 t1
  t0=$(now_ns)
  "$dressup" --headless --data "$work/data" --album "$work/album" --outbox "$work/outbox" \
    --script "$work/script.txt" "$@" >"$work/out.txt" 2>"$work/err.txt" || fail "runner failed: $(cat "$work/err.txt")"
  t1=$(now_ns)
  awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.1f\n", (b - a) / 1e6}'
}

host=yes
"$dressup" --headless --data "$work/probe" --script /dev/null >/dev/null 2>"$work/probe.txt"
grep -q "running without the Java host" "$work/probe.txt" && host=no

# --- start-up ---------------------------------------------------------------------
shot="shot $work/first.png"
nohost=$(for ((i = 0; i < runs; i++)); do time_run "$shot" --no-host; done | median)
nohost_frames=$(for ((i = 0; i < runs; i++)); do time_run "frames 1" --no-host; done | median)
echo "STARTUP no host: to the first frame drawn and written (shot) $nohost ms; to the first frame without a" \
  "picture (frames 1) $nohost_frames ms (median of $runs)"
if [ "$host" = yes ]; then
  withhost=$(for ((i = 0; i < runs; i++)); do time_run "$shot"; done | median)
  withhost_frames=$(for ((i = 0; i < runs; i++)); do time_run "frames 1"; done | median)
  echo "STARTUP with the Java host: shot $withhost ms; frames 1 $withhost_frames ms (median of $runs);" \
    "the JVM adds $(awk -v a="$nohost" -v b="$withhost" 'BEGIN {printf "%.1f", b - a}') ms"
else
  echo "STARTUP with the Java host: not measured, the host cannot start here: $(cat "$work/probe.txt")"
fi

# --- headless simulation ----------------------------------------------------------------
# 600 s of game time (36,000 frames) on the start scene and on a decorate scene.
seconds=600
frames=$((seconds * 60))
long="wait $((seconds / 2))
tap @20000
wait 0.7
tap @10003
wait 0.7
tap @70002
wait $((seconds / 2 - 2))"
hl=$(for ((i = 0; i < 5; i++)); do time_run "$long" --no-host; done | median)
net=$(awk -v t="$hl" -v s="$nohost_frames" 'BEGIN {printf "%.1f", t - s}')
fps=$(awk -v f="$frames" -v t="$hl" 'BEGIN {printf "%.0f", f / (t / 1000)}')
netfps=$(awk -v f="$frames" -v t="$net" 'BEGIN {printf "%.0f", f / (t / 1000)}')
met=$(awk -v f="$fps" 'BEGIN {print (f >= 2000) ? "met" : "MISSED"}')
echo "HEADLESS runner: $frames frames ($seconds s of game time) in $hl ms: $fps frames/s with start-up," \
  "$netfps frames/s without it; $(awk -v f="$fps" 'BEGIN {printf "%.0f", f / 60}') times real time (goal 2000: $met)"

# --- saving with the real host ------------------------------------------------------------
if [ "$host" = yes ]; then
  rm -rf "$work/data"
  coproc RUNNER { exec "$dressup" --headless --size 1920x1080 --data "$work/data" --album "$work/album" \
    --outbox "$work/outbox" --trace "$work/trace.jsonl" --script - 2>"$work/err.txt"; }
  in=${RUNNER[1]}
  from=${RUNNER[0]}
  send() {
    echo "$1" >&"$in"
    read -r answer <&"$from" || fail "the runner ended at '$1': $(cat "$work/err.txt")"
    case "$answer" in
      ok | "{"*) ;;
      *) fail "'$1' answered '$answer'" ;;
    esac
  }
  centre() {
    send "dump -"
    printf '%s\n' "$answer" >"$work/dump.json"
    "$jq" centre "$work/dump.json" "picture=$1" || fail "no $1 on screen"
  }
  send "wait 1.5"
  send "tap @20002"
  send "wait 0.7"
  send "tap @10004"
  send "wait 0.7"
  send "tap $(centre bear_ui_button_done.png)"
  send "wait 0.7"
  save=$(centre ui_button_save.png)
  times=()
  for ((i = 0; i < runs; i++)); do
    before=$(grep -c '>>>>>>pictureDidSave' "$work/trace.jsonl")
    t0=$(now_ns)
    send "tap $save"
    polls=0
    while [ "$(grep -c '>>>>>>pictureDidSave' "$work/trace.jsonl")" -le "$before" ]; do
      send "frames 1"
      polls=$((polls + 1))
      [ "$polls" -lt 1000 ] || fail "no report from the host after the save"
    done
    t1=$(now_ns)
    times+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.1f", (b - a) / 1e6}')")
    send "frames 10"
  done
  send "dump -"
  printf '%s\n' "$answer" >"$work/saved.json"
  picture=$("$jq" get "$work/saved.json" settings.PICTURE)
  send "quit"
  wait "$RUNNER_PID"
  ms=$(printf '%s\n' "${times[@]}" | median)
  echo "SAVE runner with the Java host, 1920x1080: tap to the host's report $ms ms (median of $runs;" \
    "PICTURE now $picture, album holds $(ls "$work/album" | wc -l) files)"
else
  echo "SAVE runner with the Java host: not measured, the host cannot start here"
fi
