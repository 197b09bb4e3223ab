#!/usr/bin/env bash
# The runner in a window under Xvfb (the accelerated renderer there is
# OpenGL on llvmpipe), pinned to one core: the process's CPU time from
# /proc over SECONDS in each state, as a share of one core:
#   start     the start scene, idle after its opening
#   mouth     the cat's dress-up scene, idle (its mouth animates)
#   popup     the same with the clothes pop-up open
#   hidden    the window unmapped (what minimising does without a window
#             manager: the game goes to the background)
# Goals: under 2 % idle, under 15 % with the mouth, nothing drawn hidden.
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
  # Where the buttons are, from headless dumps of the same size.
  printf '%s\n' "wait 1.5" "dump $work/start.json" "tap @20000" "wait 0.7" "dump $work/select.json" \
    "tap @10003" "wait 1" "dump $work/decorate.json" >"$work/script.txt"
  "$build/dressup" --headless --no-host --data "$work/probe" --script "$work/script.txt" >/dev/null 2>&1 ||
    { echo "window_cpu.sh: the headless probe failed"; exit 1; }
  points=""
  for pair in start:20000 select:10003 decorate:70002; do
    points="$points $("$build/json_query" centre "$work/${pair%%:*}.json" "${pair##*:}" | tr ' ' ,)"
  done
  exec xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" --inside "$build" "$seconds" "$cpu" "$host" $points
fi

build=$2
seconds=$3
cpu=$4
host=$5
read -r animal body category <<<"${*:6}"
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
hz=$(getconf CLK_TCK)

hostArg=(--no-host)
[ "$host" = --host ] && hostArg=()
SDL_VIDEODRIVER=x11 taskset -c "$cpu" "$build/dressup" "${hostArg[@]}" --data "$work/data" --album "$work/album" \
  --outbox "$work/outbox" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
wid=$(timeout 30 xdotool search --sync --pid "$pid" | head -n 1)
[ -n "$wid" ] || { echo "window_cpu.sh: no window: $(cat "$work/err.txt")"; exit 1; }

# CPU ticks of the whole process, and of its main thread (the game's; the
# others play the music and, with --host, run the JVM).
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
mainTicks() { awk '{print $14 + $15}' "/proc/$pid/task/$pid/stat"; }
tap() { xdotool mousemove --window "$wid" "${1%,*}" "${1#*,}" click 1; }
# measure NAME GOAL: CPU share over $seconds, against GOAL (percent).
measure() {
  local t0 t1 m0 m1 w0 w1
  t0=$(ticks)
  m0=$(mainTicks)
  w0=$(date +%s%N)
  sleep "$seconds"
  t1=$(ticks)
  m1=$(mainTicks)
  w1=$(date +%s%N)
  awk -v n="$1" -v g="$2" -v t="$((t1 - t0))" -v m="$((m1 - m0))" -v hz="$hz" -v w="$((w1 - w0))" 'BEGIN {
    p = 100 * (t / hz) / (w / 1e9)
    printf "WINDOW %-7s %5.1f %% of a core over %.0f s, main thread %.1f %% (goal under %s %%: %s)\n", n, p, w / 1e9,
      100 * (m / hz) / (w / 1e9), g, p < g ? "met" : "MISSED"
  }'
}

sleep 5 # the opening, and the start-up behind it
measure start 2
tap "$animal"
sleep 1.5
tap "$body"
sleep 2
measure mouth 15
tap "$category"
sleep 1.5
measure popup 15
xdotool windowunmap "$wid"
sleep 1
measure hidden 1
xdotool windowmap "$wid"
