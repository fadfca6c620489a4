#!/usr/bin/env bash
# A play in a real window, recorded as every play is (no flag asks for it), replays headless
# to the same final state. The window runs on a virtual X server (Xvfb), and the player is
# xdotool pressing real keys, so the input comes through the window system, SDL and the
# engine's input like a player's, and every frame lasts the real time it took. The test is
# skipped (exit 77) only where no X server can start. KEEP_WORK=1 keeps its folder.
set -uo pipefail
game=$1
record_tool=$(dirname "$game")/quorvale-record
scripts=$(cd "$(dirname "$0")/scripts" && pwd)
for tool in Xvfb xdotool; do
  command -v "$tool" > /dev/null || { echo "window_replay: skipped: $tool is not installed (scripts/setup.sh installs it)"; exit 77; }
done
work=$(mktemp -d)
xvfb=""
play=""
cleanup() {
  [ -n "$play" ] && kill "$play" 2> /dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null
  [ -n "${KEEP_WORK:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT
data=$work/data

# A display of our own: the first number nobody uses (another test may take one at the same
# moment, so a server that does not come up moves on to the next).
display=""
for n in $(seq 91 140); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp > "$work/xvfb.txt" 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do
    { [ -e "/tmp/.X11-unix/X$n" ] || ! kill -0 "$xvfb" 2> /dev/null; } && break
    sleep 0.1
  done
  if kill -0 "$xvfb" 2> /dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
  kill "$xvfb" 2> /dev/null
  xvfb=""
done
if [ -z "$display" ]; then
  echo "window_replay: skipped: no X server could start:"; cat "$work/xvfb.txt" 2> /dev/null; exit 77
fi
export DISPLAY=:$display

# A character first (headless, past its first-time dialogue), so that the window play is
# keys alone.
printf 'include %s/include/new_character.txt\nset store.0_tutorial 1\nwait 2\nexpect scene == Map\n' "$scripts" \
  > "$work/character.txt"
"$game" --headless --dev --data-dir "$data" --seed 1 --script "$work/character.txt" ||
  { echo "window_replay: no character"; exit 1; }

# The play: start the character (Enter, pressed a few times: the start control answers
# 0.8 s after the title appears, later on a slow machine), walk right, swing twice, jump, then
# quit (Escape, Enter; again should the first not take). The sound goes nowhere; the window
# is real.
# In a sanitizer build the window's platform libraries (the desktop bus, the X drivers SDL
# loads) keep a few allocations of their own at exit; leaks are looked for in the game by
# every other test, the headless replay of this play included.
env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  "$game" --data-dir "$data" > "$work/play.txt" 2>&1 &
play=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name Quorvale | head -n 1)
[ -n "$window" ] || { cat "$work/play.txt"; echo "window_replay: the game's window did not appear"; exit 1; }
xdotool mousemove --window "$window" 640 360
for _ in 1 2 3 4 5; do sleep 0.6; xdotool key Return; done
sleep 2.5
xdotool keydown Right; sleep 1.2; xdotool keyup Right
xdotool key z; sleep 0.5; xdotool key z; sleep 0.5; xdotool key space; sleep 1
for _ in 1 2 3; do
  kill -0 "$play" 2> /dev/null || break
  xdotool key Escape; sleep 0.8; xdotool key Return
  for _ in $(seq 50); do kill -0 "$play" 2> /dev/null || break; sleep 0.1; done
done
for _ in $(seq 100); do kill -0 "$play" 2> /dev/null || break; sleep 0.1; done
if kill -0 "$play" 2> /dev/null; then cat "$work/play.txt"; echo "window_replay: the game did not quit"; exit 1; fi
wait "$play"
code=$?
play=""
cat "$work/play.txt"
[ "$code" -eq 0 ] || { echo "window_replay: the window play ended with exit code $code"; exit 1; }

record=$(ls -t "$data"/replays/*.qvr | head -n 1)
"$record_tool" "$record" --events > "$work/record.txt" || { echo "window_replay: unreadable record"; exit 1; }
for want in "(window)" "key Enter down" "key Right down" "key Right up" "key Z down" "key Space down" "key Escape down"; do
  grep -qF -- "$want" "$work/record.txt" || { cat "$work/record.txt"; echo "window_replay: the record lacks \"$want\""; exit 1; }
done
# Window frames last what they took, not 1/60 s each.
grep -q '^length: ' "$work/record.txt" && head -n 4 "$work/record.txt"

unset DISPLAY
"$game" --replay "$record" --headless > "$work/replay.txt" 2>&1
code=$?
cat "$work/replay.txt"
[ "$code" -eq 0 ] || { echo "window_replay: the headless replay of the window play ended with exit code $code"; exit 1; }
grep -qF "as at the end of the play" "$work/replay.txt" || { echo "window_replay: no final state compared"; exit 1; }
exit 0
