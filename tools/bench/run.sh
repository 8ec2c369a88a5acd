#!/usr/bin/env bash
# The benchmarks, run by `./fq bench [--peers]` after it has built Release with
# -DFQ_BENCH=ON: the in-process micro-benchmarks (fqbench), then fqtype and the floor
# program (fqfloor) with each renderer under Xvfb, measured by fqprobe, and with --peers
# the desktop trainers klavaro, ktouch and tipp10 as well. Prints one table; the raw
# figures and every program's log stay in build/bench/.
#
#   tools/bench/run.sh [--peers] [--quick]
#     --quick   fewer repetitions and shorter idle spans, to try the harness out
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT=$PWD

peers=0
quick=0
for argument in "$@"; do
  case "$argument" in
    --peers) peers=1 ;;
    --quick) quick=1 ;;
    *) echo "run.sh: unknown argument $argument" >&2; exit 2 ;;
  esac
done

log() { printf '\033[1m==> %s\033[0m\n' "$*" >&2; }

PEER_PACKAGES=(klavaro ktouch tipp10 libqt6sql6-sqlite)
if [ "$peers" -eq 1 ]; then
  missing=()
  for package in "${PEER_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    log "installing ${missing[*]}"
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
      "${missing[@]}" >/dev/null
  fi
fi

ninja -C build/release fqtype fqbench fqprobe fqfloor | grep -v '^\[' || true
BIN=$ROOT/build/release
PROBE=$BIN/bench/fqprobe

OUT=$ROOT/build/bench/$(date +%Y%m%d-%H%M%S)
mkdir -p "$OUT"
started=$(date +%s)

if [ "$quick" -eq 1 ]; then
  RUNS=(--runs 3 --sessions 1 --idle 3 --keys 30)
  MICRO=(--benchmark_min_time=0.05)
else
  RUNS=(--runs 7 --sessions 3 --idle 10 --keys 60)
  MICRO=(--benchmark_min_time=0.1 --benchmark_repetitions=5 --benchmark_report_aggregates_only=true)
fi

log "micro-benchmarks"
"$BIN/bench/fqbench" "${MICRO[@]}" --benchmark_out="$OUT/micro.json" --benchmark_out_format=json \
  >"$OUT/micro.txt" 2>&1 || { cat "$OUT/micro.txt" >&2; exit 1; }

# Every program gets the same plain environment: no input method, no session bus, a
# home and runtime folder of its own, UTF-8.
for name in XMODIFIERS GTK_IM_MODULE QT_IM_MODULE SDL_VIDEODRIVER SDL_RENDER_DRIVER \
  WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS; do
  unset "$name"
done
export LANG=C.UTF-8 LC_ALL=C.UTF-8 DBUS_SESSION_BUS_ADDRESS=disabled:

xvfb_pid=
stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  fi
}
trap stop_xvfb EXIT

# start_xvfb NAME: a fresh 1280x720 X server on the first free display, as DISPLAY.
start_xvfb() {
  local number_file=$OUT/$1.display
  : >"$number_file"
  Xvfb -displayfd 5 -screen 0 1280x720x24 -nolisten tcp -noreset 5>"$number_file" \
    >"$OUT/$1.xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    grep -q . "$number_file" && break
    sleep 0.05
  done
  grep -q . "$number_file" || { echo "run.sh: Xvfb did not start (see $OUT/$1.xvfb.log)" >&2; exit 1; }
  export DISPLAY=":$(tr -d '[:space:]' <"$number_file")"
}

# measure NAME PROBE-OPTIONS... -- PROGRAM...: one program on its own X server and home.
measure() {
  local name=$1
  shift
  log "$name"
  mkdir -p "$OUT/$name/home" "$OUT/$name/runtime"
  chmod 700 "$OUT/$name/runtime"
  start_xvfb "$name"
  HOME=$OUT/$name/home XDG_RUNTIME_DIR=$OUT/$name/runtime \
    "$PROBE" measure --out "$OUT/$name.txt" --log "$OUT/$name" "$@"
  stop_xvfb
}

# The typing screen takes the physical keyboard: the preference is seeded.
sqlite3 "$OUT/prefs-template.sqlite" \
  "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT NOT NULL);
   INSERT INTO prefs VALUES ('KeyboardSelectOTG', 'OTG');"

# Where the practice category's button is, from the scene dump of one run.
start_xvfb locate
cp "$OUT/prefs-template.sqlite" "$OUT/prefs-locate.sqlite"
click=$("$PROBE" locate --dump "$OUT/locate.json" --object TopMenu/MainMenu/alistirma \
  --log "$OUT/locate.log" -- "$BIN/fqtype" --prefs "$OUT/prefs-locate.sqlite" --dev \
  --size 1280x720 --dump-scene "$OUT/locate.json")
stop_xvfb

for renderer in software opengl; do
  cp "$OUT/prefs-template.sqlite" "$OUT/prefs-$renderer.sqlite"
  measure "floor-$renderer" "${RUNS[@]}" --drive keys -- "$BIN/bench/fqfloor" --renderer "$renderer"
  measure "fqtype-$renderer" "${RUNS[@]}" --drive click --click "$click" -- \
    "$BIN/fqtype" --prefs "$OUT/prefs-$renderer.sqlite" --dev --size 1280x720 --renderer "$renderer"
done

if [ "$peers" -eq 1 ]; then
  for peer in klavaro ktouch tipp10; do
    measure "$peer" "${RUNS[@]}" --drive none -- "$peer"
  done
fi

log "done in $(($(date +%s) - started)) s; figures and logs in ${OUT#"$ROOT"/}"
table=()
[ "$peers" -eq 1 ] && table+=(--peers)
"$PROBE" table --results "$OUT" --micro "$OUT/micro.json" "${table[@]}" | tee "$OUT/table.md"
