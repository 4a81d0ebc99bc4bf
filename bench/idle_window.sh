#!/usr/bin/env bash
# The window measurements, side by side in one run on one X server (Xvfb, with
# Mesa's software GL): what the game costs in a real window against the bare
# SDL2 + SDL_ttf window of bench/window/bare_window.cpp at the same size.
#   - idle CPU and wake-ups a second over IDLE_SECONDS (20) of the start
#     screen, the level select and the board with its clock running, against
#     the bare window redrawing on events and once a second (on the renderer
#     SDL picks and on its software renderer; and, for scale,
#     every frame). Wake-ups are the voluntary context switches of all the
#     process's threads (/proc/PID/task/*/status), CPU their time on a CPU
#     (/proc/PID/task/*/schedstat; /proc/PID/stat for the frame figures);
#   - CPU of a frame that changes (selection moves and pad presses on the
#     board) against one full redraw of the bare window;
#   - resident memory with the board open against the bare window's.
# Prints the figures, the ratios and the limits they are held to; exits 1
# when one is over its limit.
#
#   bench/idle_window.sh [BUILD_DIR]     (default build/release)
#   SHOTS=DIR bench/idle_window.sh ...   also saves screenshots of each phase
#   FIGURES=FILE bench/idle_window.sh ...  also writes the figures to FILE,
#                                        one "name value" a line (bench-report)
#
# Needs Xvfb and xdotool (scripts/setup-deps), and ImageMagick's import for
# SHOTS. A measurement, not a test: CI does not run it.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
app=$build/app/shudu
bare=$build/bench/bare_window
idle=${IDLE_SECONDS:-20}
display=${XVFB_DISPLAY:-:97}
screen=${XVFB_SCREEN:-1080x1920x24}
shots=${SHOTS:-}
tick=$(getconf CLK_TCK)
for f in "$app" "$bare"; do
  [ -x "$f" ] || { echo "idle_window: $f not built (cmake --build $build)" >&2; exit 2; }
done
command -v Xvfb >/dev/null && command -v xdotool >/dev/null ||
  { echo "idle_window: needs Xvfb and xdotool (scripts/setup-deps)" >&2; exit 2; }

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 "$screen" -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_mib() { awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
# Percent of one core that process $1 used over $2 seconds.
cpu_percent() {
  local a b
  a=$(ticks "$1"); sleep "$2"; b=$(ticks "$1")
  awk -v d=$((b - a)) -v s="$2" -v t="$tick" 'BEGIN {printf "%.2f", d * 100 / (s * t)}'
}
# Voluntary context switches of every thread of process $1, and of those
# but the sound device's (SDL's audio thread feeds the device while music
# plays, whatever the game loop does).
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {n += $2} END {print n + 0}'; }
game_switches() {
  local t n=0
  for t in /proc/"$1"/task/*; do
    case $(cat "$t/comm" 2>/dev/null) in SDLAudio*) continue ;; esac
    n=$((n + $(awk '/^voluntary_ctxt_switches/ {print $2}' "$t/status" 2>/dev/null || echo 0)))
  done
  echo "$n"
}
# Nanoseconds on a CPU of every thread of process $1 (finer than the clock
# ticks of /proc/PID/stat, which at 100 a second cannot tell 0.1 % over 20 s).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{n += $1} END {printf "%.0f", n}'; }
# "CPU% wakeups/s game-wakeups/s" of process $1 over $2 seconds; threads
# that end meanwhile are not counted.
idle_figures() {
  local t0 t1 w0 w1 g0 g1
  t0=$(cpu_ns "$1"); w0=$(switches "$1"); g0=$(game_switches "$1")
  sleep "$2"
  t1=$(cpu_ns "$1"); w1=$(switches "$1"); g1=$(game_switches "$1")
  awk -v d=$((t1 - t0)) -v w=$((w1 - w0)) -v g=$((g1 - g0)) -v s="$2" \
    'BEGIN {printf "%.3f %.1f %.1f\n", d / (s * 1e7), w / s, g / s}'
}
shot() { [ -z "$shots" ] || { mkdir -p "$shots"; import -window root "$shots/$1.png"; }; }
window_of() {
  for _ in $(seq 100); do
    xdotool search --pid "$1" 2>/dev/null | head -n 1 && return 0
    sleep 0.1
  done
  echo "idle_window: no window for pid $1" >&2; exit 2
}
# The frame_stats line the game printed for the phase just ended (SIGUSR1).
phase_stats() {
  kill -USR1 "$1"; sleep 0.3
  grep '^frame_stats' "$2" | tail -n 1
}
field() { awk -v k="$2" '{for (i = 1; i < NF; i++) if ($i == k) {print $(i + 1); exit}}' <<<"$1"; }

start_game() {  # scene, log
  local data=$work/data-$1
  mkdir -p "$data"
  SHUDU_FRAME_STATS=1 "$app" --scene "$1" --data-dir "$data" >"$2" 2>&1 &
  pids+=($!)
  echo $!
}

# --- the board ---------------------------------------------------------------
board_log=$work/board.log
board=$(start_game GameScene "$board_log")
wid=$(window_of "$board")
eval "$(xdotool getwindowgeometry --shell "$wid")"
size="$WIDTH x $HEIGHT"
sleep 5  # built behind its mask, the mask gone
phase_stats "$board" "$board_log" >/dev/null
shot board-idle-start
read -r board_cpu board_wake board_gwake < <(idle_figures "$board" "$idle")
board_rss=$(rss_mib "$board")
board_idle=$(phase_stats "$board" "$board_log")
shot board-idle-end

# Frames that change: the selection moved about, two digits entered (each
# right or wrong; a wrong one is deleted again), the pad pressed.
xdotool mousemove --window "$wid" $((WIDTH / 2)) $((HEIGHT / 2))
for key in Right 5 Delete Right Right 3 Delete Down Down Right Left Up Right Down; do
  xdotool key --window "$wid" "$key"
  sleep 0.4
done
shot board-after-entries
board_changed=$(phase_stats "$board" "$board_log")

# --- the level select ----------------------------------------------------------
levels_log=$work/levels.log
levels=$(start_game SelectLevel "$levels_log")
window_of "$levels" >/dev/null
sleep 6  # the level grid is built a few items a frame
shot select-idle
read -r levels_cpu levels_wake levels_gwake < <(idle_figures "$levels" "$idle")
kill "$levels"

# --- the start screen (its consent popup on a first start) ----------------------
start_log=$work/start.log
start=$(start_game StartGame "$start_log")
window_of "$start" >/dev/null
sleep 5
shot start-idle
read -r start_cpu start_wake start_gwake < <(idle_figures "$start" "$idle")
kill "$start"

# --- the bare window, at the game's size -----------------------------------------
font=$(fc-match -f '%{file}\n%{index}' 'sans-serif:lang=zh-cn')
font_file=$(sed -n 1p <<<"$font")
font_index=$(sed -n 2p <<<"$font")
"$bare" on-change "$WIDTH" "$HEIGHT" "$font_file" "$font_index" $((idle + 6)) &
quiet=$!; pids+=($quiet)
sleep 3
read -r bare_quiet_cpu bare_quiet_wake bare_quiet_gwake < <(idle_figures "$quiet" "$idle")
bare_rss=$(rss_mib "$quiet")
kill "$quiet"
# The same on SDL's software renderer, as the game draws where GL renders in software.
SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 \
  "$bare" on-change "$WIDTH" "$HEIGHT" "$font_file" "$font_index" $((idle + 6)) &
quiet=$!; pids+=($quiet)
sleep 3
read -r bare_soft_cpu bare_soft_wake bare_soft_gwake < <(idle_figures "$quiet" "$idle")
kill "$quiet"
"$bare" every-frame "$WIDTH" "$HEIGHT" "$font_file" "$font_index" 8 &
busy=$!; pids+=($busy)
sleep 3
bare_busy_cpu=$(cpu_percent "$busy" 4)
kill "$busy"
bare_redraw=$("$bare" redraws "$WIDTH" "$HEIGHT" "$font_file" "$font_index" 300 |
  awk '$1 == "redraw_cpu_ms" {print $2}')
kill "$board"

# --- report -----------------------------------------------------------------------
status=0
within() { awk -v v="$1" -v l="$2" 'BEGIN {exit !(v <= l)}'; }
verdict() { if within "$1" "$2"; then echo ok; else echo OVER; fi; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}'; }

changed_ms=$(field "$board_changed" cpu_ms_mean)
changed_max=$(field "$board_changed" cpu_ms_max)
changed_frames=$(field "$board_changed" drawn)
changed_px=$(field "$board_changed" pixels_mean)
idle_drawn=$(field "$board_idle" drawn)
idle_unchanged=$(awk -F'unchanged ' '{split($2, a, " "); print a[1]}' <<<"$board_idle")
frame_ratio=$(ratio "$changed_ms" "$bare_redraw")
rss_ratio=$(ratio "$board_rss" "$bare_rss")

printf 'window %s pixels on Xvfb %s %s\n' "$size" "$display" "$screen"
printf '\nidle over %s s: CPU %% of one core; wake-ups a second of all threads, and of all\n' "$idle"
printf 'but the sound device thread (it feeds the device while music plays)\n'
printf '  %-34s %7s %7s %7s   limits 0.10, 5  %s\n' "start screen (its music playing)" \
  "$start_cpu" "$start_wake" "$start_gwake" "$(verdict "$start_cpu" 0.1)/$(verdict "$start_gwake" 5)"
printf '  %-34s %7s %7s %7s   limits 0.10, 5  %s\n' "level select" "$levels_cpu" "$levels_wake" \
  "$levels_gwake" "$(verdict "$levels_cpu" 0.1)/$(verdict "$levels_gwake" 5)"
printf '  %-34s %7s %7s %7s   limits 0.10, 5  %s\n' "board, clock running (due 1/s)" "$board_cpu" \
  "$board_wake" "$board_gwake" "$(verdict "$board_cpu" 0.1)/$(verdict "$board_gwake" 5)"
printf '  %-34s %7s %7s %7s\n' "bare window, on events + 1/s" "$bare_quiet_cpu" "$bare_quiet_wake" \
  "$bare_quiet_gwake"
printf '  %-34s %7s %7s %7s\n' "  the same, software renderer" "$bare_soft_cpu" "$bare_soft_wake" \
  "$bare_soft_gwake"
printf '  %-34s %7s\n' "bare window, every frame" "$bare_busy_cpu"
printf '  board frames: %s drawn, %s unchanged (neither drawn nor presented)\n' \
  "$idle_drawn" "$idle_unchanged"
printf '\nCPU of a frame that changes, ms\n'
printf '  %-34s %7s   (max %s over %s frames, %s pixels drawn each)\n' \
  "board, selection and pad presses" "$changed_ms" "$changed_max" "$changed_frames" "$changed_px"
printf '  %-34s %7s\n' "bare window, one full redraw" "$bare_redraw"
printf '  %-34s %7s   limit 2.00  %s\n' "ratio" "$frame_ratio" "$(verdict "$frame_ratio" 2)"
printf '\nresident memory, MiB\n'
printf '  %-34s %7s\n' "board open" "$board_rss"
printf '  %-34s %7s\n' "bare window" "$bare_rss"
printf '  %-34s %7s   limit 1.25  %s\n' "ratio" "$rss_ratio" "$(verdict "$rss_ratio" 1.25)"
if [ -n "${FIGURES:-}" ]; then
  for name in idle start_cpu start_wake start_gwake levels_cpu levels_wake levels_gwake \
    board_cpu board_wake board_gwake bare_quiet_cpu bare_quiet_wake bare_quiet_gwake \
    bare_soft_cpu bare_soft_wake bare_busy_cpu idle_drawn idle_unchanged changed_ms bare_redraw board_rss bare_rss; do
    printf '%s %s\n' "$name" "${!name}"
  done >"$FIGURES"
fi
for check in "$start_cpu 0.1" "$levels_cpu 0.1" "$board_cpu 0.1" "$start_gwake 5" \
  "$levels_gwake 5" "$board_gwake 5" "$frame_ratio 2" "$rss_ratio 1.25"; do
  within $check || status=1
done
exit $status
