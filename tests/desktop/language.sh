# The game's language, headless with the host, chosen by the command line
# over the parents' file over the locale:
#  - --lang de (parents' "lang it", LANG fr): the bear's Done button and the
#    display scene's buttons are the German pictures (the same names, other
#    pixels than English), and the host's notice is German;
#  - the parents' "lang en" (LANG de): the English pictures.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/coproc_route.sh"
require_host

# play NAME: from the start to the bear's display scene, a shot of the
# decorate scene ($work/NAME-decorate.png) and of the display scene.
play() {
  send "wait 1.5"
  send "tap @20002"
  send "wait 0.6"
  send "tap @10004"
  send "wait 0.6"
  send "shot $work/$1-decorate.png"
  tap_picture bear_ui_button_done.png
  send "wait 0.6"
  send "shot $work/$1-display.png"
}

mkdir -p "$work/de" "$work/en"
printf 'lang it\nmail off\n' >"$work/de/parents.conf"
printf 'lang en\n' >"$work/en/parents.conf"

LANG=fr_FR.UTF-8 start_driven --lang de --data "$work/de" --outbox "$work/outbox" --album "$work/album" \
  --trace "$work/de.jsonl"
play de
tap_picture ui_fxt2.png
send "frames 5"
end_driven
expect_eq "$(q count "$work/de.jsonl" kind=host call=notice \
  'args=["E-Mail ist ausgeschaltet","ein Erwachsener kann sie in parents.conf einschalten"]')" 1 \
  "the German notice that e-mail is off"

LANG=de_DE.UTF-8 start_driven --data "$work/en" --outbox "$work/outbox" --album "$work/album"
play en
end_driven

for scene in decorate display; do
  [ -s "$work/de-$scene.png" ] && [ -s "$work/en-$scene.png" ] || fail "no shots of the $scene scene"
  cmp -s "$work/de-$scene.png" "$work/en-$scene.png" && fail "the German $scene scene shows the English pictures"
done
exit 0
