#!/usr/bin/env bash
# Formats the C++ sources with .clang-format: `scripts/format.sh` rewrites them in place,
# `scripts/format.sh --check` changes nothing and fails (status 1) listing the files that
# would change. Only files git tracks (src, tests, bench, fuzz); FILES... limits it to those.
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
if [[ "${1:-}" == "--check" ]]; then
  check=1
  shift
fi
if (($# > 0)); then
  files=("$@")
else
  mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.hpp' 'tests/*.cpp' 'tests/*.hpp' 'bench/*.cpp' 'bench/*.hpp' \
    'fuzz/*.cpp' 'fuzz/*.hpp')
fi
if ((check == 0)); then
  clang-format -i --style=file "${files[@]}"
  exit 0
fi
status=0
for f in "${files[@]}"; do
  if ! clang-format --style=file --dry-run -Werror "$f" > /dev/null 2>&1; then
    echo "$f"
    status=1
  fi
done
if ((status != 0)); then echo "format: the files above differ from .clang-format (run scripts/format.sh)" >&2; fi
exit $status
