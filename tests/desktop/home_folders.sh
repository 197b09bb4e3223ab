# Without a home folder (HOME unset, relative or read-only, as for a system
# user) the game writes nothing into the working folder: the XDG rules give
# the writable folder ($XDG_DATA_HOME, else $HOME/.local/share; a relative
# value counts as none), and where none is left the start stops with one
# message (exit 1). The album follows $XDG_PICTURES_DIR only when absolute.
. "$(dirname "$0")/lib.sh"

mkdir -p "$work/cwd"
echo "frames 2" >"$work/frames.txt"
chmod 755 "$work" && chmod 644 "$work/frames.txt"

# run_in_cwd ENV...: the runner from $work/cwd under `env -i ENV...`; sets $rc and $err.
run_in_cwd() {
  (cd "$work/cwd" && env -i SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy PATH="$PATH" "$@" \
    "$DRESSUP" --headless --no-host --script "$work/frames.txt" >/dev/null 2>"$work/err.txt")
  rc=$?
  err=$(grep -v -e '^>>>' -e 'running without the Java host' "$work/err.txt")
}

# HOME, XDG_DATA_HOME: none of them absolute.
for case in "" "HOME=" "HOME=rel/home" "XDG_DATA_HOME=rel/data" "HOME=~ XDG_DATA_HOME=~/data"; do
  # shellcheck disable=SC2086
  run_in_cwd $case
  expect_eq "$rc" 1 "exit code with '$case' (stderr: $err)"
  expect_eq "$err" "dressup: nowhere to keep the game's settings and pictures: neither XDG_DATA_HOME nor HOME names an absolute folder; give one with --data DIR" \
    "the message with '$case'"
  expect_eq "$(ls -A "$work/cwd")" "" "files in the working folder with '$case'"
done

run_in_cwd XDG_DATA_HOME="$work/xdg"
expect_eq "$rc" 0 "exit code with an absolute XDG_DATA_HOME and no HOME (stderr: $err)"
[ -f "$work/xdg/dressup/dressup/settings.txt" ] || fail "no settings under XDG_DATA_HOME"
expect_eq "$(ls -A "$work/cwd")" "" "files in the working folder"

# A home the game may not write in: as root, run as nobody.
mkdir -p "$work/home"
chmod 555 "$work/home"
as_user=()
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null || { echo "SKIP: no setpriv to leave root"; exit 77; }
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod 777 "$work/cwd"
fi
(cd "$work/cwd" && env -i SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME="$work/home" "${as_user[@]}" \
  "$DRESSUP" --headless --no-host --script "$work/frames.txt" >/dev/null 2>"$work/err.txt")
expect_eq $? 1 "exit code with a read-only home (stderr: $(cat "$work/err.txt"))"
expect_contains "$(cat "$work/err.txt")" \
  "dressup: cannot write the game's settings and pictures in '$work/home/.local/share/dressup/dressup' (from HOME): Permission denied; give a writable folder with --data DIR" \
  "the message with a read-only home"
expect_eq "$(ls -A "$work/cwd")" "" "files in the working folder with a read-only home"
exit 0
