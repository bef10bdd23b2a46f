#!/usr/bin/env bash
# The desktop engine under a virtual X display (run by xvfb-run): a held Ctrl runs through
# two messages back to back, a quick click on a choice picks that choice, in a window
# and in full screen, where the picture is scaled, and so do the arrow keys and Enter;
# PageUp opens the message history, which holds the game until Esc.
# Each game ends with Quit once it got there, so the engine's exit question appearing is
# the sign of success; a choice's target first sets the caption to its own name, so the
# question's caption tells which was taken.
# Usage: desktop_input_test.sh MORVANTA MVTASM MVTMSG
set -euo pipefail
engine="$1"
mvtasm="$2"
mvtmsg="$3"
work="$(mktemp -d)"
chmod 700 "$work"
export XDG_RUNTIME_DIR="$work"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
pid=""
game=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# make_game NAME SCENARIO MESSAGES [DISPLAYMODE]: the window at the display's top-left
# corner (or full screen with display mode 1), Ctrl skips every message.
make_game() {
  local dir="$work/$1"
  mkdir -p "$dir/Data"
  printf '[Environment]\r\nTitle=%s\r\nMSD=I\r\nMVG=I\r\nMVS=I\r\nMVM=I\r\n[UserSetting]\r\nMsgSkip=0\r\nX=0\r\nY=0\r\nDisplayMode=%s\r\n' \
    "$1" "${4:-0}" >"$dir/morvanta.env"
  printf '%s' "$2" >"$dir/setup.mvs"
  "$mvtasm" asm "$dir/setup.mvs" -o "$dir/Data/Setup.msd"
  printf '%s' "$3" >"$dir/messages.txt"
  "$mvtmsg" compile "$dir/messages.txt" -o "$dir/Data/msg.dat"
}

windows_named() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l
}

# start NAME: the engine on that game, once its window is up and the scenario had time to
# reach its wait.
start() {
  game="$1"
  "$engine" "$work/$1" 2>"$work/$1.err" &
  pid=$!
  for _ in $(seq 1 100); do
    [ "$(windows_named "$1")" -ge 1 ] && break
    sleep 0.1
  done
  sleep 1.5
  xdotool mousemove 300 300
}

# click_game NAME MODE X Y: a click on pixel (X, Y) of the game's 640x480 picture where the
# player sees it: under the menu bar in a window; scaled to fit the screen and centred in
# full screen, where the menu bar is hidden. The click goes to the middle of that pixel.
click_game() {
  local id x y
  id="$(xdotool search --onlyvisible --name "^$1\$" | head -n 1)"
  eval "$(xdotool getwindowgeometry --shell "$id")"
  read -r x y < <(awk -v full="$([ "$2" = fullscreen ] && echo 1 || echo 0)" -v gx="$3" \
    -v gy="$4" -v x0="$X" -v y0="$Y" -v w="$WIDTH" -v h="$HEIGHT" '
    function round(v) { return int(v + 0.5) }
    BEGIN {
      menu = full ? 0 : h - 480
      scale = w / 640 < (h - menu) / 480 ? w / 640 : (h - menu) / 480
      pw = round(640 * scale); ph = round(480 * scale)
      left = x0 + int((w - pw) / 2); top = y0 + menu + int((h - menu - ph) / 2)
      print left + int((gx + 0.5) * pw / 640), top + int((gy + 0.5) * ph / 480)
    }')
  xdotool mousemove "$x" "$y" click 1
}

# expect_question CAPTION WHAT: the exit question (a second window of that caption) appears.
expect_question() {
  for _ in $(seq 1 100); do
    if [ "$(windows_named "$1")" -ge 2 ]; then
      echo "ok: $2"
      kill "$pid"
      wait "$pid" 2>/dev/null || true
      pid=""
      return 0
    fi
    sleep 0.1
  done
  echo "FAILED: $2; the windows shown:" >&2
  xdotool search --onlyvisible --name . getwindowname %@ >&2 || true
  cat "$work/$game.err" >&2
  exit 1
}

window='ShowMainWindow
CreateMessageWindow 0, 0, 640, 200, 0
'

make_game held "$window"'ShowMessage 0
ShowMessage 1
Quit
hold: GetKey 27
JumpIf @0, ==, 0, hold
' '@0
あいう\iえお\k
@1
かきく\k
'
start held
xdotool keydown ctrl
expect_question held "a held Ctrl runs through both messages"
xdotool keyup ctrl

# PageUp opens the message history, which holds the game: a held Ctrl goes nowhere until
# Esc closes it, and then runs through as before.
make_game history "$window"'ShowMessage 0
ShowMessage 1
Quit
hold: GetKey 27
JumpIf @0, ==, 0, hold
' '@0
あいう\iえお\k
@1
かきく\k
'
start history
xdotool key Prior
sleep 0.5
xdotool keydown ctrl
sleep 1.5
xdotool keyup ctrl
if [ "$(windows_named history)" -ge 2 ]; then
  echo "FAILED: a held Ctrl went on with the history open" >&2
  exit 1
fi
xdotool key Escape
sleep 0.5
xdotool keydown ctrl
expect_question history "the history holds the game until Esc closes it"
xdotool keyup ctrl

# Two choices in rows 14 pixels high (the default font's) from the picture's top-left
# corner, each jumping to its own target, which renames the game after the choice and quits.
choices="$window"'AddChoice "いち", first
AddChoice "に", second
ShowChoices
first: SetTitle "first"
Quit
Jump hold
second: SetTitle "second"
Quit
hold: GetKey 27
JumpIf @0, ==, 0, hold
'
# Each case: mode, display mode, the choice clicked and the game pixel row clicked in it (at
# x 5). In full screen on the 1280x800 display the picture is scaled by 5/3: row 12 of the
# first choice is screen row 20, which a click read without the scale would find in the
# second choice.
while read -r mode display taken y; do
  make_game "tap-$mode-$taken" "$choices" $'@0\nx\n' "$display"
  start "tap-$mode-$taken"
  click_game "tap-$mode-$taken" "$mode" 5 "$y"
  expect_question "$taken" "a quick click picks the $taken choice ($mode)"
done <<'CASES'
window 0 first 7
window 0 second 21
fullscreen 1 first 12
fullscreen 1 second 21
CASES

# The keyboard alone: Down moves the highlight from nothing to the first choice, then on;
# Enter picks the highlighted one.
while read -r keys taken; do
  make_game "keys-$taken" "$choices" $'@0\nx\n' 0
  start "keys-$taken"
  # shellcheck disable=SC2086
  xdotool key --delay 100 ${keys//,/ } Return
  expect_question "$taken" "the keyboard picks the $taken choice ($keys, Enter)"
done <<'CASES'
Down first
Down,Down second
Up,Up first
CASES
