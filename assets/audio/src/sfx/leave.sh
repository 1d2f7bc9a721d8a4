#!/usr/bin/env bash
# An employee leaves: two falling triangle notes, G4 then D4, and a low thud.
set -euo pipefail
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
note() { sox -R -n -r "$RATE" -c 2 -b 32 -e floating-point "$@"; }
note "$tmp/g.wav" synth 0.25 triangle 392 lowpass 2500 fade h 0.01 0.25 0.1
note "$tmp/d.wav" synth 0.35 triangle 293.66 lowpass 2500 fade h 0.01 0.35 0.22 pad 0.25
note "$tmp/thud.wav" synth 0.22 sine 70 fade h 0.002 0.22 0.2 pad 0.55
sox -R -m -v 1 "$tmp/g.wav" -v 1 "$tmp/d.wav" -v 1 "$tmp/thud.wav" -b 32 -e floating-point "$1"
