#!/usr/bin/env bash
# Exec to the first menu frame in a window, from a fresh data folder each time: the time from
# starting the process until it logs "First frame shown". Medians of RUNS (default 9) runs,
# with the sound device as the machine has it and with SDL's dummy audio driver.
# usage: bench/first_frame.sh [path/to/quillmoor]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build/release/quillmoor}
runs=${RUNS:-9}
source "$here/display.sh"
quill_display

work=$(mktemp -d)
trap 'rm -rf "$work"; kill "${QUILL_XVFB:-0}" 2> /dev/null || true' EXIT

one_run() {
  local dir="$work/run$1" start end line pid
  start=$EPOCHREALTIME
  exec 3< <(exec "$bin" --data-dir "$dir" --verbose 2>&1)
  pid=$!
  end=
  while IFS= read -r -t 10 line <&3; do
    if [[ $line == *"First frame shown"* ]]; then end=$EPOCHREALTIME; break; fi
  done
  kill "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  exec 3<&-
  rm -rf "$dir"
  [[ -n $end ]] || { echo "no first frame logged" >&2; return 1; }
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f\n", b - a }'
}

for audio in "" dummy; do
  label=${audio:-machine}
  times=()
  for i in $(seq "$runs"); do
    if [[ -n $audio ]]; then
      times+=("$(SDL_AUDIODRIVER=$audio one_run "$i")")
    else
      times+=("$(one_run "$i")")
    fi
  done
  printf 'exec to first frame, audio %-8s median %s s  (runs: %s)\n' "$label" \
    "$(printf '%s\n' "${times[@]}" | quill_median)" "${times[*]}"
done
