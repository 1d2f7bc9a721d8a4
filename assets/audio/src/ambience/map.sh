#!/usr/bin/env bash
# The city from above: a low hum of traffic that swells and settles, and five cars passing
# near, each from its own stretch of noise, panned to its side of the street.
set -euo pipefail
out=$1
len=$((LOOP + TAIL))
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sox -R -n -r "$RATE" -c 2 -b 32 -e floating-point "$tmp/noise.wav" synth 90 pinknoise
sox -R "$tmp/noise.wav" "$tmp/hum.wav" trim 0 "$len" lowpass 380 lowpass 380 \
  tremolo 0.09 25 gain -6 fade q "$TAIL" "$len" "$TAIL"
parts=("$tmp/hum.wav")
n=0
# start, seconds, centre of its band (Hz), left and right gains
for car in "1.5 4.5 620 0.9 0.4" "6.8 3.5 820 0.4 0.9" "11 5 540 0.8 0.6" \
  "15.5 3 900 0.5 0.9" "19 4 700 0.9 0.5"; do
  read -r at dur band l r <<<"$car"
  n=$((n + 1))
  sox -R "$tmp/noise.wav" "$tmp/car$n.wav" trim $((n * 11)) "$dur" bandpass "$band" 1.2o \
    lowpass 2400 remix "1v$l" "2v$r" fade h "$(awk -v d="$dur" 'BEGIN { print d * 0.45 }')" \
    "$dur" "$(awk -v d="$dur" 'BEGIN { print d * 0.5 }')" gain -9 pad "$at"
  parts+=("$tmp/car$n.wav")
done
sox -R -m "${parts[@]}" -b 32 -e floating-point "$out" trim 0 "$len"
