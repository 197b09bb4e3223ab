#!/usr/bin/env bash
# The runner in a window under Xvfb (the window draws in software into its
# own pixels and sends only what changed), pinned to one core: the process's CPU time from
# /proc over SECONDS in each state, as a share of one core:
#   start     the start scene, idle after its opening
#   mouth     the cat's dress-up scene, idle (its mouth animates)
#   popup     the same with the clothes pop-up open
#   hidden    the window unmapped (what minimising does without a window
#             manager: the game goes to the background)
# and then the start and mouth states again in a 1920x1080 window.
# Goals: under 2 % idle, under 3 % with the mouth (it changes about 2.5
# times a second, and the loop sleeps until each change is due), under 15 %
# with the pop-up, nothing drawn hidden. Beside each mouth figure: the one
# measured before the loop slept between the mouth's frames (it woke at 60 Hz).
#
#   bench/window_cpu.sh BUILD-FOLDER [SECONDS] [CPU] [--host]
# (default 10 s, core 2, without the Java host)
set -uo pipefail

if [ "${1:-}" != --inside ]; then
  build=$(cd "${1:?usage: window_cpu.sh BUILD-FOLDER [SECONDS] [CPU] [--host]}" && pwd)
  seconds=${2:-10}
  cpu=${3:-2}
  host=${4:-}
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "window_cpu.sh: no $tool: not measured"; exit 0; }
  done
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  # run SIZE SCREEN: every state at the window size SIZE ("" for the game's own).
  run() {
    local sizeArg=()
    [ -n "$1" ] && sizeArg=(--size "$1")
    # Where the buttons are, from headless dumps of the same size.
    printf '%s\n' "wait 1.5" "dump $work/start.json" "tap @20000" "wait 0.7" "dump $work/select.json" \
      "tap @10003" "wait 1" "dump $work/decorate.json" >"$work/script.txt"
    rm -rf "$work/probe"
    "$build/dressup" --headless --no-host "${sizeArg[@]}" --data "$work/probe" --script "$work/script.txt" \
      >/dev/null 2>&1 || { echo "window_cpu.sh: the headless probe failed"; return 1; }
    local points=""
    for pair in start:20000 select:10003 decorate:70002; do
      points="$points $("$build/json_query" centre "$work/${pair%%:*}.json" "${pair##*:}" | tr ' ' ,)"
    done
    xvfb-run -a -s "-screen 0 $2x24" bash "$0" --inside "$build" "$seconds" "$cpu" "$host" "$1" $points
  }
  run "" 1280x800 || exit 1
  run 1920x1080 2560x1440
  exit
fi

build=$2
seconds=$3
cpu=$4
host=$5
size=$6
read -r animal body category <<<"${*:7}"
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
hz=$(getconf CLK_TCK)

hostArg=(--no-host)
[ "$host" = --host ] && hostArg=()
sizeArg=()
[ -n "$size" ] && sizeArg=(--size "$size")
SDL_VIDEODRIVER=x11 taskset -c "$cpu" "$build/dressup" "${hostArg[@]}" "${sizeArg[@]}" --data "$work/data" \
  --album "$work/album" --outbox "$work/outbox" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
wid=$(timeout 30 xdotool search --sync --pid "$pid" | head -n 1)
[ -n "$wid" ] || { echo "window_cpu.sh: no window: $(cat "$work/err.txt")"; exit 1; }

# CPU ticks of the whole process, and of its main thread (the game's; the
# others play the music and, with --host, run the JVM).
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
mainTicks() { awk '{print $14 + $15}' "/proc/$pid/task/$pid/stat"; }
tap() { xdotool mousemove --window "$wid" "${1%,*}" "${1#*,}" click 1; }
# measure NAME GOAL [BEFORE]: CPU share over $seconds, against GOAL (percent).
measure() {
  local t0 t1 m0 m1 w0 w1
  t0=$(ticks)
  m0=$(mainTicks)
  w0=$(date +%s%N)
  sleep "$seconds"
  t1=$(ticks)
  m1=$(mainTicks)
  w1=$(date +%s%N)
  awk -v n="$1${size:+ $size}" -v g="$2" -v b="${3:-}" -v t="$((t1 - t0))" -v m="$((m1 - m0))" -v hz="$hz" \
    -v w="$((w1 - w0))" 'BEGIN {
    p = 100 * (t / hz) / (w / 1e9)
    printf "WINDOW %-7s %5.1f %% of a core over %.0f s, main thread %.1f %% (goal under %s %%: %s)%s\n", n, p,
      w / 1e9, 100 * (m / hz) / (w / 1e9), g, p < g ? "met" : "MISSED", b == "" ? "" : " before: " b " %"
  }'
}

sleep 5 # the opening, and the start-up behind it
measure start 2
tap "$animal"
sleep 1.5
tap "$body"
sleep 2
if [ -n "$size" ]; then
  measure mouth 3 "$([ "$size" = 1920x1080 ] && echo 9.3)"
  exit 0
fi
measure mouth 3 3.9
tap "$category"
sleep 1.5
measure popup 15
xdotool windowunmap "$wid"
sleep 1
measure hidden 1
xdotool windowmap "$wid"
