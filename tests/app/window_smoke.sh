#!/usr/bin/env bash
# The real window under a virtual display of a small laptop's 1280x800: a first window that
# fits it, a click from the menu into the office, F11, SIGTERM, the save made on quit, and the
# window's size at the next start. Usage: window_smoke.sh QUILLMOOR ASSETS. Exit 77 is a skip.
set -uo pipefail
bin=$1
assets=$2
dir=$(mktemp -d)
game=
xvfb=
cleanup() {
  [[ -n $game ]] && kill -KILL "$game" 2>/dev/null
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
skip() { echo "window smoke test skipped: $*"; exit 77; }
fail() {
  echo "window smoke test failed: $*"
  [[ -f $dir/game.log ]] && tail -20 "$dir/game.log"
  exit 1
}
command -v Xvfb >/dev/null || skip "Xvfb is missing (scripts/install-deps installs it)"
command -v xdotool >/dev/null || skip "xdotool is missing (scripts/install-deps installs it)"

# Xvfb picks a free display and writes its number once it takes clients.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [[ -s $dir/display ]] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
[[ -s $dir/display ]] || skip "the display server did not start: $(tail -3 "$dir/xvfb.log")"
export DISPLAY=":$(head -1 "$dir/display")"
export SDL_AUDIODRIVER=dummy
# X and the GL stack keep allocations to the end of the process; the game's own are checked
# by every other test.
export ASAN_OPTIONS=detect_leaks=0

# A player who made a character and last played two days ago: the office pays the time away
# as it opens and saves, so a changed save tells that the office is up.
data=$dir/data
cat >"$dir/seed.qms" <<'SCRIPT'
set game_state.privacy_shown true
set player_info.player_created true
set player_info.tutorial_launched false
clock -2d
save
scene Menu
advance 2
where Canvas/PlayButton
SCRIPT
at=$("$bin" --headless --data-dir "$data" --assets "$assets" --script "$dir/seed.qms" \
  2>"$dir/seed.log" | awk '$2 == "at" { print $3, $4 }')
[[ -n $at ]] || fail "no play button in the menu: $(tail -5 "$dir/seed.log")"
read -r cx cy <<<"$at"
cp "$data/game_datas.qmf" "$dir/seeded"

"$bin" --data-dir "$data" --assets "$assets" >"$dir/game.log" 2>&1 &
game=$!
wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Quillmoor$' 2>/dev/null | head -1)
[[ -n $wid ]] || fail "no window appeared"
# The 1920x1080 canvas is letterboxed into whatever size the window has.
eval "$(xdotool getwindowgeometry --shell "$wid")"
(( X >= 0 && Y >= 0 && X + WIDTH <= 1280 && Y + HEIGHT <= 800 )) ||
  fail "the first window ${WIDTH}x${HEIGHT} at $X,$Y does not fit the 1280x800 screen"
first_width=$WIDTH
read -r x y < <(awk -v cx="$cx" -v cy="$cy" -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
  s = w / 1920; if (h / 1080 < s) s = h / 1080
  printf "%d %d\n", (w - 1920 * s) / 2 + cx * s, (h - 1080 * s) / 2 + cy * s }')
# The menu's fades and the scene's wait take about 4 seconds; a click that came too early
# (the window not yet drawn) is repeated.
up=
for _ in 1 2 3; do
  xdotool mousemove --window "$wid" "$x" "$y" click 1
  for _ in $(seq 60); do
    kill -0 "$game" 2>/dev/null || fail "the game ended by itself"
    if ! cmp -s "$data/game_datas.qmf" "$dir/seeded"; then up=1; break 2; fi
    sleep 0.25
  done
done
[[ -n $up ]] || fail "the office did not open after clicking the play button at $x,$y"
sleep 2
xdotool key --window "$wid" F11
sleep 1
kill -TERM "$game"
wait "$game"
status=$?
game=
[[ $status -eq 0 ]] || fail "exit status $status after SIGTERM"

# The office's clock ran after the opening save; only the save on quit holds that.
cat >"$dir/check.qms" <<SCRIPT
expect player_info.time > 0.5
expect player_info.money > 5000
expect settings.fullscreen == true
expect settings.window_width == $first_width
set settings.fullscreen false
call SaveSettings
SCRIPT
"$bin" --headless --data-dir "$data" --assets "$assets" --script "$dir/check.qms" \
  >"$dir/check.log" 2>&1 || fail "the save on quit did not land: $(grep expected "$dir/check.log")"
# The next start opens the window as it was left.
"$bin" --data-dir "$data" --assets "$assets" >"$dir/game.log" 2>&1 &
game=$!
wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Quillmoor$' 2>/dev/null | head -1)
[[ -n $wid ]] || fail "no window appeared at the second start"
eval "$(xdotool getwindowgeometry --shell "$wid")"
[[ $WIDTH -eq $first_width ]] || fail "the second start's window is $WIDTH wide, not $first_width"
kill -TERM "$game"
wait "$game"
game=
echo "window smoke test passed: a window that fits 1280x800, menu, office at a click, F11, SIGTERM, exit 0, save on quit, the size kept"
