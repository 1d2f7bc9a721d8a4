#!/usr/bin/env bash
# The player typing: words of three to seven keys at a touch typist's uneven pace, a fuller
# space bar between them and a pause to think; each key a bright click over a soft thock.
set -euo pipefail
out=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sox -R -n -r "$RATE" -c 2 -b 32 -e floating-point "$tmp/noise.wav" synth 30 whitenoise
parts=()
n=0
key() {  # at band gain
  n=$((n + 1))
  sox -R "$tmp/noise.wav" "$tmp/k$n.wav" trim "$(awk -v n="$n" 'BEGIN { print n * 0.13 }')" 0.014 \
    bandpass "$2" 1.2o fade p 0.0005 0.014 0.012 gain "$3" pad "$1"
  sox -R -n -r "$RATE" -c 2 -b 32 -e floating-point "$tmp/t$n.wav" synth 0.03 sine 190 \
    fade p 0.001 0.03 0.028 gain $(($3 - 14)) pad "$1"
  parts+=(-v 1 "$tmp/k$n.wav" -v 1 "$tmp/t$n.wav")
}
at=0.15
# keys in each word; a word of 0 is a pause
for word in 5 3 7 0 4 6 2 0; do
  if [[ $word -eq 0 ]]; then
    at=$(awk -v a="$at" 'BEGIN { print a + 0.55 }')
    continue
  fi
  for k in $(seq 1 "$word"); do
    gap=$(awk -v k="$k" -v w="$word" 'BEGIN { print 0.085 + ((k * 7 + w * 3) % 5) * 0.012 }')
    key "$at" "$(awk -v k="$k" -v w="$word" 'BEGIN { print 2600 + ((k * 5 + w) % 6) * 240 }')" -2
    at=$(awk -v a="$at" -v g="$gap" 'BEGIN { print a + g }')
  done
  key "$at" 1500 -1  # the space bar
  at=$(awk -v a="$at" 'BEGIN { print a + 0.16 }')
done
sox -R -n -r "$RATE" -c 2 -b 32 -e floating-point "$tmp/room.wav" synth "$LOOP" whitenoise gain -120
sox -R -m -v 1 "$tmp/room.wav" "${parts[@]}" -b 32 -e floating-point "$out" trim 0 "$LOOP" \
  reverb 15 50 20
