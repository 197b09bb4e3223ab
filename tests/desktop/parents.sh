# The parents' settings file in the writable folder, headless with the host:
#  - music and effects off reach the audio player (traced), and a bad line
#    is reported once, naming the file and the line, and the game plays on;
#  - mail off: the game's e-mail call is made as ever (the trace of its
#    calls is the same), and the host writes no draft but tells the player.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/coproc_route.sh"
require_host

mkdir -p "$work/data"
printf '# for the children\nmusic off\neffects off\nvolume 11\nmail off\n' >"$work/data/parents.conf"
start_driven --data "$work/data" --outbox "$work/outbox" --album "$work/album" --trace "$work/trace.jsonl"
to_bear_display
tap_picture ui_fxt2.png
send "frames 5"
end_driven

t=$work/trace.jsonl
conf=$(cd "$work/data" && pwd)/parents.conf
expect_eq "$(grep -c "parents.conf" "$work/err.txt")" 1 "lines about the parents' file (stderr: $(cat "$work/err.txt"))"
expect_contains "$(cat "$work/err.txt")" "$conf line 4: unknown setting 'volume'" "the bad line's report"
expect_eq "$(q count "$t" kind=sound call=musicOff)" 1 "music turned off"
expect_eq "$(q count "$t" kind=sound call=effectsOff)" 1 "effects turned off"
expect_eq "$(q count "$t" kind=host call=shareByEmailWithFile)" 1 "the game's e-mail call"
expect_eq "$(q count "$t" kind=host call=notice 'args=["E-mail is turned off","a grown-up can turn it on in parents.conf"]')" \
  1 "the notice that e-mail is off"
[ -z "$(ls -A "$work/outbox" 2>/dev/null)" ] || fail "mail off wrote into the outbox: $(ls "$work/outbox")"
exit 0
