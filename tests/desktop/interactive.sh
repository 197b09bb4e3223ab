# --script -: every command read from standard input is answered with one line.
. "$(dirname "$0")/lib.sh"

printf '%s\n' "wait 1.5" "# a comment" "dump -" "fly away" "tap @4242" "shot $work/s.png" "quit" "frames 1" |
  "$DRESSUP" --headless --no-host --data "$work/data" --script - >"$work/answers.txt" 2>"$work/err.txt"
expect_eq $? 0 "exit code (stderr: $(cat "$work/err.txt"))"
mapfile -t answers <"$work/answers.txt"
expect_eq "${#answers[@]}" 6 "number of answers (the comment gets none, nothing after quit)"
expect_eq "${answers[0]}" ok "answer to wait"
printf '%s\n' "${answers[1]}" >"$work/dump.json"
expect_eq "$(q get "$work/dump.json" "scene.[class=StartScene].type")" Layer "answer to dump -"
expect_contains "${answers[2]}" "error: line 4: unknown command 'fly'" "answer to a bad line"
expect_contains "${answers[3]}" "error: line 5" "answer to a missing tag"
expect_contains "${answers[3]}" "4242" "answer to a missing tag"
expect_eq "${answers[4]}" ok "answer to shot"
[ -s "$work/s.png" ] || fail "no shot written"
expect_eq "${answers[5]}" ok "answer to quit"
exit 0
