#!/usr/bin/env bash
# The browser version's figures on a phone's terms (bench/web_phone.mjs); the desktop game finds
# where the taps into the office land. Usage: web_phone.sh QUILLMOOR PAGE_DIR [MINUTES]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$1" --headless --data-dir "$dir/data" --script "$here/../tests/web/phone_taps.qms" >"$dir/taps.txt" 2>"$dir/taps.log" ||
  { echo "web bench: the taps were not found"; tail -5 "$dir/taps.log"; exit 1; }
node "$here/web_phone.mjs" "$2" "$dir/taps.txt" "${3:-10}"
