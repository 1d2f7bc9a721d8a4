#!/usr/bin/env bash
# The menu's title landing: a 350 ms sine sweep from 160 Hz down to 60 Hz.
set -euo pipefail
sox -R -n -r "$RATE" -c 2 -b 32 -e floating-point "$1" synth 0.35 sine 160:60 fade h 0.005 0.35 0.25
