# Two runners on one writable folder would count, number and overwrite each
# other's pictures: while one runs, a second on the same folder is refused at
# start (exit 1, a message naming the folder, nothing written), one on
# another folder runs as usual, and the folder is free again once the first
# ends or is killed. The lock needs only to read the folder: a read-only
# folder, or a lock file another user left in it, takes it the same.
. "$(dirname "$0")/lib.sh"

# start_first: a runner on $work/data that waits for commands on its input.
start_first() {
  coproc FIRST {
    "$DRESSUP" --headless --no-host --data "$work/data" --script - 2>"$work/first-err.txt"
  }
  # Bash unsets FIRST_PID as soon as the coprocess ends: keep a copy.
  first_pid=$FIRST_PID
  echo "frames 1" >&"${FIRST[1]}"
  read -r answer <&"${FIRST[0]}" || fail "the first runner did not start: $(cat "$work/first-err.txt")"
  expect_eq "$answer" ok "the first runner's answer"
}

# second: runs a short script on $work/data; sets $rc and $err.
second() {
  rm -f "$work/trace.jsonl"
  headless "frames 2" --no-host --trace "$work/trace.jsonl"
}

start_first
second
expect_eq "$rc" 1 "exit code of a second runner on the same folder (stderr: $err)"
expect_contains "$err" "dressup: the data folder '$work/data/' is in use by another dressup run" \
  "the second runner's message"
[ ! -e "$work/trace.jsonl" ] || fail "the refused runner wrote its trace"

"$DRESSUP" --headless --no-host --data "$work/other" --script <(echo "frames 2") 2>"$work/other-err.txt"
expect_eq $? 0 "exit code of a runner on another folder (stderr: $(cat "$work/other-err.txt"))"

echo quit >&"${FIRST[1]}"
wait "$first_pid"
expect_eq $? 0 "exit code of the first runner"
second
expect_eq "$rc" 0 "exit code after the first runner ended (stderr: $err)"

start_first
kill -KILL "$first_pid"
wait "$first_pid" 2>/dev/null
second
expect_eq "$rc" 0 "exit code after the first runner was killed (stderr: $err)"

# Read-only for the runner, and a lock file it may not write (as root, run as nobody).
ro=$work/readonly
mkdir -p "$ro/data"
: >"$ro/data/.dressup.lock"
echo "frames 2" >"$ro/frames.txt"
chmod 755 "$work" "$ro" && chmod 644 "$ro/data/.dressup.lock" "$ro/frames.txt"
as_user=()
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null || { echo "SKIP: no setpriv to leave root"; exit 77; }
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
  chmod 555 "$ro/data"
fi
(cd "$ro" && "${as_user[@]}" "$DRESSUP" --headless --no-host --data "$ro/data" --script "$ro/frames.txt" \
  2>"$ro/err.txt")
expect_eq $? 0 "exit code on a read-only folder (stderr: $(cat "$ro/err.txt"))"
exit 0
