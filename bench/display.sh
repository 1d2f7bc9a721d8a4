# Sourced by the window benchmarks: a virtual display when there is none, gone on exit
# (quill_display_stop, for a script's own exit trap), and the median of numbers on standard
# input.
quill_display() {
  if [[ -n "${DISPLAY:-}" ]]; then return; fi
  if ! command -v Xvfb > /dev/null; then
    echo "no display and no Xvfb: run scripts/install-deps --bench" >&2
    exit 1
  fi
  local n=$((90 + RANDOM % 400))
  Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp > /dev/null 2>&1 &
  QUILL_XVFB=$!
  trap quill_display_stop EXIT
  export DISPLAY=":$n"
  for _ in $(seq 50); do
    [[ -e "/tmp/.X11-unix/X$n" ]] && return
    sleep 0.1
  done
  echo "Xvfb did not start on :$n" >&2
  exit 1
}

# Only the display started here: with none, `kill` would signal the whole process group.
quill_display_stop() {
  [[ -z ${QUILL_XVFB:-} ]] || kill "$QUILL_XVFB" 2> /dev/null || true
}

quill_median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) exit 1; m = int((NR + 1) / 2);
    print (NR % 2) ? v[m] : (v[m] + v[m + 1]) / 2 }'
}
