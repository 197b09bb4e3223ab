# Bad options and bad script lines: each gets a message naming it and exit
# code 2, and nothing is written (no data folder, no trace).
. "$(dirname "$0")/lib.sh"

"$DRESSUP" --help >"$work/help.txt" 2>&1
expect_eq $? 0 "--help exit code"
expect_contains "$(cat "$work/help.txt")" "usage: dressup" "--help text"
expect_contains "$(cat "$work/help.txt")" "wait SECONDS        run frames of the animation interval for that long (at most 3600)" \
  "--help names the longest wait"
expect_contains "$(cat "$work/help.txt")" "frames N            run N frames (at most 216000)" "--help names the most frames"

# option list | what the message must name
option_cases=(
  "--size 0x10|--size"
  "--size 960|--size"
  "--size 960x640x3|--size"
  "--bogus|--bogus"
  "--headless --seed one|--seed"
  "--headless --script|--script"
  "--script $work/none.txt|--script"
  "--headless --script $work/none.txt|none.txt"
  "--assets $work/no-such-folder|--assets"
  "--no-host=yes|--no-host"
  "--draw-frames|--draw-frames"
  "--headless --jvm-option|--jvm-option"
)
for case in "${option_cases[@]}"; do
  args=${case%%|*}
  name=${case##*|}
  # shellcheck disable=SC2086
  "$DRESSUP" $args --data "$work/data" --trace "$work/trace.jsonl" >"$work/out.txt" 2>"$work/err.txt"
  code=$?
  expect_eq "$code" 2 "exit code of '$args'"
  expect_contains "$(cat "$work/err.txt")" "$name" "message of '$args'"
  [ ! -e "$work/data" ] || fail "'$args' made the data folder"
  [ ! -e "$work/trace.jsonl" ] || fail "'$args' wrote the trace"
done

# script line | what the message must name
script_cases=(
  "jump 1 2|unknown command 'jump'"
  "tap 1|'tap 1'"
  "tap 1 2 3|'tap 1 2 3'"
  "tap @cat|'tap @cat'"
  "tap @20000/|'tap @20000/'"
  "down x 4|'down x 4'"
  "wait -1|'wait -1'"
  "wait soon|'wait soon'"
  "frames 1.5|'frames 1.5'"
  "wait 1e300|'wait 1e300'"
  "frames 999999999999|'frames 999999999999'"
  "key home|'key home'"
  "shot|'shot'"
  "shot -|'shot -'"
  "dump|'dump'"
  "quit now|'quit now'"
  "background 2|'background 2'"
)
for case in "${script_cases[@]}"; do
  line=${case%%|*}
  part=${case##*|}
  # The bad line is line 3, after a comment and a good command.
  printf '# a comment\nframes 1\n%s\nshot %s\n' "$line" "$work/shot.png" >"$work/script.txt"
  "$DRESSUP" --headless --no-host --data "$work/data" --trace "$work/trace.jsonl" --script "$work/script.txt" \
    >"$work/out.txt" 2>"$work/err.txt"
  code=$?
  expect_eq "$code" 2 "exit code of script line '$line'"
  message=$(cat "$work/err.txt")
  expect_contains "$message" "line 3" "message of script line '$line'"
  expect_contains "$message" "$part" "message of script line '$line'"
  [ ! -e "$work/data" ] || fail "script line '$line' made the data folder"
  [ ! -e "$work/trace.jsonl" ] || fail "script line '$line' wrote the trace"
  [ ! -e "$work/shot.png" ] || fail "script line '$line' ran the good lines"
done

# Every bad line of a script is named, not only the first.
printf 'hop\nframes 1\nskip 2\n' >"$work/script.txt"
"$DRESSUP" --headless --no-host --data "$work/data" --script "$work/script.txt" 2>"$work/err.txt"
expect_eq $? 2 "exit code of a script with two bad lines"
expect_contains "$(cat "$work/err.txt")" "line 1: unknown command 'hop'" "first bad line"
expect_contains "$(cat "$work/err.txt")" "line 3: unknown command 'skip'" "second bad line"
exit 0
