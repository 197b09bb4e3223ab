# Shared helpers of the runner's end-to-end tests; each test script sources it.
#   $1 the runner, $2 json_query; the rest is the script's own.
set -uo pipefail

DRESSUP=$1
JQ=$2
shift 2

work=$(mktemp -d)
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# expect_eq ACTUAL EXPECTED WHAT
expect_eq() {
  [ "$1" = "$2" ] || fail "$3: expected '$2', got '$1'"
}

# expect_contains TEXT PART WHAT
expect_contains() {
  case "$1" in
    *"$2"*) ;;
    *) fail "$3: '$2' not in: $1" ;;
  esac
}

# q get FILE PATH | q count FILE K=V... | q centre FILE COND
q() {
  "$JQ" "$@" || fail "json_query $*"
}

# headless SCRIPT-TEXT [OPTIONS...]: runs the script headless with its own
# data, album and outbox folders under $work; sets $rc, $out, $err.
headless() {
  local text=$1
  shift
  printf '%s\n' "$text" >"$work/script.txt"
  "$DRESSUP" --headless --data "$work/data" --album "$work/album" --outbox "$work/outbox" \
    --script "$work/script.txt" "$@" >"$work/out.txt" 2>"$work/err.txt"
  rc=$?
  out=$(cat "$work/out.txt")
  err=$(cat "$work/err.txt")
}

# Skips the test (CTest SKIP_RETURN_CODE 77) when the Java host cannot start here.
require_host() {
  "$DRESSUP" --headless --data "$work/probe" >/dev/null 2>"$work/probe.txt"
  if grep -q "running without the Java host" "$work/probe.txt"; then
    echo "SKIP: $(cat "$work/probe.txt")"
    exit 77
  fi
  rm -rf "$work/probe" "$work/probe.txt"
}
