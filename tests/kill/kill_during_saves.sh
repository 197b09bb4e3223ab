#!/usr/bin/env bash
# The runner, with the Java host, saves pictures in a loop on a display scene
# and is killed with SIGKILL at a random moment, round after round on the same
# data and album folders. After each kill:
#   - the settings file is not found corrupt (the runner would move it aside);
#   - "PICTURE" never goes back, and every picture below it is on disk;
#   - every numbered picture decodes whole at the window's size, and none is
#     numbered above "PICTURE";
#   - a picture below "PICTURE" never changes or goes away in a later round
#     (the one numbered "PICTURE" itself may be written again: the next save
#     goes there);
#   - every album copy decodes whole, and there are at least "PICTURE" of them;
#   - no temporary file is shown by the game (the ones left behind are counted).
# Kills come on a timer and on file events (a picture's or the settings'
# temporary file created or closed, a file renamed into place, an album copy
# created), a little after the event, so that they land inside the writes:
# each of those lives for a millisecond or two between saves some 20 ms apart.
#
#   $3 kill_probe. KILL_SEED, KILL_ROUNDS (30) and KILL_SECONDS (60) set the
#   plan; KILL_KEEP=1 keeps the folders.
. "$(dirname "$0")/../desktop/lib.sh"
PROBE=$1
require_host

seed=${KILL_SEED:-$(( ($(date +%s) ^ $$) % 32768 ))}
RANDOM=$seed
rounds=${KILL_ROUNDS:-30}
budget=${KILL_SECONDS:-60}
echo "seed $seed (KILL_SEED=$seed repeats this plan of kills)"
if [ -n "${KILL_KEEP:-}" ]; then
  trap - EXIT
  echo "folders kept in $work"
fi

data=$work/data
album=$work/album
mkdir -p "$data" "$album" "$work/outbox"
# A killed VM would leave its performance-data file behind.
jvm=(--jvm-option -XX:-UsePerfData)

# runner DATA ALBUM SCRIPT-FILE [OPTIONS...]: one headless run to its end.
runner() {
  local d=$1 a=$2 s=$3
  shift 3
  "$DRESSUP" --headless --data "$d" --album "$a" --outbox "$work/outbox" --script "$s" "$@"
}

# ---- The way to the bear's display scene, and its save button ---------------
road="wait 1.5
tap @20002
wait 0.6
tap @10004
wait 0.6"
printf '%s\ndump %s\n' "$road" "$work/decorate.json" >"$work/road1.txt"
runner "$work/probe-data" "$work/probe-album" "$work/road1.txt" >"$work/road.out" 2>&1 ||
  fail "the way to the decorate scene: $(cat "$work/road.out")"
read -r done_x done_y < <(q centre "$work/decorate.json" picture=bear_ui_button_done.png)
road="$road
tap $done_x $done_y
wait 0.6"
printf '%s\ndump %s\n' "$road" "$work/display.json" >"$work/road2.txt"
started=$(date +%s%N)
runner "$work/probe-data" "$work/probe-album" "$work/road2.txt" "${jvm[@]}" >"$work/road.out" 2>&1 ||
  fail "the way to the display scene: $(cat "$work/road.out")"
road_ms=$(( ($(date +%s%N) - started) / 1000000 ))
expect_eq "$(q get "$work/display.json" "scene.[class=Bear_DisplayScene].type")" Layer "the bear's display scene"
read -r save_x save_y < <(q centre "$work/display.json" picture=ui_button_save.png)
width=$(q get "$work/display.json" windowSize.0)
height=$(q get "$work/display.json" windowSize.1)
echo "display scene reached in $road_ms ms; save button at $save_x $save_y; window ${width}x${height}"

# ---- One round ---------------------------------------------------------------

# plan_kill: sets $trigger (the kill_probe trigger words) and $plan (the same
# in words) for this round.
plan_kill() {
  local skip=$((RANDOM % 6)) folder=$data what delay
  # The album copy is picked twice as often, and half the time at the first
  # copy of the run: its window is the shortest, and the host's first copy
  # (before the VM has warmed up) the slowest.
  case $((RANDOM % 8)) in
    0) trigger=(after $((road_ms / 2 + RANDOM % (road_ms + 2500))))
       plan="${trigger[1]} ms after the start"
       return ;;
    1) what=(create '[0-9]*.png.tmp-*') delay=$((RANDOM % 1800)) ;;
    2) what=(closed '[0-9]*.png.tmp-*') delay=$((RANDOM % 200)) ;;
    3) what=(renamed '[0-9]*.png') delay=$((RANDOM % 5000)) ;;
    4) what=(create 'settings.txt.tmp-*') delay=$((RANDOM % 1500)) ;;
    5) what=(renamed 'settings.txt') delay=$((RANDOM % 1000)) ;;
    *) what=(create 'picture-*.png') delay=$((RANDOM % 150)) folder=$album
       ((RANDOM % 2)) && skip=0 ;;
  esac
  trigger=("${what[0]}" "$folder" "${what[1]}" "$skip" "$delay")
  plan="$delay us after ${what[0]} ${folder##*/}/${what[1]} number $((skip + 1))"
}

# write_save_loop FILE: the road, then many saves a few frames apart.
write_save_loop() {
  {
    printf '%s\n' "$road"
    for ((i = 0; i < 300; i++)); do
      printf 'tap %s %s\nframes %d\n' "$save_x" "$save_y" $((1 + RANDOM % 3))
    done
  } >"$1"
}

failures=0
# problem TEXT: one failure of this round. The rounds go on, so that one
# fault does not hide the others; the test fails at the end.
problem() {
  echo "FAIL: round $round (seed $seed): $*" >&2
  failures=$((failures + 1))
}

# fingerprints FOLDER REGEX: "name inode size mtime" of the files matching.
fingerprints() {
  local f
  for f in "$1"/*; do
    [[ ${f##*/} =~ $2 ]] && stat -c '%n %i %s %.9Y' "$f"
  done
}

declare -A kept  # picture path -> fingerprint, for pictures below "PICTURE"
declare -A good  # path -> fingerprint already decoded whole
previous=0
temporaries=0
round=0
SECONDS=0
while ((round < rounds && SECONDS < budget)); do
  round=$((round + 1))
  plan_kill
  write_save_loop "$work/saves.txt"
  outcome=$("$PROBE" run "$work/run.log" 15000 "${trigger[@]}" -- \
    "$DRESSUP" --headless --data "$data" --album "$album" --outbox "$work/outbox" \
    --script "$work/saves.txt" "${jvm[@]}") || fail "kill_probe run ${trigger[*]}"
  case $outcome in
    killed* | "exited (exit code 0)"*) ;;
    *) problem "the saving run was not killed as planned: $outcome: $(tail -5 "$work/run.log")" ;;
  esac
  grep -qE "AddressSanitizer|runtime error" "$work/run.log" && problem "sanitizer report: $(cat "$work/run.log")"
  grep -q "moved aside" "$work/run.log" && problem "the killed run found the settings corrupt: $(grep "moved aside" "$work/run.log")"

  # The settings as the game reads them at its next start.
  printf 'frames 2\ndump %s\n' "$work/check.json" >"$work/check.txt"
  rm -f "$work/check.json"
  runner "$data" "$album" "$work/check.txt" --no-host >"$work/check.log" 2>&1 ||
    problem "the run after the kill failed: $(cat "$work/check.log")"
  grep -q "moved aside" "$work/check.log" &&
    problem "settings found corrupt after the kill: $(grep "moved aside" "$work/check.log")"
  picture=$(q get "$work/check.json" settings.PICTURE)
  [ "$picture" = null ] && picture=0
  ((picture >= previous)) || problem "\"PICTURE\" went back from $previous to $picture"
  grep -q '\.tmp-' "$work/check.json" && problem "the start scene shows a temporary file"

  # Numbered pictures: none above "PICTURE", all below it there, none below
  # the last round's "PICTURE" changed.
  declare -A now=()
  while read -r path rest; do now[$path]=$rest; done < <(fingerprints "$data" '^[0-9]+\.png$')
  for path in "${!now[@]}"; do
    k=${path##*/}
    k=${k%.png}
    ((10#$k <= picture)) || problem "picture $k.png is numbered above \"PICTURE\" $picture"
  done
  for ((k = 0; k < picture; k++)); do
    [ -n "${now[$data/$k.png]:-}" ] || problem "picture $k.png is gone, below \"PICTURE\" $picture"
  done
  for path in "${!kept[@]}"; do
    [ "${now[$path]:-}" = "${kept[$path]}" ] ||
      problem "${path##*/} changed or went away since it was below \"PICTURE\" (was ${kept[$path]}, now ${now[$path]:-gone})"
  done
  # Album copies are never overwritten: the same check for all of them.
  declare -A copies=()
  while read -r path rest; do copies[$path]=$rest; done < <(fingerprints "$album" '^picture-[0-9]+\.png$')
  ((${#copies[@]} >= picture)) || problem "${#copies[@]} album copies for \"PICTURE\" $picture"

  # Decode whatever is new since it was last decoded whole.
  fresh=()
  for path in "${!now[@]}" "${!copies[@]}"; do
    fp=${now[$path]:-${copies[$path]:-}}
    [ "${good[$path]:-}" = "$fp" ] || fresh+=("$path")
  done
  if ((${#fresh[@]})); then
    bad=$("$PROBE" png "$width" "$height" "${fresh[@]}") || problem "pictures that do not decode whole: $bad"
  fi
  # A bad file is reported once, when it is new or changed.
  for path in "${fresh[@]}"; do
    good[$path]=${now[$path]:-${copies[$path]:-}}
  done
  for path in "${!now[@]}"; do
    k=${path##*/}
    k=${k%.png}
    ((10#$k < picture)) && [ -z "${kept[$path]:-}" ] && kept[$path]=${now[$path]}
  done

  left=$(compgen -G "$data/*.tmp-*" | wc -l)
  echo "round $round: kill $plan: $outcome; PICTURE $picture, ${#copies[@]} album copies, $left temporaries left"
  temporaries=$left
  previous=$picture
done

echo "$round rounds in $SECONDS s: PICTURE $previous, $temporaries temporary files left in the data folder, $failures failures"
if ((failures)); then
  echo "to repeat: KILL_SEED=$seed KILL_KEEP=1 ctest -R kill.during_saves -V (timing differs between runs)" >&2
  exit 1
fi
((round >= 5)) || fail "only $round rounds ran"
((previous > 0)) || fail "no picture was ever counted"
exit 0
