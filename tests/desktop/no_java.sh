# Where no Java VM can be loaded the game runs without the host: one warning
# line, host calls skipped (the back key's exit question too), and the rest
# plays as usual. DRESSUP_LIBJVM names the only libjvm the runner tries, so
# the case can be made on a machine that has Java.
. "$(dirname "$0")/lib.sh"

: >"$work/not-a-library.so"
# DRESSUP_LIBJVM | what the warning must say
cases=(
  "$work/nowhere/libjvm.so|no Java VM found (tried $work/nowhere/libjvm.so)"
  "$work/not-a-library.so|no Java VM found (tried $work/not-a-library.so)"
  "libm.so.6|libjvm has no JNI_CreateJavaVM"
)
for case in "${cases[@]}"; do
  libjvm=${case%%|*}
  reason=${case#*|}
  rm -rf "$work/data" "$work/trace.jsonl"
  export DRESSUP_LIBJVM=$libjvm JAVA_HOME=$work/no-java-home
  headless "wait 1.5
key back
frames 2
tap @20000
wait 0.6
dump $work/select.json" --trace "$work/trace.jsonl"
  unset DRESSUP_LIBJVM JAVA_HOME
  expect_eq "$rc" 0 "exit code with DRESSUP_LIBJVM=$libjvm (stderr: $err)"
  expect_eq "$(grep -c "warning" "$work/err.txt")" 1 "warning lines with DRESSUP_LIBJVM=$libjvm: $err"
  expect_contains "$err" "dressup: warning: running without the Java host: $reason; host calls are skipped" \
    "the warning with DRESSUP_LIBJVM=$libjvm"

  t=$work/trace.jsonl
  expect_eq "$(q count "$t" kind=host)" 0 "host calls with DRESSUP_LIBJVM=$libjvm"
  expect_eq "$(q count "$t" kind=scene call=replace transition=slideInR scene=Cat_SelectCatScene)" 1 \
    "the cat button's slide with DRESSUP_LIBJVM=$libjvm"
  expect_eq "$(q get "$work/select.json" "scene.[class=Cat_SelectCatScene].type")" Layer \
    "the cat selection with DRESSUP_LIBJVM=$libjvm"
  [ -f "$work/data/settings.txt" ] || fail "no settings file with DRESSUP_LIBJVM=$libjvm"
done
exit 0
