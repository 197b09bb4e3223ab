# The game's language, headless with the host:
#  - the parents' "lang de" wins over the locale (LANG fr): the display
#    scene shows the German pictures (the same names, other pixels than
#    English), and the host's notice is German;
#  - --lang en wins over the locale (LANG de): the English pictures.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/coproc_route.sh"
require_host

mkdir -p "$work/de" "$work/en"
printf 'lang de\nmail off\n' >"$work/de/parents.conf"

LANG=fr_FR.UTF-8 start_driven --data "$work/de" --outbox "$work/outbox" --album "$work/album" --trace "$work/de.jsonl"
to_bear_display
send "shot $work/de.png"
tap_picture ui_fxt2.png
send "frames 5"
end_driven
expect_eq "$(q count "$work/de.jsonl" kind=host call=notice \
  'args=["E-Mail ist ausgeschaltet","ein Erwachsener kann sie in parents.conf einschalten"]')" 1 \
  "the German notice that e-mail is off"

LANG=de_DE.UTF-8 start_driven --lang en --data "$work/en" --outbox "$work/outbox" --album "$work/album"
to_bear_display
send "shot $work/en.png"
end_driven

[ -s "$work/de.png" ] && [ -s "$work/en.png" ] || fail "no shots"
cmp -s "$work/de.png" "$work/en.png" && fail "the German display scene shows the English pictures"
exit 0
