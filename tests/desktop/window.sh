# The window as a person uses it: under Xvfb, a click with xdotool on the
# start scene's cat button plays "sub_button.wav" and slides in the cat's
# selection scene; F1 arrives as the menu key; SIGTERM ends the run cleanly
# with the settings flushed. Skipped (77) without xvfb-run or xdotool.
. "$(dirname "$0")/lib.sh"

if [ "${1:-}" != --inside ]; then
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: no $tool"; exit 77; }
  done
  # Where the cat button is, from a headless dump of the same size.
  headless "wait 1.5
dump $work/start.json" --no-host
  expect_eq "$rc" 0 "headless dump (stderr: $err)"
  read -r x y < <(q centre "$work/start.json" 20000)
  exec xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" "$DRESSUP" "$JQ" --inside "$x" "$y"
fi
x=$2
y=$3

host=()
"$DRESSUP" --headless --data "$work/probe" >/dev/null 2>"$work/probe.txt"
grep -q "running without the Java host" "$work/probe.txt" && host=(--no-host)

SDL_VIDEODRIVER=x11 "$DRESSUP" --data "$work/data" --album "$work/album" --outbox "$work/outbox" \
  --trace "$work/trace.jsonl" --log-input "${host[@]}" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
wid=$(timeout 30 xdotool search --sync --pid "$pid" | head -n 1)
[ -n "$wid" ] || fail "no window for the runner: $(cat "$work/err.txt")"

# The buttons appear after the 1 s opening.
sleep 2.5
xdotool mousemove --window "$wid" "$x" "$y" click 1
xdotool key --window "$wid" F1
t=$work/trace.jsonl
for _ in $(seq 100); do
  [ "$("$JQ" count "$t" kind=scene call=replace scene=Cat_SelectCatScene)" = 1 ] && break
  sleep 0.1
done
kill -TERM "$pid"
wait "$pid"
code=$?
err=$(cat "$work/err.txt")
expect_eq "$code" 0 "exit code after SIGTERM (stderr: $err)"

expect_contains "$err" "input: touch began 0 $x $y" "the click as a touch"
expect_contains "$err" "input: touch ended 0 $x $y" "the release as a touch"
expect_contains "$err" "input: key menu" "F1 as the menu key"
expect_eq "$(q count "$t" kind=sound call=playEffect file=sub_button.wav)" 1 "the cat button's sound"
expect_eq "$(q count "$t" kind=scene call=replace transition=slideInR scene=Cat_SelectCatScene)" 1 \
  "the slide to the cat selection"
expect_eq "$(q count "$t" kind=file "path=$(cd "$work/data" && pwd)/settings.txt")" 1 "settings flushed at the end"
exit 0
