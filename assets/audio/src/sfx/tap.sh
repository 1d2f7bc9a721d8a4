#!/usr/bin/env bash
# A button's tap: a 60 ms sine blip at 1200 Hz.
set -euo pipefail
sox -R -n -r "$RATE" -c 2 -b 32 -e floating-point "$1" synth 0.06 sine 1200 fade h 0.002 0.06 0.045
