#!/usr/bin/env bash
# Scene changes and 4K frames in one run: every scene change's worst frame
# and the 95th percentile of its frames at 1920x1080, 2400x1080 (a phone)
# and 3840x2160 (pictures decoded ahead and copies made ahead, beside
# pictures decoded when loaded and beside copies made when first drawn,
# frames paced at 60 Hz), and each
# scene's whole frame at 3840x2160 over a memcpy of the frame. The pictures
# are the set the runners choose for each size; DRESSUP_PICTURE_DENSITY=1
# measures with the 1x pictures instead.
#
#   bench/scene_change.sh BUILD-FOLDER [EARLIER-BUILD-FOLDER]
#
# BUILD-FOLDER: a Release or RelWithDebInfo build with game_bench built.
# EARLIER-BUILD-FOLDER: the same of an earlier revision (its artwork folder
# included); its 4K frames are measured in the same run and printed beside.
# The frames run pinned to one core (CPU, default 2) when taskset is there;
# the scene changes are not pinned, since their copies are made on other
# cores.
set -uo pipefail

build=$(cd "${1:?usage: scene_change.sh BUILD-FOLDER [EARLIER-BUILD-FOLDER]}" && pwd)
earlier=${2:-}
cpu=${CPU:-2}
pin=()
command -v taskset >/dev/null && pin=(taskset -c "$cpu")
frames='Frame/[A-Za-z_]+/3840x2160/(graph|real_time)'

clean() { grep -v '^>>>>>>' | sed 's/\x1b\[[0-9;]*m//g'; }

# "name ms" per 4K frame (the fastest of five), from one game_bench.
frameTimes() {
  "${pin[@]}" "$1/game_bench" --benchmark_filter="$frames" --benchmark_repetitions=5 --benchmark_color=false 2>&1 |
    clean | awk '$1 ~ /^Frame\/.*_min$/ || $1 ~ /real_time$/ { print $1, $4 }' |
    sed -E 's#^Frame/([^/]+)/3840x2160(/graph)?/real_time(_min)?#\1#' |
    awk '{ if (!($1 in best) || $2 < best[$1]) best[$1] = $2 } END { for (n in best) print n, best[n] }' | sort
}

echo "== scene changes"
"$build/game_bench" --benchmark_filter='SceneChange/.*/(1920x1080|2400x1080|3840x2160)' --benchmark_color=false 2>&1 |
  clean | sed -n '/^FIGURES scene change/,/^scene change goals/p'

echo
echo "== whole frame at 3840x2160 over a memcpy of the frame, ms of CPU (goal at most 2)"
now=$(frameTimes "$build")
before=""
[ -n "$earlier" ] && before=$(frameTimes "$(cd "$earlier" && pwd)")
awk -v before="$before" '
  BEGIN { n = split(before, lines, "\n"); for (i = 1; i <= n; ++i) { split(lines[i], f, " "); old[f[1]] = f[2] } }
  { now[$1] = $2; order[++count] = $1 }
  END {
    printf "%-28s %9s %7s %10s %7s\n", "scene", "ms", "ratio", "before ms", "ratio"
    worst = 0
    for (i = 1; i <= count; ++i) {
      name = order[i]
      if (name == "memcpy") continue
      ratio = now[name] / now["memcpy"]
      if (ratio > worst) worst = ratio
      if (name in old) printf "%-28s %9.2f %6.2fx %10.2f %6.2fx\n", name, now[name], ratio, old[name], old[name] / old["memcpy"]
      else printf "%-28s %9.2f %6.2fx\n", name, now[name], ratio
    }
    printf "%-28s %9.2f", "memcpy", now["memcpy"]
    if ("memcpy" in old) printf " %18.2f", old["memcpy"]
    printf "\nworst %.2fx: %s\n", worst, worst <= 2 ? "met" : "MISSED"
  }' <<<"$now"
