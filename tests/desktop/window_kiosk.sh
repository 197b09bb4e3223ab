# Kiosk mode in a real window, under Xvfb with a window manager (openbox)
# and xdotool, as from parents.conf:
#  - the window fills the screen, and F11 leaves it so;
#  - a tap of Escape reaches the game as its back key (its host call is in
#    the trace) but asks nothing; closing the window (WM_DELETE_WINDOW) and
#    Alt+F4 (the game holds the keyboard, so it does not reach the window
#    manager) do not end the run either;
#  - Escape held down fills a ring in the middle of the screen; held for
#    3 seconds and let go, the usual exit question is drawn over the game
#    (the window stays fullscreen); Yes ends the run cleanly.
# $1 is the close_window helper ("" when it was not built: that part is
# skipped). Skipped (77) without xvfb-run, xdotool, xwininfo, imagemagick,
# openbox or the Java host.
. "$(dirname "$0")/lib.sh"

if [ "${1:-}" != --inside ]; then
  for tool in xvfb-run xdotool xwininfo convert openbox; do
    command -v "$tool" >/dev/null || { echo "SKIP: no $tool"; exit 77; }
  done
  require_host
  exec xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" "$DRESSUP" "$JQ" --inside "${1:-}"
fi
close_window=${2:-}
. "$(dirname "$0")/window_lib.sh"
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null; [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
sleep 1

# still_playing WHAT: after a moment, the runner runs on and no question is up.
still_playing() {
  sleep 1.2
  kill -0 "$pid" 2>/dev/null || fail "$1 ended the kiosk (stderr: $(cat "$run/err.txt"))"
  [ "$(questions)" = 0 ] || { stop_runner; fail "$1 asked the exit question in the kiosk"; }
}

mkdir -p "$work/kiosk/data"
printf 'kiosk on\n' >"$work/kiosk/data/parents.conf"
start_window kiosk --size 960x640
expect_eq "$(window_size)" "1280 800" "the kiosk's window size"
t=$run/trace.jsonl

xdotool key --window "$wid" Escape
wait_count 1 "$t" kind=host call=showExitConfirmDlg || { stop_runner; fail "Escape is no longer the game's back key"; }
still_playing "a tap of Escape"
xdotool key --window "$wid" F11
still_playing "F11"
expect_eq "$(window_size)" "1280 800" "the kiosk's window size after F11"
xdotool key --window "$wid" alt+F4
still_playing "Alt+F4"
if [ -n "$close_window" ]; then
  "$close_window" "$wid" || { stop_runner; fail "close_window failed"; }
  still_playing "closing the window"
else
  echo "note: no close_window helper (Xlib not found at build time); window closing not tried"
fi

# Escape held: the ring fills clockwise from the top, so after half its
# time the band at 3 o'clock is white and the one at 9 o'clock still dark
# (the game is laid out for the whole 1280x800 screen, in spite of --size:
# the ring's band runs 69 to 96 pixels from the middle).
xdotool keydown --window "$wid" Escape
sleep 1.4
import -window root "$run/holding.png"
filled=$(mean_grey "$run/holding.png" 16 16 714 392)
empty=$(mean_grey "$run/holding.png" 16 16 550 392)
awk -v f="$filled" -v e="$empty" 'BEGIN { exit !(f > 0.9 && e < 0.5) }' ||
  { xdotool keyup Escape; stop_runner; fail "no ring half full (brightness $filled at 3 o'clock, $empty at 9)"; }
# Full, and still held: no question yet (the key's repeats would answer it).
sleep 2.2
[ "$(questions)" = 0 ] || { xdotool keyup Escape; stop_runner; fail "the question came before Escape was let go"; }
xdotool keyup --window "$wid" Escape
wait_question 1
expect_eq "$(window_size)" "1280 800" "the kiosk's window size with the question up"
xdotool mousemove --window "$wid" "$yes_x" "$yes_y" click 1
expect_clean_end "Yes after Escape held"
exit 0
