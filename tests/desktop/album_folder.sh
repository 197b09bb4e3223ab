# Where the album goes without --album: "dressup" in $XDG_PICTURES_DIR when
# that is an absolute path, else in the pictures folder of user-dirs.dirs,
# else in $HOME/Pictures. A relative value and a literal "~/Pictures" are
# ignored (never a folder under the working folder).
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/coproc_route.sh"
require_host

# save_with EXPECTED ENV...: one save from $work/cwd with `env ENV...`; the
# album's picture must be EXPECTED/picture-0001.png and the working folder empty.
save_with() {
  local expected=$1
  shift
  rm -rf "$work/home" "$work/cwd" "$work/abs" "$work/data"
  mkdir -p "$work/home" "$work/cwd"
  [ -z "${dirs:-}" ] || { mkdir -p "$work/home/.config" && printf '%s\n' "$dirs" >"$work/home/.config/user-dirs.dirs"; }
  cd "$work/cwd" || fail "no working folder"
  HOME="$work/home" start_driven_env "$@"
  to_bear_display
  tap_picture ui_button_save.png
  send "frames 30"
  end_driven
  cd "$work" || fail "no work folder"
  [ -s "$expected/picture-0001.png" ] || fail "no album picture in '$expected' with '$*': $(cd "$work" && find . -name 'picture-*')"
  expect_eq "$(ls -A "$work/cwd")" "" "files in the working folder with '$*'"
}

# start_driven_env ENV...: start_driven under those variables, the others of the album unset.
start_driven_env() {
  coproc RUNNER {
    env -u XDG_PICTURES_DIR -u XDG_CONFIG_HOME "$@" "$DRESSUP" --headless --data "$work/data" \
      --outbox "$work/outbox" --script - 2>"$work/err.txt"
  }
  runner_pid=$RUNNER_PID
  in=${RUNNER[1]}
  from=${RUNNER[0]}
}

dirs=
save_with "$work/home/Pictures/dressup" XDG_PICTURES_DIR=rel/pics
save_with "$work/home/Pictures/dressup" "XDG_PICTURES_DIR=~/Pictures"
save_with "$work/abs/dressup" XDG_PICTURES_DIR="$work/abs"
dirs='XDG_PICTURES_DIR="$HOME/Bilder"'
save_with "$work/home/Bilder/dressup" XDG_DESKTOP_DIR=unused
exit 0
