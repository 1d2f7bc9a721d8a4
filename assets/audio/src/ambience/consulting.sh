#!/usr/bin/env bash
# The consulting office: the air conditioning's steady rush and low hum, and three bursts of
# typing at uneven gaps, each key its own short click.
set -euo pipefail
out=$1
len=$((LOOP + TAIL))
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sox -R -n -r "$RATE" -c 2 -b 32 -e floating-point "$tmp/noise.wav" synth 90 pinknoise
sox -R "$tmp/noise.wav" "$tmp/air.wav" trim 5 "$len" lowpass 1400 highpass 120 gain -9 \
  fade q "$TAIL" "$len" "$TAIL"
sox -R -n -r "$RATE" -c 2 -b 32 -e floating-point "$tmp/hum.wav" synth "$len" sine 100 sine 100.4 \
  gain -40 fade q "$TAIL" "$len" "$TAIL"
keys=()
n=0
# Each burst: its start and how many keys; the gaps between keys wander around 0.13 s.
for burst in "2.0 14" "9.5 22" "17.2 9"; do
  read -r start count <<<"$burst"
  for k in $(seq 0 $((count - 1))); do
    n=$((n + 1))
    at=$(awk -v s="$start" -v k="$k" 'BEGIN { printf "%.3f", s + k * 0.13 + ((k * 37) % 11) * 0.009 }')
    band=$(awk -v k="$k" 'BEGIN { print 2600 + ((k * 53) % 7) * 220 }')
    sox -R "$tmp/noise.wav" "$tmp/key$n.wav" trim "$(awk -v n="$n" 'BEGIN { print 60 + n * 0.07 }')" 0.02 \
      bandpass "$band" 1o fade p 0.001 0.02 0.016 gain -3 pad "$at"
    keys+=(-v 1 "$tmp/key$n.wav")
  done
done
sox -R -m -v 1 "$tmp/air.wav" -v 1 "$tmp/hum.wav" "${keys[@]}" -b 32 -e floating-point "$out" \
  trim 0 "$len" reverb 20 50 30
