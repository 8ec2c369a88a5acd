#!/usr/bin/env bash
# ./fq fuzz [SECONDS]: builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) in build/fuzz and runs each for SECONDS (default 120, or
# FQ_FUZZ_SECONDS), starting from the committed seed corpus. A finding is kept in
# build/fuzz/findings/; rerun it with build/fuzz/fuzz_TARGET FILE, and make it a unit test.
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT=$PWD
SECONDS_EACH=${1:-${FQ_FUZZ_SECONDS:-120}}
JOBS=$(nproc 2>/dev/null || echo 2)
OUT=build/fuzz
TARGETS=(stored_words physical_keyboard text_layout store_schema)

log() { printf '\033[1m==> %s\033[0m\n' "$*" >&2; }

command -v clang++ >/dev/null || { echo "fuzz: clang++ is missing (Debian: clang, libclang-rt-14-dev)" >&2; exit 2; }
if [ ! -f "$OUT/build.ninja" ]; then
  cmake -S tests/reliability/fuzz -B "$OUT" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
fi
log "building the fuzz targets"
ninja -C "$OUT" -j "$JOBS" | grep -v '^\[' || true
[ "${PIPESTATUS[0]}" -eq 0 ]

mkdir -p "$OUT/findings"
failed=0
total=0
for target in "${TARGETS[@]}"; do
  # The working corpus grows in build/; the committed seeds stay small.
  corpus="$OUT/corpus/$target"
  mkdir -p "$corpus"
  log "fuzzing $target for $SECONDS_EACH s"
  set +e
  ASAN_OPTIONS=detect_leaks=1 "$OUT/fuzz_$target" "$corpus" "tests/reliability/fuzz/corpus/$target" \
    -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -max_len=2048 \
    -print_final_stats=1 -artifact_prefix="$OUT/findings/$target-" >"$OUT/$target.log" 2>&1
  status=$?
  set -e
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$OUT/$target.log" | tail -1)
  total=$((total + ${runs:-0}))
  if [ "$status" -ne 0 ]; then
    failed=1
    echo "fuzz: $target found a fault after ${runs:-?} executions:" >&2
    grep -E 'ERROR|SUMMARY|Test unit written|^[a-z_]+: ' "$OUT/$target.log" | head -20 >&2
  else
    echo "fuzz: $target: ${runs:-0} executions, nothing found"
  fi
done
echo "fuzz: $total executions in all"
exit "$failed"
