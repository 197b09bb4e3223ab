#!/usr/bin/env bash
# How loud the buttons' effects (and a save's shutter) are against the music they play over: the
# RMS level of each effect's first 50 ms (the attack, where a tap is heard)
# beside the music's mean RMS level over its whole loop, as the game plays
# it (game.mp3, decoded), and the difference. The goal: every effect at
# least 3 dB above the music.
#
#   bench/sound_levels.sh BUILD-FOLDER
#
# Needs sox and lame. Exit code 1 when an effect misses the goal.
set -uo pipefail

build=$(cd "${1:?usage: sound_levels.sh BUILD-FOLDER}" && pwd)
assets=$build/assets
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
goal=3

for tool in sox lame; do
  command -v "$tool" >/dev/null || { echo "sound_levels.sh: no $tool" >&2; exit 2; }
done

# rms_db FILE [TRIM...]: the RMS level in dB of the file's first channel (or of a part of it).
rms_db() {
  local file=$1
  shift
  sox "$file" -n remix 1 "$@" stats 2>&1 | awk '/^RMS lev dB/ { print $4 }'
}

lame --quiet --decode "$assets/game.mp3" "$work/music.wav" || { echo "cannot decode game.mp3" >&2; exit 2; }
music=$(rms_db "$work/music.wav")
printf '%-18s %8s dB (mean over the loop)\n' game.mp3 "$music"
status=0
for effect in main_button.wav sub_button.wav shutter.wav; do
  level=$(rms_db "$assets/$effect" trim 0 0.05)
  diff=$(awk -v e="$level" -v m="$music" 'BEGIN { printf "%+.2f", e - m }')
  verdict=$(awk -v d="$diff" -v g="$goal" 'BEGIN { print (d >= g ? "ok" : "below the goal") }')
  printf '%-18s %8s dB (first 50 ms)  %s dB against the music, goal +%s: %s\n' "$effect" "$level" "$diff" \
    "$goal" "$verdict"
  [ "$verdict" = ok ] || status=1
done
exit $status
