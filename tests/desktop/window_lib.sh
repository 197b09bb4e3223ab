# Helpers of the window tests, sourced after lib.sh inside the X display.

# start_window NAME [OPTIONS...]: runs the runner in a window with its own
# folders under $work/NAME (kept from an earlier start of the same NAME);
# sets $run, $pid and $wid, and returns once the opening is over.
start_window() {
  local name=$1 _
  run=$work/$1
  shift
  mkdir -p "$run"
  SDL_VIDEODRIVER=x11 "$DRESSUP" --data "$run/data" --album "$run/album" --outbox "$run/outbox" \
    --trace "$run/trace.jsonl" --log-input "$@" >"$run/out.txt" 2>"$run/err.txt" &
  pid=$!
  # xdotool gives up when a window it looks at goes away meanwhile (the
  # window manager's or SDL's own short-lived ones): ask again.
  # The game's window is the one that is shown.
  local candidate
  wid=
  for _ in $(seq 50); do
    for candidate in $(timeout 30 xdotool search --sync --pid "$pid" 2>/dev/null); do
      xwininfo -id "$candidate" 2>/dev/null | grep -q IsViewable && wid=$candidate && break
    done
    [ -n "$wid" ] && break
    sleep 0.2
  done
  [ -n "$wid" ] || fail "$name: no window for the runner: $(cat "$run/err.txt")"
  # The buttons appear after the 1 s opening.
  sleep 2.5
}

# stop_runner: kills the runner and any process of its, if still there.
stop_runner() {
  local box_process
  box_process=$(pgrep -P "$pid")
  # shellcheck disable=SC2086
  kill -KILL $box_process "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

# expect_clean_end WHAT [WRITES]: the runner ends within 20 s with exit code
# 0, and its settings file was written as it ended (WRITES times in all,
# default 1: the game itself flushes it after each saved picture).
expect_clean_end() {
  for _ in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    stop_runner
    fail "the runner still runs after $1 (stderr: $(cat "$run/err.txt"))"
  fi
  wait "$pid"
  expect_eq $? 0 "exit code after $1 (stderr: $(cat "$run/err.txt"))"
  local settings
  settings=$(cd "$run/data" && pwd)/settings.txt
  [ -f "$settings" ] || fail "no settings file after $1"
  expect_eq "$(q count "$run/trace.jsonl" kind=file "path=$settings")" "${2:-1}" "settings flushed after $1"
}

# wait_count COUNT FILE K=V...: true once json_query counts COUNT records (10 s at most).
wait_count() {
  local want=$1
  shift
  for _ in $(seq 100); do
    [ "$("$JQ" count "$@")" = "$want" ] && return 0
    sleep 0.1
  done
  return 1
}

# window_size: "W H" of the runner's window as the X server has it.
window_size() {
  xwininfo -id "$wid" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }'
}

# mean_grey IMAGE W H X Y: the mean brightness (0 to 1) of a rectangle.
mean_grey() {
  convert "$1" -crop "$2x$3+$4+$5" +repage -colorspace gray -format '%[fx:mean]' info:
}

# count_colours IMAGE W H X Y: how many colours a rectangle of the picture holds.
count_colours() {
  convert "$1" -crop "$2x$3+$4+$5" +repage -format '%k' info:
}

# gate_line N: waits until the runner has logged its Nth grown-up gate, and
# prints that line; fails after 10 s.
gate_line() {
  local line
  for _ in $(seq 100); do
    line=$(grep "input: grown-up gate '" "$run/err.txt" | sed -n "$1p")
    [ -n "$line" ] && { printf '%s\n' "$line"; return 0; }
    sleep 0.1
  done
  fail "no grown-up gate $1 (stderr: $(cat "$run/err.txt"))"
}

# gate_key LINE KEY: "X Y" of the gate's key KEY (a digit or cancel), read off its line.
gate_key() {
  local at
  at=$(printf '%s\n' "$1" | grep -o " $2@[0-9]*,[0-9]*" | cut -d@ -f2)
  [ -n "$at" ] || fail "no key $2 in '$1'"
  printf '%s\n' "${at/,/ }"
}

# gate_answer LINE: the product the gate's question asks for.
gate_answer() {
  local names=(zero one two three four five six seven eight nine) words a b i
  words=$(printf '%s\n' "$1" | sed "s/.*gate '\([a-z ]*\)'.*/\1/")
  for i in "${!names[@]}"; do
    [ "${words%% times *}" = "${names[$i]}" ] && a=$i
    [ "${words##* times }" = "${names[$i]}" ] && b=$i
  done
  [ -n "${a:-}" ] && [ -n "${b:-}" ] || fail "cannot read the question in '$1'"
  echo $((a * b))
}

# press_gate LINE DIGITS: clicks the gate's keys for DIGITS, one after the other.
press_gate() {
  local digits=$2 x y i
  for ((i = 0; i < ${#digits}; i++)); do
    read -r x y < <(gate_key "$1" "${digits:$i:1}")
    xdotool mousemove --window "$wid" "$x" "$y" click 1
    sleep 0.15
  done
}

# questions: how many exit questions the runner has drawn so far.
questions() {
  grep -c "input: exit question 'Do you want to quit?'" "$run/err.txt"
}

# wait_question N: waits until the runner has drawn its Nth exit question
# and sets $no_x $no_y $yes_x $yes_y to its buttons' centres; fails after 10 s.
wait_question() {
  local line
  for _ in $(seq 100); do
    line=$(grep "input: exit question 'Do you want to quit?'" "$run/err.txt" | sed -n "$1p")
    if [ -n "$line" ]; then
      read -r no_x no_y yes_x yes_y < <(printf '%s\n' "$line" |
        sed 's/.* no@\([0-9]*\),\([0-9]*\) yes@\([0-9]*\),\([0-9]*\)$/\1 \2 \3 \4/')
      # Drawn by the next frame.
      sleep 0.3
      return 0
    fi
    sleep 0.1
  done
  stop_runner
  fail "no exit question $1 (stderr: $(cat "$run/err.txt"))"
}

# wait_answers WORD N: waits until the question was answered WORD (yes or
# no) N times; fails after 10 s.
wait_answers() {
  for _ in $(seq 100); do
    [ "$(grep -c "input: exit question $1\$" "$run/err.txt")" -ge "$2" ] && { sleep 0.3; return 0; }
    sleep 0.1
  done
  stop_runner
  fail "the exit question was not answered $1 $2 times (stderr: $(cat "$run/err.txt"))"
}
