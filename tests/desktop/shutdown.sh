# Ending a run after each animal's dressing scene has been shown (the dog's
# title is the one text label) is clean: exit code 0, no crash at exit, and
# no crash report of the Java VM in the working folder. With the Java host
# when it can start here, and without it.
. "$(dirname "$0")/lib.sh"

host_runs=no
"$DRESSUP" --headless --data "$work/probe" >/dev/null 2>"$work/probe.txt"
grep -q "running without the Java host" "$work/probe.txt" || host_runs=yes
rm -rf "$work/probe" "$work/probe.txt"

# animal button | body-type button
for play in "20000 10003" "20001 10004" "20002 10005" "20003 10006"; do
  read -r animal body <<<"$play"
  for host in no yes; do
    [ "$host" = yes ] && [ "$host_runs" = no ] && continue
    options=(--no-host)
    [ "$host" = yes ] && options=()
    # The Java VM raises SIGSEGV on purpose, and LeakSanitizer would report
    # the VM's own memory (a sanitizer build); the --no-host runs keep every check.
    asan=${ASAN_OPTIONS:-}
    [ "$host" = yes ] && asan=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0
    mkdir -p "$work/cwd" && rm -rf "$work/data"
    cd "$work/cwd" || fail "no working folder"
    ASAN_OPTIONS=$asan headless "wait 1.5
tap @$animal
wait 0.6
tap @$body
wait 1.5
dump $work/decorate.json" "${options[@]}"
    cd - >/dev/null || fail "cannot go back"
    expect_eq "$rc" 0 "exit code after animal $animal, body $body, host $host (stderr: $err)"
    expect_eq "$(q get "$work/decorate.json" record.eachType)" "$body" "the dressing scene of animal $animal was shown"
    reports=$(find "$work/cwd" -name 'hs_err_pid*.log' | wc -l)
    expect_eq "$reports" 0 "Java VM crash reports after animal $animal, host $host"
  done
done
[ "$host_runs" = no ] && echo "note: the Java host cannot start here; only --no-host runs were tried"
exit 0
