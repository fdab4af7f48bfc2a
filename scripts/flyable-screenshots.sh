#!/usr/bin/env bash
# flyable-screenshots.sh BUILD_DIR OUT_DIR: the training's steps and the chase view's
# attitude cues (level, banked, upside down, in cloud) at 1280x720 and 800x600, taken in
# the window under Xvfb at a fixed 30 frames a second (so the same picture every time).
set -eu
bin=$1/src/wingfire
out=$2
data=$(cd "$(dirname "$0")/.." && pwd)/data
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# A store where level 1's first-time hints are done, so the cues show alone.
"$bin" --data "$data" sim --scene 0 --frames 1 --save-dir "$tmp/save" --pref Training.FirstHintsDone=1 --report /dev/null
echo '{"events": []}' >"$tmp/none.json"
echo '{"events": [{"time": 2.0, "key": "SteerRight", "down": true}]}' >"$tmp/roll.json"
echo '{"events": [{"time": 2.0, "key": "NoseUp", "down": true}, {"time": 3.5, "key": "NoseUp", "down": false}]}' >"$tmp/climb.json"
echo '{"events": [{"frame": 1, "activate": "TrainingPilot", "active": true}]}' >"$tmp/pilot.json"
shot() {  # size name scene input seconds
  xvfb-run -a -s "-screen 0 1920x1080x24" "$bin" --data "$data" --size "$1" --scene "$3" --save-dir "$tmp/save" \
    --ads none --analytics none --fixed-fps 30 --seed 3 --input "$tmp/$4.json" \
    --screenshot "$out/$2-$1.png" --after "$5" 2>&1 | grep -v '^audio:' || true
}
for size in 1280x720 800x600; do
  [ -n "${TRAINING_ONLY:-}" ] || shot "$size" cues-level 2 none 3
  [ -n "${TRAINING_ONLY:-}" ] || shot "$size" cues-banked 2 roll 2.45
  [ -n "${TRAINING_ONLY:-}" ] || shot "$size" cues-inverted 2 roll 3.25
  [ -n "${TRAINING_ONLY:-}" ] || shot "$size" cues-cloud 2 climb 5.2
  shot "$size" training-1-rings 4 pilot 2
  shot "$size" training-2-follow 4 pilot 14
  shot "$size" training-3-gun 4 pilot 22
  shot "$size" training-4-missile 4 pilot 31
  shot "$size" training-5-ready 4 pilot 40
done
