#!/usr/bin/env bash
# The browser's saves under faults: the desktop game makes a game in the office and finds where
# the menu's play button lands; headless Chromium kills itself while that game saves, closes its
# tab, and fills its IndexedDB. Usage: storage.sh QUILLMOOR PAGE_DIR [en|ru] [KILLS]
set -euo pipefail
bin=$1
page=$(cd "$2" && pwd)
lang=${3:-en}
kills=${4:-20}
here=$(cd "$(dirname "$0")" && pwd)
out=$(dirname "$page")/web-test/storage-$lang
mkdir -p "$out"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

cat >"$dir/game.qms" <<'SCRIPT'
set game_state.privacy_shown true
set player_info.player_created true
set player_info.name "Storage Test"
scene GameScene
advance 1
save
scene Menu
advance 2
where Canvas/PlayButton
SCRIPT
"$bin" --headless --lang "$lang" --data-dir "$dir/data" --script "$dir/game.qms" >"$dir/taps.txt" 2>"$dir/game.log" ||
  { echo "web storage test failed: the desktop made no game"; tail -5 "$dir/game.log"; exit 1; }
QUILL_WEB_LANG=$lang node "$here/storage.mjs" "$page" "$dir/data/game_datas.qmf" "$dir/taps.txt" "$out" "$kills"
