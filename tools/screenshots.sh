#!/usr/bin/env bash
# Writes the pictures of docs/screenshots/ at 1280 x 720 under SDL's offscreen driver (no display
# needed): the menu, the character store, the settings panel, a crashed rider, and each of the ten levels
# in play.
#
#   bash tools/screenshots.sh [OUT_DIR]      (default docs/screenshots; relative to the repository)
#
# Builds the game into $BUILD_DIR (default build) unless $SCHOOLYARD names a built binary. The
# levels are played by the built-in player (its keyboard game, replayed in the window; the javelin
# throw by a short script of its own); the whole
# replay is drawn (about 14 minutes on four cores, 24 on a busy machine).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshots}
build=${BUILD_DIR:-build}
if [ -z "${SCHOOLYARD:-}" ]; then
  bash tools/deps.sh
  cmake -S . -B "$build" -G Ninja >/dev/null
  cmake --build "$build" -j "${JOBS:-4}" --target schoolyard
  SCHOOLYARD=$build/app/schoolyard
fi
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fps=60
after_move=3  # seconds from the player's first move to the picture

# shot NAME SECONDS [run options...]: one picture of a fresh profile's run at SECONDS.
shot() {
  local name=$1 at=$2
  shift 2
  rm -rf "$work/profile"
  "$SCHOOLYARD" run --profile "$work/profile" --quiet --fps "$fps" --window --seconds "$(awk -v at="$at" 'BEGIN { print at + 0.1 }')" \
    --set PrivacyPolicy=int:1 --screenshot "$at:$out/$name.png" "$@" >/dev/null
  echo "$out/$name.png"
}

printf '' >"$work/none.jsonl"
shot menu 2 --scene 1 --input "$work/none.jsonl"
printf '%s\n' '{"at":1,"tap":"Canvas/Menu/ShopButton"}' '{"at":2,"tap":"Canvas/Shop/CharactersButton"}' >"$work/store.jsonl"
shot character-store 4 --scene 1 --input "$work/store.jsonl"
printf '%s\n' '{"at":1,"tap":"Canvas/Menu/SettingsButton"}' '{"at":1.5,"tap":"Canvas/Settings/MoreSettingsButton"}' >"$work/settings.jsonl"
shot settings 2 --scene 1 --input "$work/settings.jsonl"
# The bicycle race's rider crashes at the start line and lies still beside the bicycle.
printf '%s\n' '{"at":9.1,"key":"Enter","action":"press"}' '{"at":9.15,"key":"Enter","action":"release"}' \
  '{"at":27,"set":"Levels/Level7/rigid_bike","component":"bicycle_code","field":"crashed","value":true}' >"$work/ragdoll.jsonl"
shot ragdoll 29.8 --scene 2 --set SelectedLevel=int:6 --input "$work/ragdoll.jsonl"
# The javelin in flight: the built-in player throws without closing the objective dialog, which
# would cover the throw, so this level's picture comes from a run that closes it first.
printf '%s\n' '{"at":19.13,"key":"Enter","action":"press"}' '{"at":19.15,"key":"Enter","action":"release"}' \
  '{"at":20,"tap":"Canvas/JavelinButton"}' >"$work/javelin.jsonl"
shot level2 25.45 --scene 2 --set SelectedLevel=int:2 --input "$work/javelin.jsonl"

# The built-in player's keyboard game, recorded headless, replays to the same game as an input
# script of its key presses; the replay is drawn and each level's picture taken during it.
"$SCHOOLYARD" autoplay --keyboard --quiet --fps "$fps" --trace "$work/game.trace" >/dev/null
awk -v fps="$fps" '$4 == "input" {
  printf "{\"at\":%.9f,\"%s\":\"%s\",\"action\":\"%s\"}\n", $1 / fps - 0.000001, $5, $6, $7 }' \
  "$work/game.trace" >"$work/game.jsonl"

# Each level's picture time in the replay, from its last gameplay scene (a level lost on purpose
# is played again): a few seconds after the first press, past the objective dialog's Enter, of a
# key not already held before it, and before the outcome screen's keys; without one, a few seconds
# after that Enter. A level with a moment of action after that time is pictured in it instead: the
# first hurdle's jump (a J press), the javelin's flight, the player's punch or swimming stroke (their
# sound lines). Prints "LEVEL SECONDS" lines and then "end SECONDS", the replay's length.
picture_times() {
  awk -v fps="$fps" -v after="$after_move" '
    function close_level() {
      if (level == "") return
      t = enter + after
      if (moved >= 0 && moved < lastEnter - 1) t = moved + after
      if (jump > 0) t = jump + 0.35
      else if (cue > 0) t = cue
      times[level] = t
    }
    # cue_at SECONDS: the first moment of action after the player has moved for a while.
    function cue_at(at) { if (cue < 0 && moved >= 0 && at >= moved + after) cue = at }
    $4 == "prefs" && $5 == "set" && $6 == "SelectedLevel" { selected = $8 }
    $4 == "scene" && $5 == "start" {
      close_level(); level = ($6 == 2 ? selected : "")
      enter = -1; lastEnter = -1; moved = -1; jump = -1; cue = -1; split("", held)
    }
    level != "" && $4 == "sound" && $6 == "play" {
      at = $1 / fps
      if ($7 ~ /javelin_whoosh/ && cue < 0) cue = at + 0.25
      else if ($5 ~ /MainPlayer$/ && $7 ~ /punch_swing|swim_stroke/) cue_at(at + 0.15)
    }
    level != "" && $4 == "input" && $7 == "press" {
      at = $1 / fps
      if ($6 == "Enter") { if (enter < 0) enter = at; lastEnter = at }
      else if (enter < 0) held[$6] = 1
      else if (moved < 0 && !($6 in held)) moved = at
      if ($6 == "J" && enter >= 0 && jump < 0) jump = at
    }
    END {
      close_level()
      for (l = 0; l <= 9; ++l) {
        printf "%d %.3f\n", l, times[l]
        if (times[l] > end) end = times[l]
      }
      printf "end %.3f\n", end + 0.1
    }' "$work/game.trace"
}

shots=()
while read -r level at; do
  if [ "$level" = end ]; then seconds=$at; elif [ "$level" != 2 ]; then shots+=(--screenshot "$at:$out/level$level.png"); fi
done < <(picture_times)
rm -rf "$work/profile"
"$SCHOOLYARD" run --profile "$work/profile" --quiet --fps "$fps" --window --seconds "$seconds" --input "$work/game.jsonl" \
  "${shots[@]}" >/dev/null
ls "$out"/level*.png
