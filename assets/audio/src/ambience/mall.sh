#!/usr/bin/env bash
# The mall's hall: a bright, airy hush under a high roof, shoppers talking far off, and the
# steps of people walking by.
set -euo pipefail
out=$1
len=$((LOOP + TAIL))
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sox -R -n -r "$RATE" -c 2 -b 32 -e floating-point "$tmp/noise.wav" synth 90 pinknoise
sox -R "$tmp/noise.wav" "$tmp/air.wav" trim 7 "$len" highpass 1800 lowpass 7000 gain -16 \
  fade q "$TAIL" "$len" "$TAIL"
sox -R "$tmp/noise.wav" "$tmp/crowd.wav" trim 33 "$len" bandpass 700 1.5o tremolo 0.23 30 \
  tremolo 1.7 15 gain -10 fade q "$TAIL" "$len" "$TAIL"
# Heels on stone: short knocks two-thirds of a second apart, passing from left to right.
steps=()
for i in $(seq 0 11); do
  at=$(awk -v i="$i" 'BEGIN { printf "%.3f", 8 + i * 0.62 }')
  l=$(awk -v i="$i" 'BEGIN { printf "%.2f", 0.9 - i * 0.06 }')
  r=$(awk -v i="$i" 'BEGIN { printf "%.2f", 0.25 + i * 0.06 }')
  sox -R "$tmp/noise.wav" "$tmp/step$i.wav" trim "$(awk -v i="$i" 'BEGIN { print 50 + i * 0.31 }')" 0.05 \
    bandpass 1600 0.8o fade p 0.002 0.05 0.045 remix "1v$l" "2v$r" gain -6 pad "$at"
  steps+=(-v 1 "$tmp/step$i.wav")
done
sox -R -m -v 1 "$tmp/air.wav" -v 1 "$tmp/crowd.wav" "${steps[@]}" -b 32 -e floating-point \
  "$out" trim 0 "$len" reverb 60 40 100
