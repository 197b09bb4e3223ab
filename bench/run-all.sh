#!/usr/bin/env bash
# Runs every benchmark from a build folder (builds nothing) and prints the
# figures and ratios, each against its baseline in the same run.
#
#   bench/run-all.sh BUILD-FOLDER [CPU]
#
# BUILD-FOLDER: a Release or RelWithDebInfo build without sanitizers, with
# the targets engine_bench, file_bench, game_bench, game_memory, dressup, json_query and
# the host jar built (window_cpu.sh also wants xvfb-run and xdotool). The
# timed programs run pinned to one core (CPU,
# default 2) with taskset when it is there; the software renderer is
# single-threaded anyway.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: run-all.sh BUILD-FOLDER [CPU]}" && pwd)
cpu=${2:-2}
pin=()
command -v taskset >/dev/null && pin=(taskset -c "$cpu")

for program in engine_bench file_bench game_bench game_memory dressup json_query; do
  [ -x "$build/$program" ] || { echo "run-all.sh: $build/$program is missing; build it first" >&2; exit 1; }
done

# The engine prints its log lines on stdout; the figures are the lines below.
quiet() { grep -v '^>>>>>>'; }

echo "== engine_bench"
"${pin[@]}" "$build/engine_bench" --benchmark_color=false --benchmark_repetitions=3 --benchmark_report_aggregates_only=true 2>&1 |
  quiet | sed 's/\x1b\[[0-9;]*m//g' | sed -n '/^$/,$p'

echo "== file_bench (atomic writes in a folder of 200000 files)"
"$build/file_bench" --benchmark_color=false 2>&1 | sed -n '/^---/,$p'

echo "== game_bench"
"${pin[@]}" "$build/game_bench" --benchmark_color=false >"$build/game_bench.txt" 2>&1
status=$?
quiet <"$build/game_bench.txt" | sed 's/\x1b\[[0-9;]*m//g' | sed -n '/^FIGURES frame/,$p'
[ "$status" = 0 ] || echo "game_bench exited with $status (full output: $build/game_bench.txt)"

echo "== texture cache and in-process memory (game_memory)"
"${pin[@]}" "$build/game_memory" 100 2>&1 | grep -E '^(CACHE|MEMORY)'

echo "== runner memory (bench/memory.sh)"
bash "$here/memory.sh" "$build" 100 2>&1 | quiet

echo "== runner start-up, headless and save (bench/runner.sh)"
"${pin[@]}" bash "$here/runner.sh" "$build" 11 2>&1 | quiet

echo "== window CPU share under Xvfb (bench/window_cpu.sh)"
bash "$here/window_cpu.sh" "$build" 10 "$cpu" 2>&1 | quiet

echo "== the effects' loudness against the music (bench/sound_levels.sh)"
bash "$here/sound_levels.sh" "$build" 2>&1
