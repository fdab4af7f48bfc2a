#!/usr/bin/env bash
# Builds a landed commit (default: main) beside the working tree, in Release, with its
# benchmarks and the wingfire binary, so before/after figures come from one sitting:
#   scripts/bench-baseline.sh [COMMIT] [FOLDER]
# prints the folder whose build/release holds bench/* and src/wingfire.
set -euo pipefail
commit=${1:-main}
sha=$(git rev-parse --short "$commit")
dir=${2:-/tmp/wingfire-baseline-$sha}
if [ ! -d "$dir" ]; then
  mkdir -p "$dir"
  git archive "$sha" | tar -x -C "$dir"
fi
cd "$dir"
nice -n 10 cmake --preset release >/dev/null
# Every bench the folder holds (copy today's bench files, and bench/support/, in first
# to time them on the old code).
benches=$(for f in bench/*.cpp; do basename "$f" .cpp; done)
nice -n 10 cmake --build --preset release -j"${JOBS:-4}" --target wingfire $benches >/dev/null
echo "$dir"
