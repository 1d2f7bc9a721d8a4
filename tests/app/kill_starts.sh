#!/usr/bin/env bash
# Kills the game at random moments of its start and of its saves, again and again, and checks
# that every start after a kill loads the game the last one left: never a fresh game, never a
# torn or unreadable file, never the backup in its place; and that every snapshot in the backups
# folder, some of them written as the kill came, is a readable save.
# Usage: kill_starts.sh QUILLMOOR ASSETS [STARTS [MAX_MS]]
set -uo pipefail
bin=$1
assets=$2
starts=${3:-20}
max_ms=${4:-1500}
dir=$(mktemp -d)
game=
cleanup() {
  [[ -n $game ]] && kill -KILL "$game" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
fail() {
  echo "kill-starts failed at start $i: $*"
  [[ -f $dir/check.log ]] && tail -20 "$dir/check.log"
  exit 1
}
export SDL_AUDIODRIVER=dummy
data=$dir/data

# The played game goes to the office and plays on, saving every 16 seconds of game time and
# every day, until it is killed; the check only loads and reads.
# Every other start plays coarse frames, so it passes the snapshot marks of a session (minutes
# of play) before the kill comes.
for fps in 60 2; do
  cat >"$dir/play$fps.qms" <<QMS
set player_info.player_created true
set player_info.tutorial_launched false
scene GameScene
advance 1000000 $fps
QMS
done
cat >"$dir/check.qms" <<'QMS'
get player_info.day_number
get player_info.time
get backups.count
expect backups.unreadable == 0
QMS

last_day=0
last_time=0
checked=0
backups=0
for i in $(seq 1 "$starts"); do
  "$bin" --headless --data-dir "$data" --assets "$assets" --seed "$i" \
    --script "$dir/play$((i % 2 ? 60 : 2)).qms" >/dev/null 2>"$dir/play.log" &
  game=$!
  sleep "$(awk -v r="$RANDOM" -v m="$max_ms" 'BEGIN { printf "%.3f", r / 32768 * m / 1000 }')"
  kill -KILL "$game" 2>/dev/null
  wait "$game" 2>/dev/null
  game=
  "$bin" --headless --data-dir "$data" --assets "$assets" --script "$dir/check.qms" \
    >"$dir/check.out" 2>"$dir/check.log" || fail "the check run ended with status $?"
  grep -q "не читается\|Загружена резервная копия" "$dir/check.log" &&
    fail "the save was unreadable: $(grep -m1 'не читается\|Загружена' "$dir/check.log")"
  day=$(sed -n 's/^player_info.day_number = //p' "$dir/check.out")
  time=$(sed -n 's/^player_info.time = //p' "$dir/check.out")
  [[ -n $day && -n $time ]] || fail "the check printed no progress: $(cat "$dir/check.out")"
  count=$(sed -n 's/^backups.count = //p' "$dir/check.out")
  [[ -n $count ]] && ((count > backups)) && backups=$count
  # Game time only moves on: a start that loaded less than the one before lost a save.
  if awk -v d="$day" -v t="$time" -v ld="$last_day" -v lt="$last_time" \
    'BEGIN { exit !(d < ld || (d == ld && t < lt)) }'; then
    fail "day $day at $time s after day $last_day at $last_time s"
  fi
  [[ $day != "$last_day" || $time != "$last_time" ]] && checked=$((checked + 1))
  last_day=$day
  last_time=$time
done
# A run in which no save landed would prove nothing.
[[ $checked -gt 0 ]] || { echo "kill-starts: no save landed in $starts starts"; exit 1; }
[[ $backups -gt 0 ]] || { echo "kill-starts: no backup was kept in $starts starts"; exit 1; }
echo "kill-starts: $starts starts killed at random, every one loaded the last save" \
  "($checked of them saved further; reached day $last_day at $last_time s;" \
  "up to $backups readable backups)"
