# Play without a pointer: a cat from the title to a saved picture by keys
# alone, and again by one switch (the ring scanning on by itself once a
# second, Space pressing), as the trace of the ring, the scene changes and
# the written picture show.
. "$(dirname "$0")/lib.sh"

# expect_scenes TRACE: the cat's road was taken once, to its end.
expect_scenes() {
  local scene
  for scene in Cat_SelectCatScene Cat_DecorateScene Cat_ChangeBackgroundScene Cat_DisplayScene; do
    expect_eq "$(q count "$1" kind=scene call=replace scene=$scene)" 1 "$scene in $1"
  done
  [ -s "$work/data/0.png" ] || fail "no saved picture after the play of $1"
}

# By keys: Tab shows the ring on the first button; on each new scene and in
# the pop-up it starts on the first button.
headless "wait 2
key tab
key enter
wait 0.7
# the first body type
key space
wait 1.5
# the body pictures' pop-up; from its close button down to the second picture
key enter
wait 0.7
key down
key enter
wait 0.2
# back on the category it came from; left wraps round to Done
key left
key enter
wait 1.5
# up from the first row wraps to the last: Done
key up
key enter
wait 1.5
# Save, the first button of the display scene
key enter
wait 0.5
dump $work/keys.json" --no-host --trace "$work/keys.jsonl"
expect_eq "$rc" 0 "exit code of the key play (stderr: $err)"
t=$work/keys.jsonl
expect_scenes "$t"
expect_eq "$(q count "$t" kind=focus 'tags=[101]')" 1 "the ring on the second picture of the pop-up"
expect_eq "$(q get "$work/keys.json" record.anim)" cat_xzt_msh_msh2_2.png "the body the keys chose"
expect_eq "$(q count "$t" kind=sound call=playEffect file=sub_button.wav)" 2 "sounds of the cat button and the chosen picture"
expect_eq "$(q count "$t" kind=file path="$work/data/0.png")" 1 "the saved picture written"

# By one switch: the ring moves on every second; each press waits for it.
rm -rf "$work/data"
headless "wait 1.5
# the cat, where the ring came first
key space
wait 0.8
# the first body type, before the ring moves on
key space
# the ring goes over the five categories to Done, a second each
wait 5.3
key space
wait 2.3
key space
wait 0.6
key space
wait 0.5" --no-host --scan 1 --trace "$work/scan.jsonl"
expect_eq "$rc" 0 "exit code of the scanning play (stderr: $err)"
t=$work/scan.jsonl
expect_scenes "$t"
# Once over each category: a faster ring would have gone round again.
for tag in 70001 70002 70003 70004 70005; do
  expect_eq "$(q count "$t" kind=focus "tags=[$tag]")" 1 "the scanning ring on $tag"
done
exit 0
