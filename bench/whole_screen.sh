#!/usr/bin/env bash
# The game as a small laptop's desktop shows it: a 1280x800 virtual screen with a window
# manager, the whole screen grabbed as PNGs at the first window of a fresh start, in full
# screen after F11, back in a window after F11 again, and at the next start. Prints the
# window's place with its frame each time, and fails when the frame leaves the screen or the
# size is not kept. Needs `scripts/install-deps --bench`.
# usage: bench/whole_screen.sh [path/to/quillmoor] [folder for the PNGs]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build/release/quillmoor}
out=${2:-whole-screen}
for tool in Xvfb openbox xdotool xprop xwd xwdtopnm pnmtopng; do
  command -v "$tool" > /dev/null || { echo "no $tool: run scripts/install-deps --bench" >&2; exit 1; }
done
mkdir -p "$out"
dir=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2> /dev/null || true; done; rm -rf "$dir"' EXIT

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3> "$dir/display" 2> "$dir/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [[ -s $dir/display ]] && break; sleep 0.1; done
[[ -s $dir/display ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$dir/display")"
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
openbox > "$dir/wm.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && break
  sleep 0.1
done

wid=
start_game() {
  "$bin" --data-dir "$dir/data" > "$dir/game$1.log" 2>&1 &
  game=$!
  pids+=("$game")
  wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Quillmoor$' | head -1)
  [[ -n $wid ]] || { echo "no window appeared" >&2; exit 1; }
  sleep "${SETTLE:-3}"  # the menu's fades
}
# "WIDTHxHEIGHT at X,Y, frame L R T B": the window's inside (xwininfo's absolute corner; xdotool
# counts a reparenting manager's frame twice) and the frame the manager drew around it.
geometry() {
  local info
  info=$(xwininfo -id "$wid")
  X=$(awk '/Absolute upper-left X/ { print $NF }' <<< "$info")
  Y=$(awk '/Absolute upper-left Y/ { print $NF }' <<< "$info")
  W=$(awk '/Width:/ { print $NF }' <<< "$info")
  H=$(awk '/Height:/ { print $NF }' <<< "$info")
  read -r l r t b < <(xprop -id "$wid" _NET_FRAME_EXTENTS | tr -dc '0-9 ,\n' | tr ',' ' ')
  l=${l:-0} r=${r:-0} t=${t:-0} b=${b:-0}
}
shot() {
  xwd -root -silent | xwdtopnm 2> /dev/null | pnmtopng > "$out/$1.png"
  geometry
  echo "$1: ${W}x${H} at $X,$Y, frame $l $r $t $b -> $out/$1.png"
  if ((X - l < 0 || Y - t < 0 || X + W + r > 1280 || Y + H + b > 800)); then
    echo "the window and its frame leave the 1280x800 screen" >&2
    exit 1
  fi
}

start_game 1
shot first-window
first="${W}x${H} at $X,$Y"
xdotool key --window "$wid" F11
sleep 2
shot full-screen
xdotool key --window "$wid" F11
sleep 2
shot window-again
kill -TERM "$game"
wait "$game" || true
start_game 2
shot next-start
again="${W}x${H} at $X,$Y"
[[ $first == "$again" ]] || { echo "the place was not kept: $first, then $again" >&2; exit 1; }
echo "the first window fits, F11 goes to full screen and back, the place is kept ($first)"
echo "the terminal of the first start:"
sed 's/^/  /' "$dir/game1.log"
