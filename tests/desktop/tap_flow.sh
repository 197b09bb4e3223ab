# Taps by tag and by coordinates lead down the scene road, as the trace and
# the dumps show; a tag that is not there stops the run with exit code 1.
. "$(dirname "$0")/lib.sh"

headless "wait 1.5
tap @20000
dump $work/sliding.json
wait 0.6
dump $work/select.json
tap @10003
wait 0.6
dump $work/decorate.json" --no-host --trace "$work/trace.jsonl"
expect_eq "$rc" 0 "exit code (stderr: $err)"

t=$work/trace.jsonl
expect_eq "$(q count "$t" kind=sound call=playEffect file=sub_button.wav loop=false)" 1 "cat button sound"
expect_eq "$(q count "$t" kind=scene call=replace transition=slideInR duration=0.5 scene=Cat_SelectCatScene)" 1 \
  "slide to the cat selection"
expect_eq "$(q count "$t" kind=scene call=replace scene=Cat_DecorateScene)" 1 "slide to the cat decorate scene"
expect_eq "$(q get "$work/sliding.json" inTransition)" true "inTransition while sliding"
expect_eq "$(q get "$work/select.json" inTransition)" false "inTransition after the slide"
expect_eq "$(q get "$work/select.json" "scene.[class=Cat_SelectCatScene].type")" Layer "selection main layer"
expect_eq "$(q get "$work/select.json" record.gameType)" 0 "gameType cat"
expect_eq "$(q get "$work/decorate.json" "scene.[class=Cat_DecorateScene].type")" Layer "decorate main layer"
expect_eq "$(q get "$work/decorate.json" record.eachType)" 10003 "eachType"

# The same road for the dog, tapped by the coordinates the dump gave.
headless "wait 1.5
dump $work/start.json" --no-host
read -r x y < <(q centre "$work/start.json" 20001)
headless "wait 1.5
tap $x $y
wait 0.6
dump $work/dog.json" --no-host --trace "$work/dog.jsonl"
expect_eq "$rc" 0 "exit code of the coordinate tap (stderr: $err)"
expect_eq "$(q count "$work/dog.jsonl" kind=scene scene=Dog_SelectDogScene)" 1 "slide to the dog selection"
expect_eq "$(q get "$work/dog.json" record.gameType)" 1 "gameType dog"

# A drag off the button cancels the tap: no sound, no scene change.
headless "wait 1.5
down $x $y
move $x 630
up $x 630
wait 0.6
dump $work/dragged.json" --no-host --trace "$work/drag.jsonl"
expect_eq "$rc" 0 "exit code of the drag"
expect_eq "$(q count "$work/drag.jsonl" kind=scene call=replace)" 0 "scene changes after a drag off the button"
expect_eq "$(q get "$work/dragged.json" "scene.[class=StartScene].type")" Layer "still the start scene"

# The window changes shape: the game is laid out again, and a tap at the
# cat button's place in a game started at the new size reaches it; a slide
# under way when the shape changes again ends at once.
headless "wait 1.5
dump $work/wide-start.json" --no-host --size 1280x600
read -r wx wy < <(q centre "$work/wide-start.json" 20000)
headless "wait 1.5
resize 1280x600
dump $work/wide.json
shot $work/wide.png
tap $wx $wy
resize 1024x768
dump $work/square.json" --no-host --trace "$work/wide.jsonl"
expect_eq "$rc" 0 "exit code of the resized run (stderr: $err)"
expect_eq "$(q get "$work/wide.json" windowSize)" "$(q get "$work/wide-start.json" windowSize)" "the window size"
expect_eq "$(q centre "$work/wide.json" 20000)" "$wx $wy" "the cat button's place after resizing"
expect_eq "$(q count "$work/wide.jsonl" kind=scene scene=Cat_SelectCatScene)" 1 "the tap at the new place"
expect_eq "$(q get "$work/square.json" inTransition)" false "a slide under way when the window changed"
expect_eq "$(q get "$work/square.json" "scene.[class=Cat_SelectCatScene].type")" Layer "the slide's new scene"
read -r width height < <(od -An -tu1 -j16 -N8 "$work/wide.png" | awk '{ print $3 * 256 + $4, $7 * 256 + $8 }')
expect_eq "$width $height" "1280 600" "the shot's size"

# A tag with no visible node stops the run at that line, with exit code 1.
headless "wait 1.5
tap @20000/4242
dump $work/after.json" --no-host
expect_eq "$rc" 1 "exit code of a missing tag"
expect_contains "$err" "line 2" "missing tag message"
expect_contains "$err" "4242" "missing tag message"
[ ! -e "$work/after.json" ] || fail "the run went on after the failed command"

# During a transition no node can be tapped, and the message says why.
headless "wait 1.5
tap @20000
tap @10003" --no-host
expect_eq "$rc" 1 "exit code of a tap during a transition"
expect_contains "$err" "transition" "message of a tap during a transition"
exit 0
