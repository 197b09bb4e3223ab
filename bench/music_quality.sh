#!/usr/bin/env bash
# How much the music loses to its MP3 encoding, for the game's own game.mp3
# and for other lame settings at 44.1 kHz: the bytes, the samples the
# decoded file holds (the loop's own count when the LAME tag's delay and
# padding are honoured, so the loop joins without a gap), lame's lowpass,
# and the level of the error (decoded minus the original WAV) against the
# signal in each band below 16 kHz, in dB (higher is cleaner). A decoded file
# shifted against the original shows as a figure near 0 dB or below.
# Also the level of the loop's side signal (L-R) against its mid (L+R): how
# much a mono encoding would drop.
#
#   bench/music_quality.sh BUILD-FOLDER [LAME-SETTING...]
#
# Each LAME-SETTING is one argument, as "-V 6" or "-m m -b 64". Needs sox and lame.
set -euo pipefail

build=$(cd "${1:?usage: music_quality.sh BUILD-FOLDER [LAME-SETTING...]}" && pwd)
shift
settings=("$@")
((${#settings[@]})) || settings=("-b 96" "-b 80" "-b 64" "-V 5" "-V 6" "-V 6.5 --lowpass 15.1" "-V 6.9 --lowpass 15.1" "-V 7" "-m m -b 64")
loop=$build/assets-work/game-loop.wav
for tool in sox lame; do
  command -v "$tool" >/dev/null || { echo "music_quality.sh: no $tool" >&2; exit 2; }
done
[ -f "$loop" ] || { echo "music_quality.sh: no $loop (build the assets first)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bands=(20-100 100-200 200-400 400-800 800-1600 1600-3200 3200-6400 6400-10000 10000-16000)

# rms_db FILE EFFECT...: the RMS level in dB over both channels of FILE
# (or of the one the EFFECTs leave) after the sox EFFECTs.
rms_db() {
  local file=$1
  shift
  sox "$file" -n "$@" stats 2>&1 | awk '/^RMS lev dB/ { print $4 }'
}

# The error against the signal, in dB, of DECODED (stereo WAV) in each band.
clean_db() {
  local decoded=$1 row=""
  sox -m -v 1 "$decoded" -v -1 "$loop" "$work/error.wav"
  for band in 20-16000 "${bands[@]}"; do
    row+=$(awk -v s="$(rms_db "$loop" sinc "$band")" -v e="$(rms_db "$work/error.wav" sinc "$band")" \
      'BEGIN { printf " %9.1f", s - e }')
  done
  echo "$row"
}

# report NAME MP3 LOWPASS: one row of the table.
report() {
  local name=$1 mp3=$2 lowpass=$3
  lame --quiet --decode "$mp3" "$work/decoded.wav"
  sox "$work/decoded.wav" -c 2 "$work/stereo.wav"
  printf '%-18s %8d %9d %8s%s\n' "$name" "$(stat -c %s "$mp3")" "$(soxi -s "$work/stereo.wav")" "$lowpass" \
    "$(clean_db "$work/stereo.wav")"
}

side=$(rms_db "$loop" remix 1v0.5,2v-0.5)
mid=$(rms_db "$loop" remix 1v0.5,2v0.5)
printf 'the loop: %d samples; its side signal %.1f dB against its mid\n' "$(soxi -s "$loop")" \
  "$(awk -v s="$side" -v m="$mid" 'BEGIN { print s - m }')"
printf '%-18s %8s %9s %8s %9s' setting bytes samples lowpass "<16k"
printf ' %9s' "${bands[@]}"
printf '\n'
report "game.mp3 (built)" "$build/assets/game.mp3" -
for setting in "${settings[@]}"; do
  # shellcheck disable=SC2086 # a setting is several of lame's options
  lowpass=$(lame --noreplaygain $setting --resample 44.1 "$loop" "$work/candidate.mp3" 2>&1 |
    awk '/lowpass filter, transition band/ { print $(NF - 4) }')
  report "$setting" "$work/candidate.mp3" "${lowpass:--}"
done
