# The writable folder removed (rm -rf) under a running game: the game
# notices at its next frame. Is the path free, it makes the folder again and
# goes on there; has another run put a folder there meanwhile (here a
# stand-in holding that run's "1.png"), the game never writes into it: its
# later pictures reach the album, and the other folder's picture stays as it
# was. Each case says so in one line.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/coproc_route.sh"
require_host

data=$work/data
start_driven --data "$data" --album "$work/album" --outbox "$work/outbox"
to_bear_display
tap_picture ui_button_save.png
send "frames 30"
[ -s "$data/0.png" ] || fail "no first picture: $(cat "$work/err.txt")"

rm -rf "$data"
tap_picture ui_button_save.png
send "frames 30"
[ -s "$data/1.png" ] || fail "no picture in the folder made again: $(ls -A "$data" 2>&1)"
expect_contains "$(cat "$work/err.txt")" "the data folder '$data/' was removed while the game ran; it is made again" \
  "the message"

rm -rf "$data"
mkdir "$data"
printf 'the other run'"'"'s picture' >"$data/1.png"
printf 'the other run'"'"'s picture' >"$work/theirs.png"
tap_picture ui_button_save.png
send "frames 30"
tap_picture ui_button_save.png
send "frames 30"
end_driven
cmp -s "$data/1.png" "$work/theirs.png" || fail "the other folder's 1.png was written over"
expect_eq "$(ls -A "$data")" 1.png "files written into the other run's folder"
expect_contains "$(cat "$work/err.txt")" "the data folder '$data/' was removed while the game ran and is now another folder; this run no longer writes in it" \
  "the message"
expect_eq "$(ls "$work/album" | wc -l)" 4 "pictures in the album after four saves"
exit 0
