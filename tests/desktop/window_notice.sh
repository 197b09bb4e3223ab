# The host's feedback in a real window, under Xvfb with xdotool, played as a
# person plays to the bear's display scene:
#  - after a save, "Saved to Pictures" is drawn over the game in large
#    letters (the trace has the host's "notice", and the runner's overlay
#    line: no folder at this width) and is gone after about 2 s; the saved
#    picture, with a white frame, flies into a corner beside it, with the
#    shutter sound; the saved picture, and its copy in the album, hold
#    neither the notice nor the flying picture;
#  - five saves in a row give five pictures and five notices;
#  - an e-mail waits for the grown-up gate: Cancel drops it, a wrong
#    answer brings another question, the right one hands the draft's picture
#    to the mail program (a stand-in xdg-email here, which records its
#    arguments), with a notice naming the draft; the game's trace has its
#    e-mail calls, one a tap, as without the gate.
# Skipped (77) without xvfb-run, xdotool, xwininfo, imagemagick or the Java host.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/save_route.sh"

if [ "${1:-}" != --inside ]; then
  for tool in xvfb-run xdotool xwininfo convert; do
    command -v "$tool" >/dev/null || { echo "SKIP: no $tool"; exit 77; }
  done
  require_host
  find_save_route --size 960x640
  read -r mail_x mail_y < <(q centre "$work/route-3.json" picture=ui_fxt2.png)
  exec xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" "$DRESSUP" "$JQ" --inside "$mail_x $mail_y" "${route_taps[@]}"
fi
mail_tap=$2
shift 2
route_taps=("$@")
. "$(dirname "$0")/window_lib.sh"

# A mail program that only notes how it was called, named as the desktop's
# mail client by a stand-in xdg-mime.
mkdir -p "$work/bin" "$work/share/applications"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s"\n' "$work/mail-args.txt" >"$work/bin/xdg-email"
printf '#!/bin/sh\necho letters.desktop\n' >"$work/bin/xdg-mime"
chmod +x "$work/bin/xdg-email" "$work/bin/xdg-mime"
printf '[Desktop Entry]\nType=Application\nName=Letters\nExec=letters %%u\nCategories=Network;Email;\n' \
  >"$work/share/applications/letters.desktop"
export PATH="$work/bin:$PATH" XDG_DATA_HOME="$work/share" XDG_DATA_DIRS="$work/none"

# tap "X Y": a click in the window at game pixel (X, Y) (the window keeps its size).
tap() {
  local x y
  read -r x y <<<"$1"
  xdotool mousemove --window "$wid" "$x" "$y" click 1
}

start_window notice --size 960x640
t=$run/trace.jsonl
for step in 0 1 2; do
  tap "${route_taps[$step]}"
  sleep 1
done
wait_count 1 "$t" kind=scene call=replace scene=Bear_DisplayScene || { stop_runner; fail "no display scene"; }
sleep 0.5

# Where the notice's box lies: a band at the bottom left of the window.
band=(200 14 50 600)
import -window "$wid" "$run/before.png"
before=$(mean_grey "$run/before.png" "${band[@]}")
tap "${route_taps[3]}"
wait_count 1 "$t" kind=host call=notice || { stop_runner; fail "no notice after the save"; }
sleep 0.3
import -window "$wid" "$run/notice.png"
shown=$(mean_grey "$run/notice.png" "${band[@]}")
# The picture in its corner (where the trace says it landed), once it has landed.
wait_count 1 "$t" kind=overlay overlay="saved picture" || { stop_runner; fail "no saved picture shown: $(grep overlay "$t")"; }
read -r px py pw ph < <(grep '"overlay":"saved picture"' "$t" | head -n 1 |
  sed 's/.*"rect":\[\([^]]*\)\].*/\1/' | tr ',' ' ' | awk '{ printf "%d %d %d %d\n", $1, $2, $3, $4 }')
sleep 0.5
import -window "$wid" "$run/landed.png"
corner=("$pw" "$ph" "$px" "$py")
sleep 2
import -window "$wid" "$run/after.png"
after=$(mean_grey "$run/after.png" "${band[@]}")
album=$(cd "$run/album" && pwd)
expect_eq "$(q count "$t" kind=host call=notice "args=[\"Saved to Pictures\",\"$album\"]")" 1 "the notice's words"
expect_eq "$(q count "$t" kind=overlay overlay=notice detail=false)" 1 "a notice without the folder at 960 wide"
expect_eq "$(q count "$t" kind=sound call=playEffect file=shutter.wav)" 1 "the shutter's sound"
# Where the picture landed the window shows it, framed; neither the window
# before the save nor the saved picture has it.
landed=$(mean_grey "$run/landed.png" "${corner[@]}")
was=$(mean_grey "$run/before.png" "${corner[@]}")
kept=$(mean_grey "$run/data/0.png" "${corner[@]}")
awk -v a="$was" -v l="$landed" 'BEGIN { d = l - a; exit !(d > 0.03 || d < -0.03) }' ||
  fail "no picture in its corner (brightness $was before the save, $landed after)"
awk -v a="$was" -v k="$kept" 'BEGIN { exit !(k > a - 0.02 && k < a + 0.02) }' ||
  fail "the saved picture holds the flying picture (brightness $kept, the window $was)"
awk -v a="$before" -v b="$shown" 'BEGIN { exit !(b < a - 0.15) }' ||
  fail "no dark notice over the game (brightness $before before the save, $shown after)"
awk -v a="$before" -v c="$after" 'BEGIN { exit !(c > a - 0.05 && c < a + 0.05) }' ||
  fail "the notice stayed (brightness $before before the save, $after 2.8 s after)"
# The saved picture holds the game as it was, without the notice.
saved=$(mean_grey "$run/data/0.png" "${band[@]}")
awk -v a="$before" -v s="$saved" 'BEGIN { exit !(s > a - 0.05 && s < a + 0.05) }' ||
  fail "the saved picture differs where the notice was (brightness $saved, the window $before)"
cmp -s "$run/data/0.png" "$run/album/picture-0001.png" || fail "the album's copy is not the saved picture"

# Four more saves: five pictures, five notices.
for _ in 1 2 3 4; do
  tap "${route_taps[3]}"
  sleep 0.7
done
wait_count 5 "$t" kind=host call=notice || { stop_runner; fail "not five notices: $(grep notice "$t")"; }
expect_eq "$(ls "$run/album" | wc -l)" 5 "pictures in the album after five saves"
for n in 0 1 2 3 4; do
  [ -s "$run/data/$n.png" ] || fail "no picture $n.png after five saves"
done

# E-mail: first the grown-up gate. Its Cancel, one tap, sends nothing.
tap "$mail_tap"
gate=$(gate_line 1)
import -window "$wid" "$run/gate.png"
colours=$(identify -format %k "$run/gate.png")
[ "$colours" -ge 3 ] || fail "the gate shows $colours colours"
read -r x y < <(gate_key "$gate" cancel)
xdotool mousemove --window "$wid" "$x" "$y" click 1
for _ in $(seq 50); do grep -q "grown-up gate cancelled" "$run/err.txt" && break; sleep 0.1; done
grep -q "grown-up gate cancelled" "$run/err.txt" || fail "Cancel did not close the gate: $(cat "$run/err.txt")"
sleep 0.5
[ -z "$(ls -A "$run/outbox" 2>/dev/null)" ] || fail "a cancelled e-mail reached the outbox"
# Again: a wrong answer asks another question; the right one sends it.
tap "$mail_tap"
gate=$(gate_line 2)
answer=$(gate_answer "$gate")
press_gate "$gate" "$(( answer == 9 ? 8 : answer + 1 ))"
gate=$(gate_line 3)
press_gate "$gate" "$(gate_answer "$gate")"
wait_count 2 "$t" kind=host call=shareByEmailWithFile || { stop_runner; fail "not two e-mail calls of the game"; }
# The draft's picture goes to the mail program; a notice names the draft.
wait_count 1 "$t" kind=host call=mailProgram || { stop_runner; fail "no mail program started: $(cat "$run/err.txt")"; }
for _ in $(seq 50); do [ -s "$work/mail-args.txt" ] && break; sleep 0.1; done
args=$(cat "$work/mail-args.txt")
expect_contains "$args" "--attach" "the mail program's arguments"
attached=$(grep -A1 -- --attach "$work/mail-args.txt" | tail -n 1)
[ -s "$attached" ] || fail "the attached picture '$attached' is not there"
draft=$(ls "$run/outbox"/*.eml)
# The e-mail's notice leaves the Mail button (64 x 48 at 360, 32 of the
# design, in the bottom right corner, twice the size here) as it was.
wait_count 6 "$t" kind=host call=notice || { stop_runner; fail "no notice after the e-mail"; }
sleep 0.3
import -window "$wid" "$run/mail-notice.png"
sleep 2.5
import -window "$wid" "$run/mail-after.png"
mail_region=(44 70 656 540)
shown=$(mean_grey "$run/mail-notice.png" "${mail_region[@]}")
after=$(mean_grey "$run/mail-after.png" "${mail_region[@]}")
awk -v a="$after" -v s="$shown" 'BEGIN { exit !(s > a - 0.03 && s < a + 0.03) }' ||
  fail "the notice covers the Mail button (brightness $shown with it, $after after)"
expect_eq "$(q count "$t" kind=host call=notice "args=[\"E-mail opened in your mail program\",\"$draft\"]")" 1 \
  "the e-mail notice"
kill -TERM "$pid"
expect_clean_end "SIGTERM after the saves" 6
exit 0
