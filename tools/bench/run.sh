#!/usr/bin/env bash
# The benchmarks, run by `./fq bench [--peers]` after it has built Release with
# -DFQ_BENCH=ON: the in-process micro-benchmarks (fqbench), then fqtype and the floor
# program (fqfloor) with each renderer under Xvfb, measured by fqprobe, and with --peers
# the desktop trainers klavaro, ktouch and tipp10 as well, then the browser build against
# the floor page in headless Chromium (tools/bench/page.sh). Prints one table; the raw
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

ninja -C build/release fqtype fqbench fqprobe fqfloor fqblink fqseed | grep -v '^\[' || true
BIN=$ROOT/build/release
PROBE=$BIN/bench/fqprobe

OUT=$ROOT/build/bench/$(date +%Y%m%d-%H%M%S)
mkdir -p "$OUT"
started=$(date +%s)

if [ "$quick" -eq 1 ]; then
  STARTUP_ROUNDS=3
  SESSIONS=(--sessions 1 --idle 3 --keys 30)
  MICRO=(--benchmark_min_time=0.05)
else
  STARTUP_ROUNDS=11
  SESSIONS=(--sessions 3 --idle 10 --keys 60)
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

# Each program has an X server of its own for the whole run, so that start-ups can be
# taken in turns: the machine's speed drifts by a third over minutes, and a program
# measured in a slow minute must not look slower than one measured in a fast one.
declare -A display_of=()
xvfb_pids=()
stop_xvfbs() {
  for pid in "${xvfb_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${xvfb_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  xvfb_pids=()
}
trap stop_xvfbs EXIT

# start_xvfb NAME [WxH]: a fresh X server of that size (1280x720 unless given) on the
# first free display, kept for NAME.
start_xvfb() {
  local number_file=$OUT/$1.display
  : >"$number_file"
  Xvfb -displayfd 5 -screen 0 "${2:-1280x720}x24" -nolisten tcp -noreset 5>"$number_file" \
    >"$OUT/$1.xvfb.log" 2>&1 &
  xvfb_pids+=($!)
  for _ in $(seq 100); do
    grep -q . "$number_file" && break
    sleep 0.05
  done
  grep -q . "$number_file" || { echo "run.sh: Xvfb did not start (see $OUT/$1.xvfb.log)" >&2; exit 1; }
  display_of[$1]=":$(tr -d '[:space:]' <"$number_file")"
}

# start_run NAME [WxH]: NAME's own home and runtime folders, and an X server for it.
start_run() {
  mkdir -p "$OUT/$1/home" "$OUT/$1/runtime"
  chmod 700 "$OUT/$1/runtime"
  start_xvfb "$@"
}

# probe NAME PROBE-OPTIONS...: fqprobe measure on NAME's X server, home and program.
declare -A command_of=() options_of=()
probe() {
  local name=$1
  shift
  # shellcheck disable=SC2086 # the stored words are the program's arguments
  DISPLAY=${display_of[$name]} HOME=$OUT/$name/home XDG_RUNTIME_DIR=$OUT/$name/runtime \
    "$PROBE" measure --log "$OUT/$name" "$@" ${options_of[$name]} -- ${command_of[$name]}
}

# The typing screen takes the physical keyboard: the preference is seeded, with the
# keyboard map switched off, as the rows have always measured it; the map has rows of its
# own below.
sqlite3 "$OUT/prefs-template.sqlite" \
  "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT NOT NULL);
   INSERT INTO prefs VALUES ('KeyboardSelectOTG', 'OTG');
   INSERT INTO prefs VALUES ('KeyboardMap', '0');"

# Where the practice category's button is, from the scene dump of one run at each
# window size: 1280x720, and the large screens of classrooms, 1920x1080 and 3840x2160.
LARGE_SIZES=(1920x1080 3840x2160)
declare -A click_at=()
for size in 1280x720 "${LARGE_SIZES[@]}"; do
  start_xvfb "locate-$size" "$size"
  cp "$OUT/prefs-template.sqlite" "$OUT/prefs-locate-$size.sqlite"
  click_at[$size]=$(DISPLAY=${display_of[locate-$size]} "$PROBE" locate --dump "$OUT/locate-$size.json" \
    --object TopMenu/MainMenu/alistirma --log "$OUT/locate-$size.log" -- "$BIN/fqtype" \
    --prefs "$OUT/prefs-locate-$size.sqlite" --dev --size "$size" --dump-scene "$OUT/locate-$size.json")
done
click=${click_at[1280x720]}
# The exam screen, opened from the main menu's exam button and the exam menu's start.
start_xvfb locate-exam
cp "$OUT/prefs-template.sqlite" "$OUT/prefs-locate-exam.sqlite"
exam_clicks=$(DISPLAY=${display_of[locate-exam]} "$PROBE" locate --dump "$OUT/locate-exam.json" \
  --object "TopMenu/MainMenu/examButton;TopMenu/ExamMenu/examStartButton" \
  --log "$OUT/locate-exam.log" -- "$BIN/fqtype" --prefs "$OUT/prefs-locate-exam.sqlite" --dev \
  --size 1280x720 --dump-scene "$OUT/locate-exam.json")
stop_xvfbs

programs=()
declare -A size_of=()
for renderer in software opengl; do
  cp "$OUT/prefs-template.sqlite" "$OUT/prefs-$renderer.sqlite"
  programs+=("floor-$renderer" "fqtype-$renderer")
  command_of[floor-$renderer]="$BIN/bench/fqfloor --renderer $renderer"
  options_of[floor-$renderer]="--drive keys"
  command_of[fqtype-$renderer]="$BIN/fqtype --prefs $OUT/prefs-$renderer.sqlite --dev --size 1280x720 --renderer $renderer"
  options_of[fqtype-$renderer]="--drive click --click $click"
  # The same two at the large sizes, each on an X server of that size.
  for size in "${LARGE_SIZES[@]}"; do
    cp "$OUT/prefs-template.sqlite" "$OUT/prefs-$renderer-$size.sqlite"
    programs+=("floor-$renderer-$size" "fqtype-$renderer-$size")
    size_of[floor-$renderer-$size]=$size
    size_of[fqtype-$renderer-$size]=$size
    command_of[floor-$renderer-$size]="$BIN/bench/fqfloor --renderer $renderer --size $size"
    options_of[floor-$renderer-$size]="--drive keys"
    command_of[fqtype-$renderer-$size]="$BIN/fqtype --prefs $OUT/prefs-$renderer-$size.sqlite --dev --size $size --renderer $renderer"
    options_of[fqtype-$renderer-$size]="--drive click --click ${click_at[$size]}"
  done
done
# A key with the keyboard map and the hands drawn, against the floor; and the same with the
# spoken guide on, to set beside it.
cp "$OUT/prefs-template.sqlite" "$OUT/prefs-map.sqlite"
sqlite3 "$OUT/prefs-map.sqlite" "DELETE FROM prefs WHERE key = 'KeyboardMap';"
programs+=(fqtype-map-software)
command_of[fqtype-map-software]="$BIN/fqtype --prefs $OUT/prefs-map.sqlite --dev --size 1280x720 --renderer software"
options_of[fqtype-map-software]="--drive click --click $click"
cp "$OUT/prefs-map.sqlite" "$OUT/prefs-speech.sqlite"
sqlite3 "$OUT/prefs-speech.sqlite" "INSERT INTO prefs VALUES ('Speech', '1');"
programs+=(fqtype-speech-software)
command_of[fqtype-speech-software]="$BIN/fqtype --prefs $OUT/prefs-speech.sqlite --dev --size 1280x720 --renderer software"
options_of[fqtype-speech-software]="--drive click --click $click"
# A key on the exam screen, to set beside the typing screen's.
cp "$OUT/prefs-template.sqlite" "$OUT/prefs-exam.sqlite"
programs+=(fqtype-exam-software)
command_of[fqtype-exam-software]="$BIN/fqtype --prefs $OUT/prefs-exam.sqlite --dev --size 1280x720 --renderer software"
options_of[fqtype-exam-software]="--drive click --click $exam_clicks"
# The same start-up as an ordinary user, for whom libX11 keeps a compose cache: the
# benchmark itself runs as root here, so these two start as nobody, from a home of
# nobody's own (setpriv's exec is in both figures alike).
as_user=""
[ "$(id -u)" -eq 0 ] && as_user="setpriv --reuid=nobody --regid=nogroup --clear-groups"
user_programs=(floor-user fqtype-user)
programs+=("${user_programs[@]}")
mkdir -p "$OUT/fqtype-user"
cp "$OUT/prefs-template.sqlite" "$OUT/fqtype-user/prefs.sqlite"
command_of[floor-user]="$as_user $BIN/bench/fqfloor --renderer software"
command_of[fqtype-user]="$as_user $BIN/fqtype --prefs $OUT/fqtype-user/prefs.sqlite --dev --size 1280x720 --renderer software"
options_of[floor-user]="--drive keys"
options_of[fqtype-user]="--drive click --click $click"
# Start-up over stored histories (fqseed writes them: the catalogue's drills played over
# 300 days), against the same start with none.
history_programs=()
for levels in 0 10000 100000 1000000; do
  name=fqtype-history-$levels
  history_programs+=("$name")
  if [ "$levels" -eq 0 ]; then
    cp "$OUT/prefs-template.sqlite" "$OUT/prefs-history-$levels.sqlite"
  else
    log "fqseed, $levels levels"
    "$BIN/bench/fqseed" --prefs "$OUT/prefs-history-$levels.sqlite" --levels "$levels" --days 300
  fi
  command_of[$name]="$BIN/fqtype --prefs $OUT/prefs-history-$levels.sqlite --dev --size 1280x720 --renderer software"
  options_of[$name]="--drive click --click $click"
done
programs+=("${history_programs[@]}")
# A school's slow computer: the floor and the app each held to a quarter of one core (a
# CPU quota of 2.5 ms every 10 ms), in a cgroup of the benchmark's own where one can be
# made (cgroup v2's cpu.max, or v1's cpu controller).
quarter=""
for parent in /sys/fs/cgroup /sys/fs/cgroup/cpu; do
  [ -e "$parent/cgroup.controllers" ] || [ -e "$parent/cpu.cfs_quota_us" ] || continue
  group=$parent/fqbench-quarter
  mkdir -p "$group" 2>/dev/null || continue
  if [ -e "$group/cpu.max" ] && echo "2500 10000" >"$group/cpu.max" 2>/dev/null; then
    quarter=$group
  elif [ -e "$group/cpu.cfs_quota_us" ] && echo 10000 >"$group/cpu.cfs_period_us" 2>/dev/null &&
    echo 2500 >"$group/cpu.cfs_quota_us" 2>/dev/null; then
    quarter=$group
  fi
  [ -n "$quarter" ] && break
done
if [ -n "$quarter" ]; then
  printf '#!/bin/sh\necho $$ >%s/cgroup.procs || exit 1\nexec "$@"\n' "$quarter" >"$OUT/in-quarter.sh"
  chmod +x "$OUT/in-quarter.sh"
  cp "$OUT/prefs-template.sqlite" "$OUT/prefs-quarter.sqlite"
  programs+=(floor-quarter fqtype-quarter)
  command_of[floor-quarter]="$OUT/in-quarter.sh $BIN/bench/fqfloor --renderer software"
  options_of[floor-quarter]="--drive keys"
  command_of[fqtype-quarter]="$OUT/in-quarter.sh $BIN/fqtype --prefs $OUT/prefs-quarter.sqlite --dev --size 1280x720 --renderer software"
  options_of[fqtype-quarter]="--drive click --click $click"
else
  log "no cgroup with a CPU quota can be made here: the quarter-core start-up is not measured"
fi
if [ "$peers" -eq 1 ]; then
  for peer in klavaro ktouch tipp10; do
    programs+=("$peer")
    command_of[$peer]=$peer
    options_of[$peer]="--drive none"
  done
fi
for name in "${programs[@]}"; do
  start_run "$name" "${size_of[$name]:-1280x720}"
done
for name in "${user_programs[@]}"; do
  [ -n "$as_user" ] && chown -R nobody:nogroup "$OUT/$name"
done

# Start-up: one unmeasured run of each program, then rounds of one start each, in an
# order that turns by one place every round.
log "start-up, ${STARTUP_ROUNDS} rounds of ${#programs[@]} programs"
for name in "${programs[@]}"; do
  probe "$name" --out "$OUT/$name.warm.txt" --runs 0 --sessions 0
  : >"$OUT/$name.startups"
done
count=${#programs[@]}
for round in $(seq 0 $((STARTUP_ROUNDS - 1))); do
  for turn in $(seq 0 $((count - 1))); do
    name=${programs[$(((round + turn) % count))]}
    probe "$name" --out "$OUT/$name.round.txt" --runs 1 --sessions 0 --warm 0
    awk '$1 == "startup_ms" { print $2 }' "$OUT/$name.round.txt" >>"$OUT/$name.startups"
  done
done

# Then each program's sessions: idle CPU, memory and key-to-screen latency.
for name in "${programs[@]}"; do
  : >"$OUT/$name.txt"
  case "$name" in
    *-user | *-history-* | *-quarter) ;;  # start-up only
    *)
      log "$name"
      probe "$name" --out "$OUT/$name.txt" "${SESSIONS[@]}" --runs 0 --warm 0
      ;;
  esac
  sort -g "$OUT/$name.startups" |
    awk '{ v[NR] = $1 } END { if (NR) print "startup_ms", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }' \
      >>"$OUT/$name.txt"
done
stop_xvfbs

# A blink alone with OpenGL at each size (fqblink): what llvmpipe itself costs for the
# typing screen's blinking box, beside that screen's idle.
for size in 1280x720 "${LARGE_SIZES[@]}"; do
  name=blink-opengl
  [ "$size" = 1280x720 ] || name=blink-opengl-$size
  log "$name"
  start_run "$name" "$size"
  command_of[$name]="$BIN/bench/fqblink --size $size"
  options_of[$name]="--drive none"
  probe "$name" --out "$OUT/$name.txt" "${SESSIONS[@]}" --runs 0 --warm 0
done
stop_xvfbs

# The progress screen over an empty history and over 10,000 stored levels (fqseed writes
# them: the catalogue's drills played over 300 days): its idle CPU, and what the long
# history costs in memory.
start_xvfb progress-locate
cp "$OUT/prefs-template.sqlite" "$OUT/prefs-progress-locate.sqlite"
progress_click=$(DISPLAY=${display_of[progress-locate]} "$PROBE" locate --dump "$OUT/progress-locate.json" \
  --object TopMenu/MainMenu/progressButton --log "$OUT/progress-locate.log" -- "$BIN/fqtype" \
  --prefs "$OUT/prefs-progress-locate.sqlite" --dev --size 1280x720 --dump-scene "$OUT/progress-locate.json")
"$BIN/bench/fqseed" --prefs "$OUT/prefs-progress-10000.sqlite" --levels 10000 --days 300
cp "$OUT/prefs-template.sqlite" "$OUT/prefs-progress-empty.sqlite"
for name in progress-empty progress-10000; do
  log "fqtype, $name"
  start_run "$name"
  command_of[$name]="$BIN/fqtype --prefs $OUT/prefs-$name.sqlite --dev --size 1280x720"
  options_of[$name]="--drive open --click $progress_click"
  probe "$name" --out "$OUT/$name.txt" "${SESSIONS[@]}" --runs 0
done
stop_xvfbs

# The browser build against the floor page, where emscripten can be had.
if command -v emcc >/dev/null || apt-cache show emscripten >/dev/null 2>&1; then
  page=()
  [ "$quick" -eq 1 ] && page+=(--quick)
  bash tools/bench/page.sh "$OUT" "${page[@]}"
else
  log "emscripten cannot be installed here: the page is not measured"
fi

# The class service under load, where it was built.
if [ -x "$BIN/server/fqtype-server" ]; then
  log "the class service"
  FQ_SERVER="$BIN/server/fqtype-server" python3 tools/server/bench.py | tee "$OUT/server.txt"
fi

log "done in $(($(date +%s) - started)) s; figures and logs in ${OUT#"$ROOT"/}"
table=()
[ "$peers" -eq 1 ] && table+=(--peers)
"$PROBE" table --results "$OUT" --micro "$OUT/micro.json" "${table[@]}" | tee "$OUT/table.md"
