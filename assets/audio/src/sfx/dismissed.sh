#!/usr/bin/env bash
# An employee dismissed: a short square note, a longer lower one and a low double-sine thud.
set -euo pipefail
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
note() { sox -R -n -r "$RATE" -c 2 -b 32 -e floating-point "$@"; }
note "$tmp/high.wav" synth 0.12 square 440 lowpass 1800 fade h 0.005 0.12 0.05
note "$tmp/low.wav" synth 0.3 square 220 lowpass 1400 fade h 0.005 0.3 0.2 pad 0.14
note "$tmp/thud.wav" synth 0.22 sine 60 synth 0.22 sine mix 90 fade h 0.002 0.22 0.2 pad 0.45
sox -R -m -v 1 "$tmp/high.wav" -v 0.8 "$tmp/low.wav" -v 1 "$tmp/thud.wav" -b 32 -e floating-point "$1"
