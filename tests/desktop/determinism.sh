# Two headless runs of one script give the same pictures, trace and dumps;
# --draw-frames changes none of them; the shots are PNGs of the window size.
. "$(dirname "$0")/lib.sh"

script="frames 10
shot $work/RUN/opening.png
wait 1.5
shot $work/RUN/start.png
tap @20002
wait 0.25
shot $work/RUN/sliding.png
dump $work/RUN/sliding.json
wait 0.5
shot $work/RUN/select.png
dump $work/RUN/select.json"

for run in a b c; do
  mkdir -p "$work/$run"
  extra=()
  [ "$run" = c ] && extra=(--draw-frames)
  rm -rf "$work/data"
  headless "${script//RUN/$run}" --no-host --size 800x480 --trace "$work/$run/trace.jsonl" "${extra[@]}"
  expect_eq "$rc" 0 "exit code of run $run (stderr: $err)"
done
# The trace names the shot files, which differ by run folder.
for run in a b c; do
  sed "s#/$run/#/RUN/#g" "$work/$run/trace.jsonl" >"$work/$run/trace-named.jsonl"
done
for file in opening.png start.png sliding.png select.png trace-named.jsonl sliding.json select.json; do
  cmp -s "$work/a/$file" "$work/b/$file" || fail "$file differs between two runs"
done
# Drawing every frame changes neither the trace nor the nodes; the pictures
# agree to within 1% a channel (the renderer may take another path for a
# picture it has drawn before), checked where ImageMagick is installed.
for file in trace-named.jsonl sliding.json select.json; do
  cmp -s "$work/a/$file" "$work/c/$file" || fail "$file differs with --draw-frames"
done
if command -v compare >/dev/null; then
  for file in opening.png start.png sliding.png select.png; do
    differing=$(compare -metric AE -fuzz 1% "$work/a/$file" "$work/c/$file" null: 2>&1)
    expect_eq "$differing" 0 "pixels of $file differing with --draw-frames"
  done
fi

# PNG signature, then IHDR width and height (big-endian) at bytes 16..23.
signature=$(od -An -tx1 -N8 "$work/a/start.png" | tr -d ' \n')
expect_eq "$signature" 89504e470d0a1a0a "PNG signature"
size=$(od -An -tu1 -j16 -N8 "$work/a/start.png" | awk '{print $3*256+$4 "x" $7*256+$8}')
expect_eq "$size" 800x480 "shot size"
# The scene changes between the opening, the start scene and the slide.
! cmp -s "$work/a/opening.png" "$work/a/start.png" || fail "the opening and the start scene look the same"
! cmp -s "$work/a/start.png" "$work/a/sliding.png" || fail "the slide looks like the start scene"
! cmp -s "$work/a/sliding.png" "$work/a/select.png" || fail "the slide looks like its end"
exit 0
