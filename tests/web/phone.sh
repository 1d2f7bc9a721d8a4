#!/usr/bin/env bash
# The browser version on a phone: the desktop game finds where the taps from the menu into the
# tutorial's first steps land at the interface size a phone's page takes, headless Chromium plays
# them with one finger on a phone's screen, then takes the page offline, freezes it, updates it
# and checks that it installs. Usage: phone.sh QUILLMOOR PAGE_DIR [en|ru]
set -euo pipefail
bin=$1
page=$(cd "$2" && pwd)
lang=${3:-en}
here=$(cd "$(dirname "$0")" && pwd)
out=$(dirname "$page")/web-test/phone-$lang
mkdir -p "$out"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$bin" --headless --lang "$lang" --data-dir "$dir/data" --script "$here/phone_taps.qms" >"$dir/taps.txt" 2>"$dir/taps.log" ||
  { echo "web phone test failed: the taps were not found"; tail -5 "$dir/taps.log"; exit 1; }
QUILL_WEB_LANG=$lang node "$here/phone.mjs" "$page" "$dir/taps.txt" "$out" "$here/../../assets/lang/$lang.xml"
