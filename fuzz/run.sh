#!/usr/bin/env bash
# Runs one fuzz target with its seeds and dictionary; extra arguments go to libFuzzer.
#   fuzz/run.sh BUILD/fuzz/fuzz/fuzz_scene BUILD/fuzz/fuzz -max_total_time=15
#   fuzz/run.sh BUILD/fuzz/fuzz/fuzz_scene BUILD/fuzz/fuzz -runs=1000000 -jobs=4 -workers=4
# The corpus grows in BUILD/fuzz/fuzz/corpus/<target>; crashing inputs are written to
# BUILD/fuzz/fuzz/crashes/<target>/ (keep each as a regression case in tests/data/reliability/).
set -euo pipefail
bin=$(realpath "$1") out=$(realpath -m "$2")
shift 2
name=$(basename "$bin")
src="$(cd "$(dirname "$0")/.." && pwd)"
corpus="$out/corpus/$name" crashes="$out/crashes/$name"
mkdir -p "$corpus" "$crashes"
case "$name" in
  fuzz_scene)
    # Small scenes and templates: engine-only test scenes, the game's templates, the kept
    # reproducers. (Whole levels run too slowly to mutate well.)
    seeds=("$src/tests/data/sim" "$src/tests/data/reliability/scenes" "$src/data/templates" "$src/data/scenes/0_demo.json")
    extra=(-dict="$out/scene.dict" -max_len=20000) ;;
  fuzz_input_script)
    seeds=("$src/tests/data/reliability/input")
    mapfile -t scripts < <(find "$src/tests/data" -name '*input*.json')
    seeds+=("${scripts[@]}")
    extra=(-dict="$src/fuzz/input_script.dict" -max_len=8192) ;;
  fuzz_command_line)
    seeds=("$src/fuzz/seeds/command_line")
    extra=(-dict="$src/fuzz/command_line.dict" -max_len=512) ;;
  fuzz_replay)
    seeds=("$src/fuzz/seeds/replay")
    extra=(-max_len=65536) ;;
  fuzz_store)
    # A store the game wrote, and one with a value of every kind of row it refuses.
    mkdir -p "$out/store-seeds"
    printf 'ok' > "$out/store-seeds/not-a-database"
    for f in "$src"/tests/data/prefs/*.sqlite3; do [ -f "$f" ] && cp "$f" "$out/store-seeds/"; done
    seeds=("$out/store-seeds")
    extra=(-max_len=65536) ;;
  *) echo "run.sh: unknown target $name" >&2; exit 2 ;;
esac
# Seeds are copied into the corpus under names of their own (libFuzzer reads folders, and
# files of one name live in several of them).
while IFS= read -r f; do
  cp "$f" "$corpus/seed-$(printf '%s' "$f" | md5sum | cut -c1-16)"
done < <(find "${seeds[@]}" -type f 2>/dev/null)
cd "$out"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:allocator_may_return_null=1}
exec "$bin" "${extra[@]}" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=2048 -artifact_prefix="$crashes/" -print_final_stats=1 "$@" "$corpus"
