# The window as a person uses it, under Xvfb with xdotool:
#  - Escape is the back key: the game asks the host, and the exit question
#    comes up as a message box; No (its Escape key, and its Return and Space
#    keys too) goes on playing, a click on Yes ends the run with exit code 0
#    and the settings flushed;
#  - after No, a click on the start scene's cat button plays "sub_button.wav"
#    and slides in the cat's selection scene; F1 arrives as the menu key;
#  - SIGTERM ends the run the same clean way, also after the dog's dressing
#    scene was shown;
#  - closing the window (WM_DELETE_WINDOW, as from a window manager, or
#    Alt+F4) asks the same question; a second close while it is up (of the
#    window again, or of the box) ends the run cleanly.
# $1 is the close_window helper ("" when it was not built: that part is
# skipped). Skipped (77) without xvfb-run, xdotool, xwininfo or the Java host.
. "$(dirname "$0")/lib.sh"

if [ "${1:-}" != --inside ]; then
  for tool in xvfb-run xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "SKIP: no $tool"; exit 77; }
  done
  require_host
  # Where the cat button is, from a headless dump of the same size.
  headless "wait 1.5
dump $work/start.json" --no-host
  expect_eq "$rc" 0 "headless dump (stderr: $err)"
  read -r x y < <(q centre "$work/start.json" 20000)
  # The dog button, and a body-type button on the dog's selection scene.
  read -r dx dy < <(q centre "$work/start.json" 20001)
  headless "wait 1.5
tap @20001
wait 0.6
dump $work/dog.json" --no-host
  expect_eq "$rc" 0 "headless dog dump (stderr: $err)"
  read -r bx by < <(q centre "$work/dog.json" 10004)
  exec xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" "$DRESSUP" "$JQ" --inside "$x" "$y" "${1:-}" \
    "$dx" "$dy" "$bx" "$by"
fi
x=$2
y=$3
close_window=${4:-}
dog_x=$5
dog_y=$6
body_x=$7
body_y=$8
. "$(dirname "$0")/window_lib.sh"

# boxes: the ids of the top-level windows named as the runner's window, but
# not the runner's window: its message boxes (made by a child process, so
# not found by --pid; xdotool's --name does not match after the JVM changed
# the locale, xwininfo reads the names).
boxes() {
  local id
  xwininfo -root -children | grep -F '"Dress Up: Pet Party": ' | while read -r id _; do
    [ $((id)) != "$wid" ] && echo $((id))
  done
}

# wait_box: sets $box to the message box's id; fails after 10 s without one.
wait_box() {
  for _ in $(seq 100); do
    box=$(boxes | head -n 1)
    [ -n "$box" ] && return 0
    sleep 0.1
  done
  stop_runner
  fail "no message box for the exit question (stderr: $(cat "$run/err.txt"))"
}

# wait_no_box: fails when a message box is still up after 10 s.
wait_no_box() {
  for _ in $(seq 100); do
    if [ -z "$(boxes)" ]; then
      # The game drops what was pressed while the question was up once it is
      # back in its loop: a key sent before then would be dropped too.
      sleep 0.5
      return 0
    fi
    sleep 0.1
  done
  stop_runner
  fail "the message box stayed after $1"
}

# click_yes: clicks the message box's Yes button (the right one of its two,
# on its lower half).
click_yes() {
  local w h
  read -r w h < <(xwininfo -id "$box" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
  xdotool mousemove --window "$box" $((w * 72 / 100)) $((h * 72 / 100)) click 1
}

# --- Play: the exit question answered No, then a click, F1 and SIGTERM.
start_window play
t=$run/trace.jsonl
xdotool key --window "$wid" Escape
wait_count 1 "$t" kind=host call=showExitConfirmDlg || { stop_runner; fail "the back key asked no exit question"; }
wait_box
# The box is drawn: its text and buttons, not one flat colour.
colours=0
for _ in $(seq 20); do
  import -window "$box" "$run/box.png" 2>/dev/null && colours=$(identify -format %k "$run/box.png")
  [ "$colours" -ge 3 ] && break
  sleep 0.1
done
[ "$colours" -ge 3 ] || { stop_runner; fail "the message box shows $colours colours"; }
# A click on the cat button while the question is up (beside the box, so
# the game's window gets it) is dropped, not played after the answer.
read -r bx by bw bh < <(xwininfo -id "$box" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
  /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }')
read -r wx wy < <(xwininfo -id "$wid" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
  END { print x, y }')
if [ $((wx + x)) -ge "$bx" ] && [ $((wx + x)) -lt $((bx + bw)) ] && [ $((wy + y)) -ge "$by" ] &&
  [ $((wy + y)) -lt $((by + bh)) ]; then
  stop_runner
  fail "the message box covers the cat button; the click test cannot be made"
fi
xdotool mousemove --window "$wid" "$x" "$y" click 1
sleep 0.5
# Its Escape key is No: the game goes on; the click made meanwhile is gone.
xdotool key --window "$box" Escape
wait_no_box "No"
kill -0 "$pid" 2>/dev/null || fail "the runner ended after No (stderr: $(cat "$run/err.txt"))"
sleep 1.5
expect_eq "$(q count "$t" kind=scene call=replace)" 0 "scene changes from a click made during the question"
expect_eq "$(grep -c "input: touch" "$run/err.txt")" 0 "touches from a click made during the question"
xdotool mousemove --window "$wid" "$x" "$y" click 1
xdotool key --window "$wid" F1
wait_count 1 "$t" kind=scene call=replace scene=Cat_SelectCatScene || { stop_runner; fail "no slide after No and the click"; }
kill -TERM "$pid"
expect_clean_end "SIGTERM"

err=$(cat "$run/err.txt")
expect_contains "$err" "input: key back" "Escape as the back key"
expect_contains "$err" "input: touch began 0 $x $y" "the click as a touch"
expect_contains "$err" "input: touch ended 0 $x $y" "the release as a touch"
expect_contains "$err" "input: key menu" "F1 as the menu key"
case "$err" in *"cannot show the exit question"*) fail "the exit question failed: $err" ;; esac
expect_eq "$(q count "$t" kind=host call=showExitConfirmDlg)" 1 "exit questions"
expect_eq "$(q count "$t" kind=sound call=playEffect file=sub_button.wav)" 1 "the cat button's sound"
expect_eq "$(q count "$t" kind=scene call=replace transition=slideInR scene=Cat_SelectCatScene)" 1 \
  "the slide to the cat selection"

# --- Return and Space keep playing; a click on Yes ends the run.
start_window yes
xdotool key --window "$wid" Escape
wait_box
xdotool key --window "$box" Return
wait_no_box "Return"
kill -0 "$pid" 2>/dev/null || fail "the runner ended after Return (stderr: $(cat "$run/err.txt"))"
xdotool key --window "$wid" Escape
wait_box
xdotool key --window "$box" space
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the runner ended after Space (stderr: $(cat "$run/err.txt"))"
box=$(boxes | head -n 1)
[ -n "$box" ] || wait_box
click_yes
expect_clean_end "Yes"
expect_eq "$(q count "$run/trace.jsonl" kind=host call=showExitConfirmDlg)" 2 "exit questions before Yes"

# --- Quitting after the dog's dressing scene was shown (its title is text).
start_window dog
xdotool mousemove --window "$wid" "$dog_x" "$dog_y" click 1
wait_count 1 "$run/trace.jsonl" kind=scene call=replace scene=Dog_SelectDogScene ||
  { stop_runner; fail "no dog selection"; }
sleep 1
xdotool mousemove --window "$wid" "$body_x" "$body_y" click 1
wait_count 1 "$run/trace.jsonl" kind=scene call=replace scene=Dog_DecorateScene ||
  { stop_runner; fail "no dog dressing scene"; }
sleep 1.5
xdotool key --window "$wid" Escape
wait_box
click_yes
expect_clean_end "Yes after the dog"
[ -z "$(find "$run" . -maxdepth 1 -name 'hs_err_pid*.log')" ] || fail "the Java VM wrote a crash report after the dog"

# --- Closing the window asks; Return keeps playing; a second close ends it.
if [ -n "$close_window" ]; then
  start_window close
  "$close_window" "$wid" || { stop_runner; fail "close_window failed"; }
  wait_box
  xdotool key --window "$box" Return
  wait_no_box "Return after closing"
  kill -0 "$pid" 2>/dev/null || fail "closing the window once ended the run (stderr: $(cat "$run/err.txt"))"
  # The window again, while the question is up.
  "$close_window" "$wid" || { stop_runner; fail "close_window failed"; }
  wait_box
  "$close_window" "$wid" || { stop_runner; fail "close_window failed"; }
  sleep 0.5
  # The box is modal; its answer comes once it goes: Escape is No, but the
  # second close made meanwhile ends the run.
  xdotool key --window "$box" Escape
  expect_clean_end "a second close of the window"
  expect_eq "$(q count "$run/trace.jsonl" kind=host call=showExitConfirmDlg)" 0 "host exit questions on closing"
  expect_contains "$(cat "$run/err.txt")" "exit question no, 1 close meanwhile" "the second close seen"
  # Alt+F4 (no window manager here: the game takes it), then the box closed.
  start_window altf4
  xdotool key --window "$wid" alt+F4
  wait_box
  "$close_window" "$box" || { stop_runner; fail "close_window failed on the box"; }
  expect_clean_end "closing the exit question's box after Alt+F4"
else
  echo "note: no close_window helper (Xlib not found at build time); window closing not tried"
fi

exit 0
