# A runner driven line by line through --script -, and the way to the bear's
# display scene; sourced after lib.sh.
#   start_driven ARGS...: starts "$DRESSUP --headless ARGS --script -" (stderr
#     in $work/err.txt) as the coprocess RUNNER;
#   send COMMAND: one command; sets $answer and fails unless it is ok or JSON;
#   tap_picture FILE: taps the first visible node showing FILE;
#   to_bear_display: from the start to the bear's display scene;
#   end_driven: quits and checks exit code 0.

start_driven() {
  coproc RUNNER { "$DRESSUP" --headless "$@" --script - 2>"$work/err.txt"; }
  runner_pid=$RUNNER_PID
  in=${RUNNER[1]}
  from=${RUNNER[0]}
}

send() {
  echo "$1" >&"$in"
  read -r answer <&"$from" || fail "the runner ended at '$1': $(cat "$work/err.txt")"
  case "$answer" in
    ok | "{"*) ;;
    *) fail "'$1' answered '$answer'" ;;
  esac
}

tap_picture() {
  send "dump -"
  printf '%s\n' "$answer" >"$work/dump.json"
  read -r x y < <(q centre "$work/dump.json" "picture=$1")
  send "tap $x $y"
}

to_bear_display() {
  send "wait 1.5"
  send "tap @20002"
  send "wait 0.6"
  send "tap @10004"
  send "wait 0.6"
  tap_picture bear_ui_button_done.png
  send "wait 0.6"
}

end_driven() {
  send "quit"
  wait "$runner_pid"
  expect_eq $? 0 "exit code (stderr: $(cat "$work/err.txt"))"
}
