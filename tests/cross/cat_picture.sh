# A cat played from the start scene to a saved picture, once by the runner
# built for ARM64 (under qemu) and once by the native one, with the same
# taps. The display scene's node trees and play records agree exactly, and
# so do its frames, which the engine blends itself (the same bytes on every
# processor). The saved picture is drawn into a render texture by SDL's
# blitter, which rounds differently on each processor: those agree within
# the tolerance.
#   $1 the ARM64 runner, $2 json_query, $3 the native runner,
#   $4 png_compare, $5 the saved picture's tolerance a channel
. "$(dirname "$0")/../desktop/lib.sh"
native=$1
compare=$2
tolerance=$3

# play RUNNER NAME: the cat's road through RUNNER, its files under $work/NAME.
play() {
  local runner=$1 name=$2 dir=$work/$2 answer x y
  mkdir -p "$dir"
  coproc RUNNER {
    "$runner" --headless --no-host --seed 7 --data "$dir/data" --script - 2>"$dir/err.txt"
  }
  local in=${RUNNER[1]} from=${RUNNER[0]}
  send() {
    echo "$1" >&"$in"
    read -r answer <&"$from" || fail "$name runner ended at '$1': $(cat "$dir/err.txt")"
    case "$answer" in
      ok | "{"*) ;;
      *) fail "$name runner answered '$answer' to '$1'" ;;
    esac
  }
  tap_picture() {
    send "dump -"
    printf '%s\n' "$answer" >"$dir/dump.json"
    read -r x y < <(q centre "$dir/dump.json" "picture=$1")
    send "tap $x $y"
  }
  send "wait 1.5"
  send "tap @20000"
  send "wait 0.6"
  send "tap @10003"
  send "wait 0.6"
  # One item of each of the five categories (four a page), then the done button.
  for category in 1 2 3 4 5; do
    send "tap @7000$category"
    send "wait 0.6"
    send "tap @10$((category % 4))"
    send "wait 0.6"
  done
  tap_picture cat_ui_button_done.png
  send "wait 0.6"
  # An entertainment item and a background, then on to the display scene.
  for category in 9000 9001; do
    send "tap @$category"
    send "wait 0.6"
    send "tap @102"
    send "wait 0.6"
  done
  tap_picture cat_ui_button_done.png
  send "wait 0.6"
  send "dump -"
  printf '%s\n' "$answer" >"$dir/display.json"
  tap_picture ui_button_save.png
  send "frames 30"
  send "shot $dir/display.png"
  send "quit"
  wait "$RUNNER_PID" || fail "$name runner's exit code: $(cat "$dir/err.txt")"
}

play "$DRESSUP" arm64
play "$native" native

expect_eq "$(q get "$work/arm64/display.json" "scene.[class=Cat_DisplayScene].type")" Layer \
  "the ARM64 runner reached the display scene"
cmp -s "$work/native/display.json" "$work/arm64/display.json" ||
  fail "the display scene's nodes differ: $(diff "$work/native/display.json" "$work/arm64/display.json" | head -5)"
[ -f "$work/native/data/0.png" ] || fail "the native runner saved no picture"
[ -f "$work/arm64/data/0.png" ] || fail "the ARM64 runner saved no picture"
# same_pictures WHAT FILE TOLERANCE
same_pictures() {
  local report status
  report=$("$compare" "$work/native/$2" "$work/arm64/$2" "$3")
  status=$?
  echo "$1: $report"
  expect_eq "$status" 0 "$1 within $3 a channel ($report)"
}
same_pictures "display scene frames" display.png 0
same_pictures "saved pictures" data/0.png "$tolerance"
exit 0
