#!/usr/bin/env bash
# ./fq soak: the long reliability runs on the release build: a million monkey events
# (four seeded runs of 250,000; FQ_MONKEY_EVENTS and FQ_MONKEY_SEED change them) and a
# thousand kills of the app (FQ_KILLS), then the faults of the store once more.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=build/release
EVENTS=${FQ_MONKEY_EVENTS:-250000}
KILLS=${FQ_KILLS:-1000}
SEED=${FQ_MONKEY_SEED:-$(( $(date +%s) % 100000 ))}
JOBS=$(nproc 2>/dev/null || echo 2)

log() { printf '\033[1m==> %s\033[0m\n' "$*" >&2; }

ninja -C "$BUILD" -j "$JOBS" fqtests fqdriver fqkilltest fqstorefaults | grep -v '^\[' || true
[ "${PIPESTATUS[0]}" -eq 0 ]

log "monkey: 4 runs of $EVENTS events from seed $SEED"
pids=()
for run in 0 1 2 3; do
  FQ_MONKEY_SEED=$SEED FQ_MONKEY_EVENTS=$EVENTS "$BUILD/fqtests" \
    --gtest_filter="Monkey/MonkeyTest.KeepsEveryInvariant/$run" >"$BUILD/soak-monkey-$run.log" 2>&1 &
  pids+=($!)
done
failed=0
for run in 0 1 2 3; do
  if wait "${pids[$run]}"; then
    grep '^monkey:' "$BUILD/soak-monkey-$run.log" || true
  else
    failed=1
    sed -n '/Failure/,/replay:/p' "$BUILD/soak-monkey-$run.log" >&2
  fi
done

log "kill test: $KILLS kills"
"$BUILD/tests/reliability/fqkilltest" --driver "$BUILD/tests/reliability/fqdriver" --kills "$KILLS" || failed=1

log "faults of the store"
"$BUILD/tests/reliability/fqstorefaults" --driver "$BUILD/tests/reliability/fqdriver" || failed=1
exit "$failed"
