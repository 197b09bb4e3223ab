# A Java VM option the VM refuses, or gives up on while it starts (it would
# call exit() itself), leaves the game running without the host: one warning
# line carrying the VM's own reason, host calls skipped, the rest as usual.
. "$(dirname "$0")/lib.sh"
require_host

# --jvm-option | what the warning must say after "did not start"
cases=(
  "-Xmx1k|(it gave up during its start-up): Too small maximum heap"
  "-XX:MaxMetaspaceSize=1k|(it gave up during its start-up): OutOfMemoryError: Metaspace"
  "-XX:+NoSuchOption|(JNI_CreateJavaVM returned -6): Unrecognized VM option 'NoSuchOption'"
  "-Xss1k|(JNI_CreateJavaVM returned -1): The Java thread stack size specified is too small"
)
for case in "${cases[@]}"; do
  option=${case%%|*}
  reason=${case#*|}
  rm -rf "$work/data" "$work/trace.jsonl"
  headless "wait 1.5
tap @20000
wait 0.6
dump $work/select.json" --trace "$work/trace.jsonl" --jvm-option "$option"
  expect_eq "$rc" 0 "exit code with --jvm-option $option (stderr: $err)"
  expect_eq "$(grep -c "warning" "$work/err.txt")" 1 "warning lines with $option: $err"
  expect_contains "$err" "dressup: warning: running without the Java host: the Java VM did not start $reason" \
    "the warning with $option"
  expect_eq "$(grep -c "^Error occurred during initialization of VM" "$work/err.txt" "$work/out.txt" |
    awk -F: '{ s += $2 } END { print s }')" 0 "the VM's own lines with $option"
  t=$work/trace.jsonl
  expect_eq "$(q count "$t" kind=host)" 0 "host calls with $option"
  expect_eq "$(q count "$t" kind=scene call=replace transition=slideInR scene=Cat_SelectCatScene)" 1 \
    "the cat button's slide with $option"
  [ -f "$work/data/settings.txt" ] || fail "no settings file with $option"
done
exit 0
