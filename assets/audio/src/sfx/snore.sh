#!/usr/bin/env bash
# The player asleep: two breaths, each a rattling snore drawn in and a soft sigh let out, the
# second a little deeper, then the quiet before the next.
set -euo pipefail
out=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sox -R -n -r "$RATE" -c 2 -b 32 -e floating-point "$tmp/noise.wav" synth 20 brownnoise
breath() {  # n at in_seconds rattle_hz out_seconds
  sox -R "$tmp/noise.wav" "$tmp/in$1.wav" trim "$((1 + $1 * 5))" "$3" lowpass 320 lowpass 320 \
    tremolo "$4" 70 fade h "$(awk -v d="$3" 'BEGIN { print d * 0.6 }')" "$3" \
    "$(awk -v d="$3" 'BEGIN { print d * 0.3 }')" gain 6 pad "$2"
  sox -R "$tmp/noise.wav" "$tmp/out$1.wav" trim "$((3 + $1 * 5))" "$5" lowpass 900 highpass 150 \
    fade h 0.15 "$5" "$(awk -v d="$5" 'BEGIN { print d * 0.8 }')" gain -4 \
    pad "$(awk -v a="$2" -v d="$3" 'BEGIN { print a + d + 0.1 }')"
}
breath 0 0.2 1.5 31 1.3
breath 1 4.2 1.7 27 1.5
sox -R -n -r "$RATE" -c 2 -b 32 -e floating-point "$tmp/room.wav" synth "$LOOP" whitenoise gain -120
sox -R -m -v 1 "$tmp/room.wav" -v 1 "$tmp/in0.wav" -v 1 "$tmp/out0.wav" -v 1 "$tmp/in1.wav" \
  -v 1 "$tmp/out1.wav" -b 32 -e floating-point "$out" trim 0 "$LOOP" reverb 20 50 40
