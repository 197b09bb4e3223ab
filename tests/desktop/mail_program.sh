# The e-mail button with stand-ins for xdg-mime and xdg-email on PATH (no
# real mail program or browser): the draft's picture goes to xdg-email only
# when the desktop's mailto handler is a mail client, and then with the
# picture's path as its very bytes (a Latin-1 byte under UTF-8, an emoji
# under the C locale). When the handler is a web browser, or there is none,
# nothing is started: the draft and its picture stay in the outbox, and the
# notice says so. Headless, with the runner's window choice of mail program
# given as a VM option.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/coproc_route.sh"
require_host
export LC_ALL=C

mkdir -p "$work/bin" "$work/share/applications"
printf '#!/bin/sh\ncat "%s" 2>/dev/null\n' "$work/handler.txt" >"$work/bin/xdg-mime"
printf '#!/bin/sh\nfor a; do printf "%%s\\0" "$a"; done >"%s"\n' "$work/mail-args" >"$work/bin/xdg-email"
chmod +x "$work/bin/xdg-mime" "$work/bin/xdg-email"
printf '[Desktop Entry]\nType=Application\nName=Letters\nExec=letters %%u\nCategories=Network;Email;\n' \
  >"$work/share/applications/letters.desktop"
printf '[Desktop Entry]\nType=Application\nName=Pages\nExec=pages %%u\nCategories=Network;WebBrowser;\n' \
  >"$work/share/applications/pages.desktop"
# A browser's own entry, not installed here: known by its name.
export PATH="$work/bin:$PATH" XDG_DATA_HOME="$work/share" XDG_DATA_DIRS="$work/none"

# mail_in FOLDER LANG HANDLER: one e-mail from the bear's display scene, the
# data and outbox folders in $work/FOLDER, xdg-mime answering HANDLER.
mail_in() {
  local folder=$1
  printf '%s\n' "$3" >"$work/handler.txt"
  rm -f "$work/mail-args" "$work/trace.jsonl"
  mkdir -p "$work/$folder"
  LANG=$2 LC_ALL=$2 start_driven --data "$work/$folder/data" --outbox "$work/$folder/outbox" \
    --album "$work/$folder/album" --trace "$work/trace.jsonl" --jvm-option -Ddressup.mailProgram=xdg-email
  to_bear_display
  tap_picture ui_fxt2.png
  send "frames 5"
  end_driven
  [ -s "$work/$folder/outbox/message-0001.eml" ] || fail "no draft in the outbox of '$folder'"
  [ -s "$work/$folder/outbox/message-0001.png" ] || fail "no picture beside the draft in '$folder'"
}

# expect_opened FOLDER: xdg-email got the draft's picture, byte for byte.
expect_opened() {
  for _ in $(seq 50); do [ -s "$work/mail-args" ] && break; sleep 0.1; done
  [ -s "$work/mail-args" ] || fail "no mail program started for '$1': $(cat "$work/err.txt")"
  tr '\0' '\n' <"$work/mail-args" | sed -n '/^--attach$/{n;p;}' >"$work/attached"
  printf '%s\n' "$work/$1/outbox/message-0001.png" >"$work/expected"
  cmp -s "$work/attached" "$work/expected" ||
    fail "the mail program got '$(cat -v "$work/attached")', not '$(cat -v "$work/expected")'"
  expect_eq "$(grep -c '"E-mail opened in your mail program"' "$work/trace.jsonl")" 1 "the notice in '$1'"
}

# expect_left FOLDER: nothing started, and the notice says where the draft is.
expect_left() {
  sleep 0.5
  [ ! -e "$work/mail-args" ] || fail "a mail program was started for '$1': $(tr '\0' ' ' <"$work/mail-args")"
  expect_eq "$(q count "$work/trace.jsonl" kind=host call=mailProgram)" 0 "mail programs started in '$1'"
  expect_eq "$(grep -c '"No mail program: e-mail kept in the outbox"' "$work/trace.jsonl")" 1 \
    "the notice in '$1': $(grep notice "$work/trace.jsonl")"
  expect_contains "$(grep notice "$work/trace.jsonl")" "/$1/outbox/message-0001.eml" "the notice's draft"
}

mail_in "caf$(printf '\351')" C.UTF-8 letters.desktop
expect_opened "caf$(printf '\351')"
mail_in "pictures $(printf '\360\237\230\200')" C letters.desktop
expect_opened "pictures $(printf '\360\237\230\200')"

for handler in pages.desktop firefox-esr.desktop "" missing.desktop; do
  folder=left-${handler:-none}
  mail_in "$folder" C.UTF-8 "$handler"
  expect_left "$folder"
done
exit 0
