#!/usr/bin/env bash
# The pictures' bytes in each lossless form at hand, beside the generator's
# PNGs (assetgen --png, the form it stored before): optipng, zopflipng and
# WebP lossless (cwebp at two effort levels), with the seconds each took, a
# check that every WebP decodes to the PNG's very pixels (ImageMagick's
# compare counts the differing ones), and the bytes the generator stores
# today (the smaller of WebP and PNG, per picture) with the seconds it takes.
#   bench/pictures.sh [ASSETGEN]       (default build/assetgen; the Debian
#                                       packages optipng, zopfli, webp and
#                                       imagemagick)
set -euo pipefail
cd "$(dirname "$0")/.."
assetgen="${1:-build/assetgen}"
jobs="${DRESSUP_JOBS:-$(nproc)}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# seconds COMMAND...: runs it and prints the seconds it took.
seconds() {
  local began; began=$(date +%s.%N)
  "$@" >/dev/null
  printf '%.1f' "$(echo "$(date +%s.%N) - $began" | bc)"
}
png_seconds=$(seconds "$assetgen" --out "$work/generated-png" --png)
stored_seconds=$(seconds "$assetgen" --out "$work/generated")
assets="$work/generated-png"
ls "$assets"/*.png >"$work/list"
count=$(wc -l <"$work/list")

# encode NAME EXTENSION COMMAND: runs the shell COMMAND (reading "$in",
# writing "$out") for every picture, into $work/NAME, and prints the total
# bytes and seconds.
encode() {
  local name=$1 ext=$2 command=$3
  mkdir -p "$work/$name"
  local began; began=$(date +%s.%N)
  xargs -P "$jobs" -I{} sh -c 'in=$0; out=$1/$(basename "$in" .png).'"$ext; $command" {} "$work/$name" <"$work/list"
  local seconds; seconds=$(echo "$(date +%s.%N) - $began" | bc)
  printf '%s %s %.1f\n' "$name" "$(cat "$work/$name"/*."$ext" | wc -c)" "$seconds"
}

{
  printf 'png %s %s\n' "$(xargs cat <"$work/list" | wc -c)" "$png_seconds"
  printf 'stored %s %s\n' "$(cat "$work/generated"/*.png | wc -c)" "$stored_seconds"
  encode optipng png 'optipng -quiet -o2 -out "$out" "$in"'
  encode zopflipng png 'zopflipng -y -m "$in" "$out" >/dev/null'
  encode webp-z6 webp 'cwebp -quiet -lossless -exact -z 6 "$in" -o "$out"'
  encode webp-z9 webp 'cwebp -quiet -lossless -exact -z 9 "$in" -o "$out"'
} >"$work/totals"

# Every WebP decoded back and compared with its PNG, pixel by pixel.
different=$(xargs -P "$jobs" -I{} sh -c 'n=$(basename "$0" .png); dwebp -quiet "$1/$n.webp" -o "$1/$n.png" &&
  compare -metric AE "$0" "$1/$n.png" null: 2>&1 | grep -qx 0 || echo "$n"' {} "$work/webp-z9" <"$work/list" | wc -l)

png=$(awk '$1 == "png" {print $2}' "$work/totals")
echo "$count pictures, lossless (bytes, against the generator's PNGs; seconds on $jobs jobs, the generator's"
echo "two rows its whole run: png with --png, stored as it writes them today)"
awk -v png="$png" '{printf "%-10s %10d  %5.1f %%  %6.1f s\n", $1, $2, 100 * $2 / png, $3}' "$work/totals"
echo "WebP (z 9) pictures whose pixels differ from the PNG's: $different"
