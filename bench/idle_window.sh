#!/usr/bin/env bash
# The process CPU share of a game window left alone, measured over SECONDS (default 20) after a
# settling wait, and its peak memory: the menu and a late office, with the renderer the game
# picks (SDL's software one where the machine has no graphics device) and with OpenGL. Medians of
# RUNS (default 3) runs each. Then what the office's memory does as its windows come and go
# (window_memory.sh).
# usage: bench/idle_window.sh [path/to/quillmoor]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build/release/quillmoor}
seconds=${SECONDS_IDLE:-20}
runs=${RUNS:-3}
settle=${SETTLE:-3}
source "$here/display.sh"
quill_display

work=$(mktemp -d)
trap 'rm -rf "$work"; quill_display_stop' EXIT
tck=$(getconf CLK_TCK)

# A late game with the tutorial done, so the office opens on its room and HUD.
cat > "$work/late.qms" <<'QMS'
set player_info.tutorial_launched false
set player_info.tutorial_step 17
set player_info.level 30
set player_info.money 2500000
save
QMS
"$bin" --headless --data-dir "$work/data" --script "$work/late.qms" > /dev/null 2>&1

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

one_run() {
  local scene=$1 renderer=$2 pid a b hwm
  if [[ $renderer == default ]]; then
    "$bin" --data-dir "$work/data" --scene "$scene" > /dev/null 2>&1 &
  else
    SDL_RENDER_DRIVER=$renderer "$bin" --data-dir "$work/data" --scene "$scene" > /dev/null 2>&1 &
  fi
  pid=$!
  sleep "$settle"
  a=$(cpu_ticks "$pid")
  sleep "$seconds"
  b=$(cpu_ticks "$pid")
  hwm=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2> /dev/null || true
  awk -v a="$a" -v b="$b" -v t="$tck" -v s="$seconds" -v m="$hwm" \
    'BEGIN { printf "%.1f %.1f\n", 100 * (b - a) / (t * s), m / 1024 }'
}

for renderer in ${RENDERERS:-default opengl}; do
  for scene in Menu GameScene; do
    cpus=() mems=()
    for _ in $(seq "$runs"); do
      read -r cpu mem < <(one_run "$scene" "$renderer")
      cpus+=("$cpu") mems+=("$mem")
    done
    printf 'idle %-9s renderer %-8s CPU median %5s %% of a core, peak memory median %5s MB  (runs: %s)\n' \
      "$scene" "$renderer" "$(printf '%s\n' "${cpus[@]}" | quill_median)" \
      "$(printf '%s\n' "${mems[@]}" | quill_median)" "${cpus[*]}"
  done
done

"$here/window_memory.sh" "$bin"
