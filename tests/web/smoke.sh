#!/usr/bin/env bash
# The browser version's smoke test: the desktop game finds where the clicks from the menu into
# the office land, headless Chromium plays them on the page. Usage: smoke.sh QUILLMOOR PAGE_DIR.
set -euo pipefail
bin=$1
page=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
out=$(dirname "$page")/web-test
mkdir -p "$out"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# A first start: the privacy notice, play, then avatar, class, a drawn name and start.
cat >"$dir/taps.qms" <<'SCRIPT'
scene Menu
advance 2
where Canvas/PrivacyPanel/Window/OkButton
tap Canvas/PrivacyPanel/Window/OkButton
where Canvas/PlayButton
tap Canvas/PlayButton
advance 2.1
where Canvas/CreationPanel/Window/AvatarUI/ConfirmButton
tap Canvas/CreationPanel/Window/AvatarUI/ConfirmButton
where Canvas/CreationPanel/Window/ClassUI/Class2Button
tap Canvas/CreationPanel/Window/ClassUI/Class2Button
where Canvas/CreationPanel/Window/NameUI/DiceButton
tap Canvas/CreationPanel/Window/NameUI/DiceButton
where Canvas/CreationPanel/Window/NameUI/StartButton
tap Canvas/CreationPanel/Window/NameUI/StartButton
expect player_info.player_created == true
SCRIPT
"$bin" --headless --lang en --data-dir "$dir/data" --script "$dir/taps.qms" >"$dir/taps.txt" 2>"$dir/taps.log" ||
  { echo "web smoke test failed: the clicks were not found"; tail -5 "$dir/taps.log"; exit 1; }
node "$here/smoke.mjs" "$page" "$dir/taps.txt" "$out"
