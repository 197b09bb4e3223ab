# The Debian package as a parent installs it: cpack makes it from the build,
# lintian finds no errors in it, and the runner unpacked from it (dpkg-deb
# -x, somewhere no build lies) plays from another working folder, headless,
# to a saved picture: its artwork, game library and host jar are found
# relative to itself. $1 (after the runner and json_query) is the build
# folder. Skipped (77) without cpack, dpkg-deb or lintian.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/save_route.sh"

build=$1
[ -f "$build/CPackConfig.cmake" ] || { echo "SKIP: this build makes no package"; exit 77; }
for tool in cpack dpkg-deb lintian; do
  command -v "$tool" >/dev/null || { echo "SKIP: no $tool"; exit 77; }
done

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" >"$work/cpack.txt" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.txt")"
deb=$(ls "$work"/pkg/dressup_*.deb)
[ -f "$deb" ] || fail "no package: $(cat "$work/cpack.txt")"

lintian --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1
errors=$(grep -c '^E: ' "$work/lintian.txt")
expect_eq "$errors" 0 "lintian errors: $(cat "$work/lintian.txt")"

fields=$(dpkg-deb -f "$deb" Depends Recommends Section)
expect_contains "$fields" "libsdl2-2.0-0" "the SDL dependency"
expect_contains "$fields" "Recommends: default-jre-headless" "Java only recommended"
expect_contains "$fields" "Section: games" "section"
# The picture sets it ships fit: under 30 MB installed (the field is in KiB).
installed=$(dpkg-deb -f "$deb" Installed-Size)
[ "$installed" -lt 30720 ] || fail "installed size $installed KiB, over 30 MB"
case "$(dpkg-deb -f "$deb" Depends)" in *jre* | *jdk*) fail "Java must not be a dependency: $fields" ;; esac

dpkg-deb -x "$deb" "$work/root"
for file in usr/games/dressup usr/lib/games/dressup/libdressup.so usr/share/games/dressup/dressup_host.jar \
  usr/share/games/dressup/assets/sy_logo.png usr/share/games/dressup/assets/2x/sy_logo.png \
  usr/share/games/dressup/assets/3.375x/sy_logo.png \
  usr/share/applications/dressup.desktop \
  usr/share/icons/hicolor/256x256/apps/dressup.png usr/share/doc/dressup/copyright; do
  [ -e "$work/root/$file" ] || fail "$file is not in the package"
done

# The route, found with the build's runner; played by the unpacked one.
find_save_route
read -r save_x save_y <<<"${route_taps[3]}"
printf '%s\ntap %s %s\nframes 30\nquit\n' "$route_script" "$save_x" "$save_y" >"$work/play.txt"
host=()
grep -q "running without the Java host" < <("$DRESSUP" --headless --data "$work/probe" 2>&1) && host=(--no-host)
mkdir -p "$work/elsewhere"
(cd "$work/elsewhere" && "$work/root/usr/games/dressup" --headless --data data --album album --outbox outbox \
  --trace trace.jsonl --script "$work/play.txt" "${host[@]}" >"$work/run.txt" 2>&1)
expect_eq "$?" 0 "the unpacked runner's exit code: $(cat "$work/run.txt")"
case "$(cat "$work/run.txt")" in *"cannot load picture"* | *missing*) fail "artwork not found: $(cat "$work/run.txt")" ;; esac
[ -s "$work/elsewhere/data/0.png" ] || fail "no saved picture: $(cat "$work/run.txt")"
if [ ${#host[@]} = 0 ]; then
  expect_eq "$(ls "$work/elsewhere/album" | wc -l)" 1 "pictures in the album"
  expect_eq "$(q count "$work/elsewhere/trace.jsonl" kind=host call=notice)" 1 "the saved-picture notice"
else
  echo "note: no Java host here; the album copy was not tried"
fi
exit 0
