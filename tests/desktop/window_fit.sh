# The window as a parent finds it, under Xvfb with a window manager
# (openbox) and xdotool:
#  - resized, the game is laid out again for the window: no bars, and a
#    click lands on the button where a game started at that size has it;
#    only a shape wider than the layout handles (3:1) shows bars beside the
#    game, nothing cut off (a click on a bar is no touch);
#  - F11 makes it fullscreen and Alt+Enter takes it back; quit fullscreen,
#    it starts fullscreen again, the game laid out for the whole screen;
#  - the window manager's own maximise and fullscreen lay it out the same way;
#  - M turns sound off (the trace's "mute", the title says so) and on, and
#    the choice is kept for the next start; --mute starts without sound;
#  - without a display the window mode stops at once: exit 1, one line;
#  - without a sound card (as here) one line says sound is off, and none of
#    the sound library's own error lines shows (SDL's default driver is used).
# $1 is the window_state helper ("" when it was not built: the window
# manager's part is skipped). Skipped (77) without xvfb-run, xdotool,
# xwininfo, imagemagick or openbox.
. "$(dirname "$0")/lib.sh"

if [ "${1:-}" != --inside ]; then
  for tool in xvfb-run xdotool xwininfo convert openbox; do
    command -v "$tool" >/dev/null || { echo "SKIP: no $tool"; exit 77; }
  done
  # --help names every key of the window.
  help=$("$DRESSUP" --help)
  for key in "Escape " "F1 " "F11, Alt+Enter " "M  "; do
    expect_contains "$help" "  $key" "the keys in --help"
  done
  # No display: one line, exit 1, and nothing started or written.
  (unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER && "$DRESSUP" --data "$work/nodisplay" >"$work/out.txt" 2>"$work/err.txt")
  expect_eq "$?" 1 "exit code without a display"
  expect_eq "$(wc -l <"$work/err.txt")" 1 "lines without a display: $(cat "$work/err.txt")"
  expect_contains "$(cat "$work/err.txt")" "no display" "the message without a display"
  expect_contains "$(cat "$work/err.txt")" "--headless" "the message without a display"
  [ ! -e "$work/nodisplay" ] || fail "the data folder was made without a display"
  exec xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" "$DRESSUP" "$JQ" --inside "${1:-}"
fi
window_state=${2:-}
. "$(dirname "$0")/window_lib.sh"
unset SDL_AUDIODRIVER
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null; [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
sleep 1

# settle: once the window manager is done (the same size twice, 0.3 s
# apart), the window's size in $ww $wh.
settle() {
  local was=
  for _ in $(seq 15); do
    read -r ww wh < <(window_size)
    [ "$ww $wh" = "$was" ] && break
    was="$ww $wh"
    sleep 0.3
  done
}

# place_of TAG: where a game started headless at the window's size now
# ($ww x $wh) shows the button TAG, in $px $py.
place_of() {
  headless "wait 1.5
dump $work/place.json" --no-host --size "${ww}x${wh}"
  expect_eq "$rc" 0 "headless dump at ${ww}x${wh} (stderr: $err)"
  read -r px py < <(q centre "$work/place.json" "$1")
}

# shot_with_bar NAME WIDTH: a screenshot $run/NAME.png of the window whose
# left WIDTH columns are one colour (a bar), taken once the window and its
# picture have settled (5 s at most; the last one is kept either way).
shot_with_bar() {
  for _ in $(seq 25); do
    import -window "$wid" "$run/$1.png"
    [ "$(count_colours "$run/$1.png" "$2" 200 0 100)" = 1 ] && return 0
    sleep 0.2
  done
}

# --- Resized: laid out again; bars only beyond the shapes the layout handles.
start_window resize --size 960x640
t=$run/trace.jsonl
expect_eq "$(grep -c "ALSA" "$run/err.txt")" 0 "the sound library's lines: $(cat "$run/err.txt")"
[ "$(grep -c "sound is off" "$run/err.txt")" -le 1 ] || fail "more than one line says sound is off"
# 3:1 is wider than the layout handles: the game at 12:5 (960x400), bars of 120.
xdotool windowsize --sync "$wid" 1200 400
sleep 1
settle
expect_eq "$ww $wh" "1200 400" "the window resized to 3:1"
shot_with_bar wide 115
expect_eq "$(count_colours "$run/wide.png" 115 400 0 0)" 1 "colours of the left bar"
expect_eq "$(count_colours "$run/wide.png" 115 400 1085 0)" 1 "colours of the right bar"
[ "$(count_colours "$run/wide.png" 900 380 150 10)" -ge 50 ] || fail "no game picture between the bars"
# The top strip of the start scene (pink) still shows: nothing cut off at the top.
read -r red < <(convert "$run/wide.png" -crop 1x1+600+4 -format '%[fx:int(255*r)]' info:)
[ "$red" -ge 200 ] || fail "the top of the picture is cut off (red $red at the top)"
xdotool mousemove --window "$wid" 60 200 click 1
sleep 0.5
expect_eq "$(grep -c "input: touch began" "$run/err.txt")" 0 "touches from a click on the bar"
# A shape the layout handles fills the window, and the buttons move.
xdotool windowsize --sync "$wid" 1200 560
sleep 1
settle
expect_eq "$ww $wh" "1200 560" "the window resized to 15:7"
import -window "$wid" "$run/resized.png"
[ "$(count_colours "$run/resized.png" 4 560 0 0)" -gt 1 ] || fail "a bar beside a 1200x560 window's game"
[ "$(count_colours "$run/resized.png" 4 560 1196 0)" -gt 1 ] || fail "a bar beside a 1200x560 window's game"
place_of 20000
xdotool mousemove --window "$wid" "$px" "$py" click 1
wait_count 1 "$t" kind=scene call=replace scene=Cat_SelectCatScene ||
  { stop_runner; fail "the click at the cat button's new place ($px $py) missed: $(cat "$run/err.txt")"; }
kill -TERM "$pid"
expect_clean_end "SIGTERM after resizing"
expect_contains "$(cat "$run/data/preferences.txt")" "width 1200" "the remembered width"

# Started again without --size: the remembered size, laid out for it.
start_window resize
read -r ww wh < <(window_size)
expect_eq "$ww $wh" "1200 560" "the remembered window size"
kill -TERM "$pid"
expect_clean_end "SIGTERM after a start at the remembered size"

# A remembered size larger than the screen opens within it (not "too large").
printf 'width 65535\nheight 16385\n' >"$run/data/preferences.txt"
start_window resize
read -r ww wh < <(window_size)
[ "$ww" -le 1280 ] && [ "$wh" -le 800 ] || fail "a remembered 65535x16385 opened at ${ww}x${wh}"
kill -TERM "$pid"
expect_clean_end "SIGTERM after a start at a clamped size"

# --size wins over a remembered maximised window, for that run.
printf 'width 1200\nheight 560\nmaximized yes\n' >"$run/data/preferences.txt"
start_window resize --size 480x320
read -r ww wh < <(window_size)
expect_eq "$ww $wh" "480 320" "--size over a remembered maximised window"
kill -TERM "$pid"
expect_clean_end "SIGTERM after a start at --size"

# --- The window manager maximises, then makes it fullscreen.
if [ -n "$window_state" ]; then
  start_window wm --size 960x640
  t=$run/trace.jsonl
  "$window_state" "$wid" add maximized
  sleep 1.5
  settle
  [ "$ww" -gt 1200 ] && [ "$wh" -gt 640 ] || fail "maximised by the window manager: $ww x $wh"
  import -window "$wid" "$run/maximized.png"
  [ "$(count_colours "$run/maximized.png" 4 200 0 100)" -gt 1 ] || fail "a bar beside the maximised game"
  place_of 20000
  xdotool mousemove --window "$wid" "$px" "$py" click 1
  wait_count 1 "$t" kind=scene call=replace scene=Cat_SelectCatScene ||
    { stop_runner; fail "the click at the cat button's maximised place missed: $(cat "$run/err.txt")"; }
  "$window_state" "$wid" remove maximized
  "$window_state" "$wid" add fullscreen
  sleep 1.5
  expect_eq "$(window_size)" "1280 800" "the window after the window manager's fullscreen"
  import -window "$wid" "$run/wm-full.png"
  [ "$(count_colours "$run/wm-full.png" 38 800 0 0)" -gt 1 ] || fail "a bar in the window manager's fullscreen"
  kill -TERM "$pid"
  expect_clean_end "SIGTERM after the window manager's fullscreen"
else
  echo "note: no window_state helper (Xlib not found at build time); the window manager's part not tried"
fi

# --- Fullscreen, sound, and both remembered.
start_window full --size 960x640
t=$run/trace.jsonl
xdotool windowactivate --sync "$wid"
xdotool key --window "$wid" F11
sleep 1.5
expect_eq "$(window_size)" "1280 800" "the window after F11"
settle
import -window "$wid" "$run/full.png"
[ "$(count_colours "$run/full.png" 38 800 0 0)" -gt 1 ] || fail "a bar beside the fullscreen game"
place_of 20001
xdotool mousemove --window "$wid" "$px" "$py" click 1
wait_count 1 "$t" kind=scene call=replace scene=Dog_SelectDogScene ||
  { stop_runner; fail "the click at the dog button's fullscreen place missed: $(cat "$run/err.txt")"; }
xdotool key --window "$wid" alt+Return
sleep 1.5
expect_eq "$(window_size)" "960 640" "the window after Alt+Enter"
xdotool key --window "$wid" F11
sleep 1
xdotool key --window "$wid" m
wait_count 1 "$t" kind=sound call=mute || { stop_runner; fail "M did not mute"; }
expect_contains "$(xwininfo -id "$wid")" "sound off" "the title when sound is off"
xdotool key --window "$wid" m
wait_count 1 "$t" kind=sound call=unmute || { stop_runner; fail "a second M did not unmute"; }
case "$(xwininfo -id "$wid")" in *"sound off"*) fail "the title still says sound off" ;; esac
xdotool key --window "$wid" m
wait_count 2 "$t" kind=sound call=mute || { stop_runner; fail "a third M did not mute"; }
kill -TERM "$pid"
expect_clean_end "SIGTERM in fullscreen"
prefs=$(cat "$run/data/preferences.txt")
expect_contains "$prefs" "fullscreen yes" "fullscreen remembered"
expect_contains "$prefs" "muted yes" "sound off remembered"
expect_contains "$prefs" "width 960" "the windowed width kept through fullscreen"

# Started again: fullscreen, without sound, the game laid out for the screen.
start_window full
sleep 1
expect_eq "$(window_size)" "1280 800" "fullscreen at the next start (stderr: $(cat "$run/err.txt"))"
expect_eq "$(q count "$run/trace.jsonl" kind=sound call=mute)" 1 "muted from the start"
expect_contains "$(xwininfo -id "$wid")" "sound off" "the title at a start without sound"
import -window "$wid" "$run/full-start.png"
[ "$(count_colours "$run/full-start.png" 38 800 0 0)" -gt 1 ] || fail "bars at a fullscreen start: not laid out for the screen"
kill -TERM "$pid"
expect_clean_end "SIGTERM after a fullscreen start"

# --mute: no sound from the start, whatever was remembered.
start_window muted --size 960x640 --mute
expect_eq "$(q count "$run/trace.jsonl" kind=sound call=mute)" 1 "--mute"
kill -TERM "$pid"
expect_clean_end "SIGTERM with --mute"
case "$(cat "$run/data/preferences.txt")" in *"muted yes"*) fail "--mute alone was remembered" ;; esac
exit 0
