# The window as a person uses it, under Xvfb with xdotool:
#  - Escape is the back key: the game asks the host, and the exit question
#    is drawn over the game; No (Escape, and Return and Space with the ring
#    on No, where it starts) goes on playing, a click on Yes ends the run
#    with exit code 0 and the settings flushed;
#  - after No, a click on the start scene's cat button plays "sub_button.wav"
#    and slides in the cat's selection scene; F1 arrives as the menu key;
#  - SIGTERM ends the run the same clean way, also after the dog's dressing
#    scene was shown;
#  - closing the window (WM_DELETE_WINDOW, as from a window manager, or
#    Alt+F4) asks the same question; a second close while it is up ends the
#    run cleanly.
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

# pixel X Y: "R G B" of the window's pixel at X, Y.
pixel() {
  import -window "$wid" "$run/now.png" 2>/dev/null
  convert "$run/now.png" -format '%[fx:int(255*p{'"$1,$2"'}.r)] %[fx:int(255*p{'"$1,$2"'}.g)] %[fx:int(255*p{'"$1,$2"'}.b)]' info:
}

# --- Play: the exit question answered No, then a click, F1 and SIGTERM.
start_window play
t=$run/trace.jsonl
read -r width height < <(window_size)
xdotool key --window "$wid" Escape
wait_count 1 "$t" kind=host call=showExitConfirmDlg || { stop_runner; fail "the back key asked no exit question"; }
wait_question 1
# Drawn over the game: Yes red and No blue-grey, below their words.
read -r r g b < <(pixel "$yes_x" $((yes_y + height / 12)))
[ "$r" -gt 140 ] && [ "$g" -lt 100 ] || { stop_runner; fail "no red Yes button drawn at $yes_x,$yes_y ($r $g $b)"; }
read -r r g b < <(pixel "$no_x" $((no_y + height / 12)))
[ "$b" -gt 110 ] && [ "$r" -lt 100 ] || { stop_runner; fail "no No button drawn at $no_x,$no_y ($r $g $b)"; }
# A click on the cat button while the question is up is dropped, not played
# after the answer (the buttons are a third of the width across).
covers() {
  local dx=$(($1 - x)) dy=$(($2 - y))
  [ "${dx#-}" -le $((width * 16 / 100)) ] && [ "${dy#-}" -le $((height * 12 / 100)) ]
}
if covers "$yes_x" "$yes_y" || covers "$no_x" "$no_y"; then
  stop_runner
  fail "the question's buttons cover the cat button; the click test cannot be made"
fi
xdotool mousemove --window "$wid" "$x" "$y" click 1
sleep 0.5
# Escape is No: the game goes on; the click made meanwhile is gone.
xdotool key --window "$wid" Escape
wait_answers no 1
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
expect_eq "$(q count "$t" kind=host call=showExitConfirmDlg)" 1 "exit questions"
expect_eq "$(q count "$t" kind=sound call=playEffect file=sub_button.wav)" 1 "the cat button's sound"
expect_eq "$(q count "$t" kind=scene call=replace transition=slideInR scene=Cat_SelectCatScene)" 1 \
  "the slide to the cat selection"

# --- Return and Space keep playing; a click on Yes ends the run.
start_window yes
xdotool key --window "$wid" Escape
wait_question 1
xdotool key --window "$wid" Return
wait_answers no 1
kill -0 "$pid" 2>/dev/null || fail "the runner ended after Return (stderr: $(cat "$run/err.txt"))"
xdotool key --window "$wid" Escape
wait_question 2
xdotool key --window "$wid" space
wait_answers no 2
kill -0 "$pid" 2>/dev/null || fail "the runner ended after Space (stderr: $(cat "$run/err.txt"))"
xdotool key --window "$wid" Escape
wait_question 3
xdotool mousemove --window "$wid" "$yes_x" "$yes_y" click 1
expect_clean_end "Yes"
expect_eq "$(q count "$run/trace.jsonl" kind=host call=showExitConfirmDlg)" 3 "exit questions before Yes"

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
wait_question 1
xdotool mousemove --window "$wid" "$yes_x" "$yes_y" click 1
expect_clean_end "Yes after the dog"
[ -z "$(find "$run" . -maxdepth 1 -name 'hs_err_pid*.log')" ] || fail "the Java VM wrote a crash report after the dog"

# --- Closing the window asks; Return keeps playing; a second close ends it.
if [ -n "$close_window" ]; then
  start_window close
  "$close_window" "$wid" || { stop_runner; fail "close_window failed"; }
  wait_question 1
  xdotool key --window "$wid" Return
  wait_answers no 1
  kill -0 "$pid" 2>/dev/null || fail "closing the window once ended the run (stderr: $(cat "$run/err.txt"))"
  # The window again, while the question is up.
  "$close_window" "$wid" || { stop_runner; fail "close_window failed"; }
  wait_question 2
  "$close_window" "$wid" || { stop_runner; fail "close_window failed"; }
  expect_clean_end "a second close of the window"
  expect_eq "$(q count "$run/trace.jsonl" kind=host call=showExitConfirmDlg)" 0 "host exit questions on closing"
  expect_contains "$(cat "$run/err.txt")" "exit question, the window closed again" "the second close seen"
else
  echo "note: no close_window helper (Xlib not found at build time); window closing not tried"
fi
# Alt+F4 (no window manager here: the game takes it), twice.
start_window altf4
xdotool key --window "$wid" alt+F4
wait_question 1
xdotool key --window "$wid" alt+F4
expect_clean_end "Alt+F4 twice"

exit 0
