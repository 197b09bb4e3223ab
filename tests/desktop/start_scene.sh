# The first scene without the host: one warning line, the dump of the start
# scene after its opening animation, and the trace of the launch.
. "$(dirname "$0")/lib.sh"

headless "frames 1
dump $work/opening.json
wait 1.5
dump $work/start.json" --no-host --trace "$work/trace.jsonl"
expect_eq "$rc" 0 "exit code (stderr: $err)"
expect_eq "$(grep -c "warning" "$work/err.txt")" 1 "warning lines without the host"
expect_contains "$err" "without the Java host" "the warning"

d=$work/opening.json
expect_eq "$(q get "$d" windowSize)" "[960,640]" "window size"
expect_eq "$(q get "$d" record.isChange)" false "isChange during the opening"
# During the opening the animal buttons are hidden: tap @ cannot find them.
expect_eq "$(q get "$d" "scene.[tag=20000].visible")" false "cat button during the opening"

d=$work/start.json
expect_eq "$(q get "$d" inTransition)" false "inTransition"
expect_eq "$(q get "$d" scene.type)" Scene "running scene kind"
expect_eq "$(q get "$d" "scene.[class=StartScene].type")" Layer "main layer kind"
expect_eq "$(q get "$d" "scene.[class=QKBgLayer].type")" Layer "background layer"
expect_eq "$(q get "$d" record.isChange)" true "isChange after the opening"
expect_eq "$(q get "$d" record.gameType)" 0 "gameType"
expect_eq "$(q get "$d" record.enterIndex)" -1 "enterIndex"
expect_eq "$(q get "$d" record.background)" "" "background"
expect_eq "$(q get "$d" settings.PICTURE)" null "PICTURE before any save"
for tag in 20000 20001 20002 20003; do
  expect_eq "$(q get "$d" "scene.[tag=$tag].type")" MenuItemImage "button $tag kind"
  expect_eq "$(q get "$d" "scene.[tag=$tag].class")" engine::MenuItemImage "button $tag class"
  expect_eq "$(q get "$d" "scene.[tag=$tag].visible")" true "button $tag visible"
  expect_eq "$(q get "$d" "scene.[tag=$tag].enabled")" true "button $tag enabled"
  expect_eq "$(q get "$d" "scene.[tag=$tag].selected")" false "button $tag selected"
done
expect_eq "$(q get "$d" "scene.[tag=20000].picture")" sy_syic1.png "cat button picture"
expect_eq "$(q get "$d" "scene.[tag=20003].picture")" sy_syic4.png "rabbit button picture"
# The cat button sits left of the dog button, both in the upper half of the window.
read -r cx cy < <(q centre "$d" 20000)
read -r dx dy < <(q centre "$d" 20001)
[ "$cx" -lt "$dx" ] || fail "cat button ($cx) not left of the dog button ($dx)"
[ "$cy" -eq "$dy" ] || fail "cat and dog buttons on different rows ($cy, $dy)"
[ "$cy" -gt 0 ] && [ "$cy" -lt 320 ] || fail "cat button row $cy not in the upper half"

t=$work/trace.jsonl
expect_eq "$(q count "$t" kind=scene call=run scene=StartScene)" 1 "the first scene run"
expect_eq "$(q count "$t" kind=sound call=playMusic file=game.mp3 loop=true)" 1 "music playing"
expect_eq "$(q count "$t" kind=sound call=preloadEffect file=main_button.wav)" 1 "main_button preloaded"
expect_eq "$(q count "$t" kind=sound call=preloadEffect file=sub_button.wav)" 1 "sub_button preloaded"
expect_eq "$(q count "$t" kind=log)" 2 "the start scene's two log lines"
expect_eq "$(q count "$t" kind=host)" 0 "host calls without the host"
exit 0
