#!/usr/bin/env bash
# A work bar's step: a 40 ms square click, its edge taken off.
set -euo pipefail
sox -R -n -r "$RATE" -c 2 -b 32 -e floating-point "$1" synth 0.04 square 880 lowpass 3000 \
  fade h 0.001 0.04 0.03
