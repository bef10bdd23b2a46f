#!/usr/bin/env bash
# The desktop engine under a virtual X display (run by xvfb-run): a held Ctrl runs through
# two messages back to back, and a quick click on a choice picks it. Each game ends with
# Quit once it got there, so the engine's exit question appearing is the sign of success.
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
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# make_game NAME SCENARIO MESSAGES: the window at the display's top-left corner, Ctrl skips
# every message.
make_game() {
  local dir="$work/$1"
  mkdir -p "$dir/Data"
  printf '[Environment]\r\nTitle=%s\r\nMSD=I\r\nMVG=I\r\nMVS=I\r\nMVM=I\r\n[UserSetting]\r\nMsgSkip=0\r\nX=0\r\nY=0\r\n' \
    "$1" >"$dir/morvanta.env"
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
  "$engine" "$work/$1" 2>"$work/$1.err" &
  pid=$!
  for _ in $(seq 1 100); do
    [ "$(windows_named "$1")" -ge 1 ] && break
    sleep 0.1
  done
  sleep 1.5
  xdotool mousemove 300 300
}

# expect_question NAME WHAT: the exit question (a second window of that caption) appears.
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
  echo "FAILED: $2" >&2
  cat "$work/$1.err" >&2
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

make_game tap "$window"'AddChoice "いち", one
AddChoice "に", one
ShowChoices
one: Quit
hold: GetKey 27
JumpIf @0, ==, 0, hold
' '@0
x
'
start tap
xdotool mousemove 3 19 click 1
expect_question tap "a quick click picks a choice"
