# A script that ends before the first frame, or right after the surface was
# re-created, leaves nothing behind: the objects waiting for the next frame
# are released when the run ends. Checked by LeakSanitizer, so this runs only
# in the sanitizer build (scripts/test --sanitize).
. "$(dirname "$0")/lib.sh"

if ! ldd "$DRESSUP" | grep -q libasan; then
  echo "SKIP: the runner is not built with AddressSanitizer"
  exit 77
fi

scripts=(
  "frames 0"
  "surface"
  "wait 1
surface"
  "background
quit"
  "tap 10 10"
)
for script in "${scripts[@]}"; do
  ASAN_OPTIONS=detect_leaks=1 headless "$script" --no-host
  expect_eq "$rc" 0 "exit code of '$script' (stderr: $err)"
  case "$err" in
    *LeakSanitizer*) fail "'$script' leaked: $err" ;;
  esac
  rm -rf "$work/data"
done
exit 0
