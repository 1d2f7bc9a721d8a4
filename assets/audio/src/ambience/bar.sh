#!/usr/bin/env bash
# The bar's room: two murmurs of talk, each rising and falling at its own pace, in a warm
# room, and the odd laugh-like swell.
set -euo pipefail
out=$1
len=$((LOOP + TAIL))
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sox -R -n -r "$RATE" -c 2 -b 32 -e floating-point "$tmp/noise.wav" synth 90 pinknoise
sox -R "$tmp/noise.wav" "$tmp/near.wav" trim 3 "$len" bandpass 520 1.3o tremolo 0.31 45 \
  tremolo 2.3 20 remix 1v0.9 2v0.6 gain -4 fade q "$TAIL" "$len" "$TAIL"
sox -R "$tmp/noise.wav" "$tmp/far.wav" trim 41 "$len" bandpass 800 1.8o tremolo 0.17 35 \
  tremolo 3.1 15 remix 1v0.5 2v0.9 gain -8 fade q "$TAIL" "$len" "$TAIL"
sox -R "$tmp/noise.wav" "$tmp/swell.wav" trim 70 2.5 bandpass 1100 1o fade h 0.6 2.5 1.6 \
  gain -12 pad 14
sox -R -m -v 1 "$tmp/near.wav" -v 1 "$tmp/far.wav" -v 1 "$tmp/swell.wav" \
  -b 32 -e floating-point "$out" trim 0 "$len" reverb 30 50 60
