#!/usr/bin/env bash
# novice-levels.sh BUILD_DIR [LEVELS] [SEEDS] [JOBS]: the novice (wingfire sim --novice)
# flies each level (numbered from 1) with each seed, with the default keyboard flying and
# with the keys straight in (Settings.KeyboardFlying=0, the controls as they first were),
# and prints a table of wins per level. Each battle gets 600 s of game time
# (BATTLE_SECONDS=N for another limit).
set -eu
bin=$1/src/wingfire
levels=${2:-"1 2 3"}
seeds=${3:-"1 2 3 4 5 6 7 8 9 10"}
jobs=${4:-4}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for mode in 2 0; do
  for level in $levels; do
    for seed in $seeds; do
      echo "$mode $level $seed"
    done
  done
done | xargs -P "$jobs" -n 3 sh -c '
  "$0" sim --scene 2 --novice --battles 1 --seconds "${BATTLE_SECONDS:-600}" --seed "$3" --pref CurrentLevel=$(($2 - 1)) \
    --pref LevelsUnlocked=10 --pref Settings.KeyboardFlying="$1" --report "'"$out"'/$1_$2_$3.json" >/dev/null 2>&1 || true
' "$bin"
python3 - "$out" "$levels" "$seeds" <<'PY'
import json, os, sys
out, levels, seeds = sys.argv[1], sys.argv[2].split(), sys.argv[3].split()
def runs(mode, level):
    got = []
    for seed in seeds:
        try:
            r = json.load(open(os.path.join(out, f"{mode}_{level}_{seed}.json")))
            b = (r.get("autopilot") or [None])[0]
        except (OSError, ValueError):
            b = None
        got.append(b)
    return got
print("| level | keyboard flying | wins | won in (s, median) | hit points left (median of wins) |")
print("|---|---|---|---|---|")
for level in levels:
    for mode, name in (("2", "Smooth + auto-level (default)"), ("0", "Direct (as first built)")):
        got = runs(mode, level)
        wins = [b for b in got if b and b["won"]]
        med = lambda xs: sorted(xs)[len(xs) // 2] if xs else float("nan")
        print(f"| {level} | {name} | {len(wins)} of {len(got)} | {med([b['seconds'] for b in wins]):.0f} | {med([b['hitPoints'] for b in wins]):.0f} |")
PY
