# With the Java host: the host calls arrive as the host received them, the
# back key asks the exit question once per press, and a saved picture comes
# back through the host's report (ZVJni.pump) as "PICTURE" 1, which the
# gallery of the next start scene shows. The folders are given relative to
# the working folder: the game must still hand out absolute paths. Run in a
# plain folder, one named with an emoji and one with a Latin-1 byte (not
# UTF-8): the host must reach the very files. Driven through --script - so
# that each step can read the dump of the last.
. "$(dirname "$0")/lib.sh"
require_host

# send and tap_picture, as every test driven through --script - has them.
. "$(dirname "$0")/coproc_route.sh"

# play_in FOLDER: the whole run in $work/FOLDER, checked.
play_in() {
  local folder=$1
  mkdir -p "$work/$folder"
  rm -f "$work/trace.jsonl"
  coproc RUNNER {
    cd "$work/$folder" && "$DRESSUP" --headless --data data --album album --outbox outbox \
      --trace "$work/trace.jsonl" --jvm-option -Xcheck:jni --script - 2>"$work/err.txt"
  }
  in=${RUNNER[1]}
  from=${RUNNER[0]}

  send "wait 1.5"
  send "key back"
  send "key menu"
  send "key back"
  send "frames 1"
  send "tap @20002"
  send "wait 0.6"
  send "tap @10004"
  send "wait 0.6"
  tap_picture bear_ui_button_done.png
  send "wait 0.6"
  send "dump -"
  printf '%s\n' "$answer" >"$work/display.json"
  tap_picture ui_button_save.png
  send "frames 30"
  tap_picture ui_fxt2.png
  send "frames 5"
  send "dump -"
  printf '%s\n' "$answer" >"$work/saved.json"
  tap_picture ui_button_back.png
  send "wait 2"
  send "dump -"
  printf '%s\n' "$answer" >"$work/start.json"
  send "quit"
  wait "$RUNNER_PID"
  expect_eq $? 0 "exit code (stderr: $(cat "$work/err.txt"))"

  t=$work/trace.jsonl
  expect_eq "$(q count "$t" kind=host call=loadAD)" 1 "banner loaded at launch"
  expect_eq "$(q count "$t" kind=host call=showAD 'args=[false]')" 3 "banner hidden (start, display, start scene)"
  expect_eq "$(q count "$t" kind=host call=showAD 'args=[true]')" 2 "banner shown (selection and decorate scene)"
  expect_eq "$(q count "$t" kind=host call=showExitConfirmDlg)" 2 "one exit question per back press"
  expect_eq "$(q count "$t" kind=host call=loadChartBoost)" 1 "promotion on the display scene"
  expect_eq "$(q get "$work/display.json" "scene.[class=Bear_DisplayScene].type")" Layer "the bear's display scene"
  expect_eq "$(q get "$work/display.json" record.eachType)" 10004 "eachType"

  data=$(cd "$work/$folder/data" && pwd)
  expect_eq "$(q count "$t" kind=host call=saveToAlbumWithFile "args=[\"$data/0.png\"]")" 1 "picture handed to the album"
  expect_eq "$(q count "$t" kind=file "path=$data/0.png")" 1 "picture written"
  expect_eq "$(q count "$t" kind=log "text=>>>>>>pictureDidSave")" 1 "the host's saved-picture report"
  expect_eq "$(q get "$work/saved.json" settings.PICTURE)" 1 "PICTURE after the report"
  # The dump is JSON, so UTF-8: a byte of the folder name that is none reads as U+FFFD.
  expect_eq "$(q get "$work/start.json" "scene.[tag=8000].picture")" "$(q text "$data/0.thumb.png")" "the saved picture's thumbnail in the gallery"
  expect_eq "$(grep -c "cannot load picture" "$t")" 0 "pictures the game could not load: $(grep "cannot load" "$t")"
  expect_eq "$(q count "$t" kind=host call=shareByEmailWithFile "args=[\"$data/screen.png\"]")" 1 "e-mail"
  cmp -s "$work/$folder/album/picture-0001.png" "$data/0.png" || fail "the album's copy in '$folder'"
  [ -n "$(ls -A "$work/$folder/outbox" 2>/dev/null)" ] || fail "nothing in the outbox folder"
  # The settings are flushed when the run ends.
  expect_eq "$(grep -c "PICTURE" "$data/settings.txt")" 1 "PICTURE in the settings file"
}

for folder in plain "pictures $(printf '\xf0\x9f\x98\x80')" "$(printf 'caf\xe9')"; do
  play_in "$folder"
done
exit 0
