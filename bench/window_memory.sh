#!/usr/bin/env bash
# The resident size of a late office in a window while every feature window is opened and
# closed by its key for CYCLE (default 120) seconds, and how soon it comes back once the last
# one has closed: the office's resting size (the median of five seconds, after a settling
# wait), the same once each window has been opened and closed (what the windows keep built),
# the peak while they come and go, and the size 1, 2, 5, 10 and 30 s after the last close. The renderer the game picks (SDL's software one where the machine has no graphics
# device) unless RENDERERS names others.
# usage: bench/window_memory.sh [path/to/quillmoor]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build/release/quillmoor}
cycle=${CYCLE:-120}
settle=${SETTLE:-5}
source "$here/display.sh"
quill_display
command -v xdotool > /dev/null || { echo "no xdotool: run scripts/install-deps" >&2; exit 1; }

work=$(mktemp -d)
game=
trap '[[ -z $game ]] || kill "$game" 2> /dev/null || true; rm -rf "$work"; quill_display_stop' EXIT

# A late game with the tutorial done, so every window's key opens it.
cat > "$work/late.qms" <<'QMS'
set player_info.tutorial_launched false
set player_info.tutorial_step 17
set player_info.level 30
set player_info.money 2500000
save
QMS
"$bin" --headless --data-dir "$work/data" --script "$work/late.qms" > /dev/null 2>&1

rss() { awk '/VmRSS/ { printf "%.1f\n", $2 / 1024 }' "/proc/$1/status"; }
resting() {
  local samples=()
  for _ in $(seq 10); do
    samples+=("$(rss "$1")")
    sleep 0.5
  done
  printf '%s\n' "${samples[@]}" | quill_median
}
# Contracts, courses, research, the city map, the team and the pause menu (Escape opens it);
# Escape closes each.
keys=(c u r m t Escape)
open_and_close() {
  xdotool key "$1"
  sleep 1.2
  now=$(rss "$game")
  peak=$(awk -v a="$peak" -v b="$now" 'BEGIN { print (b > a) ? b : a }')
  xdotool key Escape
  sleep 0.8
}

one_run() {
  local renderer=$1 wid start peak now key cold warm at
  if [[ $renderer == default ]]; then
    "$bin" --data-dir "$work/data" --scene GameScene > /dev/null 2>&1 &
  else
    SDL_RENDER_DRIVER=$renderer "$bin" --data-dir "$work/data" --scene GameScene > /dev/null 2>&1 &
  fi
  game=$!
  wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Quillmoor$' | head -1)
  [[ -n $wid ]] || { echo "no window appeared" >&2; return 1; }
  xdotool windowfocus --sync "$wid" 2> /dev/null || xdotool windowfocus "$wid"
  sleep "$settle"
  cold=$(resting "$game")
  peak=$cold
  for key in "${keys[@]}"; do open_and_close "$key"; done
  sleep "$settle"
  warm=$(resting "$game")
  start=$SECONDS
  while ((SECONDS - start < cycle)); do
    for key in "${keys[@]}"; do open_and_close "$key"; done
  done
  local after=()
  at=0
  for t in 1 2 5 10 30; do
    sleep $((t - at))
    at=$t
    after+=("$(rss "$game")")
  done
  kill "$game"
  wait "$game" 2> /dev/null || true
  game=
  printf 'window memory, renderer %s: resting %s MB, once each window has been open %s MB, peak while they open and close for %s s %s MB, after the last close: 1 s %s, 2 s %s, 5 s %s, 10 s %s, 30 s %s MB\n' \
    "$renderer" "$cold" "$warm" "$cycle" "$peak" "${after[@]}"
}

for renderer in ${RENDERERS:-default}; do
  one_run "$renderer"
done
