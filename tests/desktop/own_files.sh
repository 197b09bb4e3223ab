# The runner and the game's own files: a script never writes over them, a
# line with a NUL byte or broken UTF-8 is refused whole, a data folder whose
# path leaves no room for the game's files is refused at the start, and
# every save whose picture cannot be written tells the player so.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/save_route.sh"

data="$work/data"
mkdir -p "$data"
# The game's own settings, as it writes them; the others stand in for theirs.
printf 'quit\n' | "$DRESSUP" --headless --no-host --data "$data" --script - >/dev/null 2>&1
[ -s "$data/settings.txt" ] || fail "no settings written"
cp "$data/settings.txt" "$work/settings.txt"
printf 'keep\n' >"$work/keep.txt"
for name in preferences.txt 0.png 12.png 12.thumb.png screen.png; do
  cp "$work/keep.txt" "$data/$name"
done
ln -s "$data/settings.txt" "$work/link.png"

# Each refused line answers with an error; the last shot, elsewhere, is made.
{
  for name in settings.txt preferences.txt 0.png 12.png 12.thumb.png screen.png; do
    printf 'shot %s\n' "$data/$name"
  done
  printf 'shot %s\n' "$work/data/../data/0.png"
  printf 'dump %s\n' "$data/settings.txt"
  printf 'shot %s\n' "$work/link.png"
  printf 'shot %s/0.png\0.txt\n' "$work"
  printf 'shot %s/caf\xed\xa0\x80.png\n' "$work"
  printf 'shot %s\n' "$data/mine.png"
  printf 'quit\n'
} | (cd "$data" && "$DRESSUP" --headless --no-host --data "$data" --script - >"$work/answers.txt" 2>"$work/err.txt")
expect_eq $? 0 "exit code (stderr: $(cat "$work/err.txt"))"
mapfile -t answers <"$work/answers.txt"
expect_eq "${#answers[@]}" 13 "number of answers: $(cat "$work/answers.txt")"
for i in 0 1 2 3 4 5 6 7 8; do
  expect_contains "${answers[$i]}" "one of the game's own files" "answer $i"
done
expect_contains "${answers[9]}" "a NUL byte at column" "the NUL line"
expect_contains "${answers[10]}" "no UTF-8 at column" "the broken UTF-8 line"
expect_eq "${answers[11]}" ok "the shot elsewhere"
cmp -s "$work/settings.txt" "$data/settings.txt" || fail "settings.txt was written over"
for name in preferences.txt 0.png 12.png 12.thumb.png screen.png; do
  cmp -s "$work/keep.txt" "$data/$name" || fail "$name was written over"
done
[ ! -e "$work/0.png" ] || fail "the NUL line wrote a cut-short name"
[ -s "$data/mine.png" ] || fail "no shot of another name in the data folder"

# A data path too long for the game's files (4075 bytes: the folder could be
# made, but not its settings' temporary): one line, exit 1, no folder.
long="$work"
while [ ${#long} -lt 3850 ]; do long="$long/$(printf 'd%.0s' $(seq 1 200))"; done
long="$long/$(printf 'e%.0s' $(seq 1 $((4075 - ${#long} - 1))))"
expect_eq "${#long}" 4075 "the long path's length"
printf 'quit\n' | "$DRESSUP" --headless --no-host --data "$long" --script - >"$work/out.txt" 2>"$work/err.txt"
code=$?
expect_eq "$code" 1 "exit code of a too long data path"
expect_contains "$(cat "$work/err.txt")" "the data folder's path is" "the message"
expect_eq "$(grep -c . "$work/err.txt")" 1 "one line: $(cat "$work/err.txt")"
[ ! -e "$long" ] || fail "the too long data folder was made"

# A picture that cannot be written (a folder holds its name): every press of
# save gets its notice, and nothing is counted.
find_save_route
read -r sx sy <<<"${route_taps[3]}"
fresh="$work/fresh"
mkdir -p "$fresh/0.png"
printf '%s\n' "$route_script" "tap $sx $sy" "wait 0.5" "tap $sx $sy" "wait 0.5" "tap $sx $sy" "wait 0.5" >"$work/saves.txt"
"$DRESSUP" --headless --no-host --data "$fresh" --script "$work/saves.txt" --trace "$work/trace.jsonl" \
  >"$work/out.txt" 2>"$work/err.txt"
expect_eq $? 0 "exit code of the failing saves (stderr: $(cat "$work/err.txt"))"
notices=$(grep -c '"call":"notice".*The picture could not be saved' "$work/trace.jsonl")
expect_eq "$notices" 3 "a notice for each of three failed saves"
[ -d "$fresh/0.png" ] || fail "the folder in the picture's place is gone"
exit 0
