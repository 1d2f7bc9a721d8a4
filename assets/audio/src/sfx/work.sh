#!/usr/bin/env bash
# The PC at work: its fan's airflow, rising and settling a little, the hum of its blades and,
# every half second, a soft tick of the disk.
set -euo pipefail
out=$1
len=$((LOOP + TAIL))
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sox -R -n -r "$RATE" -c 2 -b 32 -e floating-point "$tmp/noise.wav" synth 60 pinknoise
sox -R "$tmp/noise.wav" "$tmp/air.wav" trim 9 "$len" highpass 80 lowpass 900 tremolo 0.125 12 \
  gain -4 fade q "$TAIL" "$len" "$TAIL"
sox -R -n -r "$RATE" -c 2 -b 32 -e floating-point "$tmp/hum.wav" synth "$len" sine 117 \
  synth "$len" sine mix 234 gain -30 fade q "$TAIL" "$len" "$TAIL"
ticks=()
for i in $(seq 0 $((LOOP * 2 - 1))); do
  sox -R "$tmp/noise.wav" "$tmp/tick$i.wav" trim "$(awk -v i="$i" 'BEGIN { print 30 + i * 0.07 }')" 0.008 \
    bandpass 3200 1o fade p 0.0005 0.008 0.007 gain -16 pad "$(awk -v i="$i" 'BEGIN { print i * 0.5 + 0.21 }')"
  ticks+=(-v 1 "$tmp/tick$i.wav")
done
sox -R -m -v 1 "$tmp/air.wav" -v 1 "$tmp/hum.wav" "${ticks[@]}" -b 32 -e floating-point "$out" \
  trim 0 "$len"
