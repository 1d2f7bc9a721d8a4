#!/usr/bin/env bash
# Exec to the first menu frame in a window: the time from starting the process until it logs
# "First frame shown". Medians of RUNS (default 9) runs, with the sound device as the machine has
# it and with SDL's dummy audio driver; each from a fresh data folder (a first start, which also
# makes the folder) and from the folder an earlier run left (every later start).
# usage: bench/first_frame.sh [path/to/quillmoor]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build/release/quillmoor}
runs=${RUNS:-9}
source "$here/display.sh"
quill_display

work=$(mktemp -d)
trap 'rm -rf "$work"; quill_display_stop' EXIT

one_run() {
  local dir=$1 start end line pid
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
  [[ -n $end ]] || { echo "no first frame logged" >&2; return 1; }
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f\n", b - a }'
}

one_run "$work/kept" > /dev/null  # the folder every later start finds
for audio in "" dummy; do
  label=${audio:-machine}
  first=() later=()
  for i in $(seq "$runs"); do
    # Each run in its own subshell, so the driver asked for stays there.
    first+=("$([[ -z $audio ]] || export SDL_AUDIODRIVER=$audio; one_run "$work/fresh$i")")
    rm -rf "$work/fresh$i"
    later+=("$([[ -z $audio ]] || export SDL_AUDIODRIVER=$audio; one_run "$work/kept")")
  done
  printf 'exec to first frame, audio %-8s first start median %s s, later start median %s s\n' \
    "$label" "$(printf '%s\n' "${first[@]}" | quill_median)" \
    "$(printf '%s\n' "${later[@]}" | quill_median)"
  printf '  runs: first %s; later %s\n' "${first[*]}" "${later[*]}"
done
