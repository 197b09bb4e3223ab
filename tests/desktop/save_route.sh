# The way to a saved picture, as taps a person makes: the bear, a body type,
# done, then save on the bear's display scene. Sourced after lib.sh.
#
# find_save_route [OPTIONS...]: finds, with headless dumps of the build's
# runner (OPTIONS add to its command line, e.g. --size), where each button
# is. Sets $route_taps, the four "X Y" taps in window pixels (the last is
# save), and $route_script, a headless script that makes the first three,
# each followed by the wait its scene change needs, ending on the display
# scene.
find_save_route() {
  local conditions=(20002 10004 picture=bear_ui_button_done.png picture=ui_button_save.png)
  local script="wait 1.5" step x y
  route_taps=()
  for step in 0 1 2 3; do
    headless "$script
dump $work/route-$step.json" --no-host "$@"
    expect_eq "$rc" 0 "route step $step (stderr: $err)"
    read -r x y < <(q centre "$work/route-$step.json" "${conditions[$step]}")
    route_taps+=("$x $y")
    [ "$step" = 3 ] || script="$script
tap $x $y
wait 0.6"
  done
  route_script=$script
}
