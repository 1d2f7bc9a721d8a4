#!/usr/bin/env bash
# The browser version's smoke test: the desktop game finds where the clicks from the menu into
# the office land, headless Chromium plays them on the page. Usage: smoke.sh QUILLMOOR PAGE_DIR
# [en|ru], the language of the browser and of the desktop run it is compared with.
set -euo pipefail
bin=$1
page=$(cd "$2" && pwd)
lang=${3:-en}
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
"$bin" --headless --lang "$lang" --data-dir "$dir/data" --script "$dir/taps.qms" >"$dir/taps.txt" 2>"$dir/taps.log" ||
  { echo "web smoke test failed: the clicks were not found"; tail -5 "$dir/taps.log"; exit 1; }
rm -f "$out/office-settings.qmf"
QUILL_WEB_LANG=$lang node "$here/smoke.mjs" "$page" "$dir/taps.txt" "$out"

# The desktop draws the office's first save, with the page's settings (its interface size), as long
# after its first frame as the browser's picture was taken; the two offices must look alike.
mkdir -p "$dir/desktop"
cp "$out/office-save.qmf" "$dir/desktop/game_datas.qmf"
cp "$out/office-settings.qmf" "$dir/desktop/game_settings.qmf"
printf 'scene GameScene\nadvance %s\n' "$(cat "$out/office-age.txt")" >"$dir/office.qms"
"$bin" --headless --lang "$lang" --data-dir "$dir/desktop" --script "$dir/office.qms" \
  --screenshot "$out/office-desktop.png" >"$dir/office.txt" 2>"$dir/office.log" ||
  { echo "web smoke test failed: the desktop did not draw the browser's save"; tail -5 "$dir/office.log"; exit 1; }
node "$here/compare.mjs" "$out/office.png" "$out/office-desktop.png"
