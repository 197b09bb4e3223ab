# Device keys, background and foreground, and the re-created surface.
. "$(dirname "$0")/lib.sh"

headless "frames 10
dump $work/opening1.json
background
wait 1
dump $work/opening2.json
foreground
wait 2.5
dump $work/before.json
shot $work/before.png
key menu
key back
frames 2
dump $work/keys.json
surface
frames 1
shot $work/after.png
dump $work/after.json" --no-host --trace "$work/trace.jsonl"
expect_eq "$rc" 0 "exit code (stderr: $err)"
t=$work/trace.jsonl

# The keys leave the scene as it was (without the host the exit question is skipped).
expect_eq "$(q get "$work/keys.json" scene)" "$(q get "$work/before.json" scene)" "scene after the keys"
# In the background the director is paused: the logo's slide (1 s) stands
# still; the game makes no audio call (the runner's own mixer pause is not traced).
logo1=$(q get "$work/opening1.json" "scene.[picture=sy_logo.png].position")
logo2=$(q get "$work/opening2.json" "scene.[picture=sy_logo.png].position")
expect_eq "$logo2" "$logo1" "the logo moved in the background"
expect_eq "$(q get "$work/before.json" record.isChange)" true "the opening went on in the foreground"
expect_eq "$(q count "$t" kind=sound call=pauseMusic)" 0 "pauseMusic traced"
expect_eq "$(q count "$t" kind=sound call=resumeMusic)" 0 "resumeMusic traced"
# After the surface is re-created the textures are reloaded: the same picture.
cmp -s "$work/before.png" "$work/after.png" || fail "the picture changed after the surface was re-created"
expect_eq "$(q get "$work/after.json" scene)" "$(q get "$work/before.json" scene)" "scene after the surface"
expect_eq "$(q count "$t" kind=scene)" 1 "scene changes (only the first run)"
exit 0
