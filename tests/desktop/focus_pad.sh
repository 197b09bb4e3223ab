# Play with a game controller: a cat from the title to a picture in the
# album with the D-pad and A alone, and B as the back key asking the host's
# exit question.
. "$(dirname "$0")/lib.sh"
require_host

headless "wait 2
pad b
frames 2
# the first press shows the ring, on the cat
pad down
pad a
wait 0.7
# over to the other high body type and back to the first
pad right
pad left
pad a
wait 1.5
# the body pictures' pop-up; down from its close button to the second picture
pad a
wait 0.7
pad down
pad a
wait 0.2
# up from the categories' first row wraps round to Done
pad up
pad a
wait 1.5
# down from the background choices: Done
pad down
pad a
wait 1.5
# Save
pad a
frames 30
dump $work/end.json" --trace "$work/trace.jsonl"
expect_eq "$rc" 0 "exit code (stderr: $err)"
t=$work/trace.jsonl
expect_eq "$(q count "$t" kind=host call=showExitConfirmDlg)" 1 "the exit question of B"
for scene in Cat_SelectCatScene Cat_DecorateScene Cat_ChangeBackgroundScene Cat_DisplayScene; do
  expect_eq "$(q count "$t" kind=scene call=replace scene=$scene)" 1 "$scene"
done
expect_eq "$(q get "$work/end.json" record.eachType)" 10004 "the body type the pad chose"
expect_eq "$(q get "$work/end.json" record.anim)" cat_xzt_msh_msh2_2.png "the body picture the pad chose"
[ -s "$work/album/picture-0001.png" ] || fail "no picture in the album"
exit 0
