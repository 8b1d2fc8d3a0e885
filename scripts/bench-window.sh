#!/usr/bin/env bash
# The window benchmark: the desktop program and the floor (a bare Qt window of
# the same size with a tray icon, `vantor-bench-floor --tray`) started the
# same way on one Xvfb with a real tray, measured side by side:
#   - start to first paint: `vantor-clock` stamps CLOCK_MONOTONIC and becomes
#     the program; the program prints "first-paint NS" on standard error when
#     VANTOR_BENCH_REPORT is set (platform/bench_report.h). Median of --runs.
#   - resident memory with the window shown and the tray icon embedded
#     (VmRSS of /proc/PID/status), median of the same runs.
#   - CPU with the window hidden (closed to the tray) over --idle seconds, from
#     utime + stime of /proc/PID/stat, after a two-second settle.
# Usage: scripts/bench-window.sh [BUILD_DIR] [--runs N] [--idle SECONDS]
set -euo pipefail

build="build"
runs=5
idle=60
while [ $# -gt 0 ]; do
    case "$1" in
        --runs) runs="$2"; shift 2 ;;
        --idle) idle="$2"; shift 2 ;;
        -h | --help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) build="$1"; shift ;;
    esac
done
case "$runs$idle" in *[!0-9]*) echo "bench-window: --runs and --idle take whole numbers" >&2; exit 2 ;; esac
[ "$runs" -ge 1 ] && [ "$idle" -ge 1 ] || { echo "bench-window: --runs and --idle must be at least 1" >&2; exit 2; }

export E2E_BIN
E2E_BIN="$(cd "$build/bin" 2>/dev/null && pwd)" || { echo "bench-window: no $build/bin" >&2; exit 1; }
for tool in vantor-clock vantor-bench-floor vantor-xprobe; do
    [ -x "$E2E_BIN/$tool" ] || { echo "bench-window: $E2E_BIN/$tool is not built" >&2; exit 1; }
done
E2E_QUIET=1
# shellcheck source=../tests/e2e/e2e.sh
source "$(dirname "$0")/../tests/e2e/e2e.sh"

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }
cpu_ticks() { local s; s="$(cat "/proc/$1/stat")"; s="${s##*) }"; set -- $s; echo $((${12} + ${13})); }

# measure KEY PROGRAM ARGS...: sets RESULT[KEY.paint_ms|rss_mb|idle_pct].
declare -A RESULT=()
measure() {
    local key="$1" i name t0 t1 pid win
    shift
    local paints=() rss=()
    for ((i = 1; i <= runs; i++)); do
        name="$key-$i"
        e2e_start "$name" env VANTOR_BENCH_REPORT=1 "$E2E_BIN/vantor-clock" "$@"
        t1="$(e2e_wait_log "$name" '^first-paint [0-9]+$' | awk '{print $2}')"
        t0="$(head -n1 "${E2E_LOG[$name]}")"
        paints+=("$(((t1 - t0) / 1000))")
        pid="${E2E_PID[$name]}"
        win="$(e2e_wait_window "$name")"
        e2e_wait_tray_icon "$name" >/dev/null
        rss+=("$(rss_kb "$pid")")
        if [ "$i" -lt "$runs" ]; then
            e2e_stop "$name"
            continue
        fi
        # The last start stays for the idle figure: closed to the tray.
        e2e_close "$win"
        e2e_wait_unmapped "$name" "$win"
        e2e_running "$name" || e2e_fail "$key ended when its window was closed"
        sleep 2
        local c0 c1
        c0="$(cpu_ticks "$pid")"
        sleep "$idle"
        c1="$(cpu_ticks "$pid")"
        e2e_running "$name" || e2e_fail "$key ended while idle"
        RESULT[$key.idle_pct]="$(awk -v t="$((c1 - c0))" -v hz="$(getconf CLK_TCK)" -v s="$idle" \
            'BEGIN {printf "%.3f %%", 100 * t / hz / s}')"
        e2e_stop "$name"
    done
    RESULT[$key.paint_ms]="$(printf '%s\n' "${paints[@]}" | median | awk '{printf "%.3f s", $1 / 1e6}')"
    RESULT[$key.rss_mb]="$(printf '%s\n' "${rss[@]}" | median | awk '{printf "%.1f MB", $1 * 1024 / 1e6}')"
}

# measure_clicks KEY CLICKS: vantor --demo with its timestamps; the polling
# panel opened, then CLICKS clicks alternating 125 Hz and 250 Hz, each waited
# for until its frame is on the wire. Sets RESULT[KEY.click_ms] (median and
# worst of frame-sent minus input-press) and RESULT[KEY.stall_ms] (the longest
# gap of the user-interface thread from the first click to the last frame).
measure_clicks() {
    local key="$1" clicks="$2" name="$1-clicks" win i x press sent log
    e2e_start "$name" env VANTOR_BENCH_REPORT=1 VANTOR_BENCH_STALL_MS=2 \
        "$E2E_BIN/vantor" --demo --config-dir "$E2E_DIR/vantor-config"
    win="$(e2e_wait_window "$name" 'Gaming Mouse')"
    log="${E2E_LOG[$name]}"
    # Settled: the start-up query answered and its frames sent.
    e2e_wait_log "$name" '^frame-sent [0-9]+$' >/dev/null
    sleep 1
    # The polling header (DPI and lighting open: y 473); the rate buttons then
    # stand at y 376, 125 Hz at x 888 and 250 Hz at x 950.
    e2e_click "$win" 900 485
    sleep 0.5
    local first_press=0 delays=()
    for ((i = 0; i < clicks; i++)); do
        x=$((i % 2 ? 888 : 950))
        local before
        before="$(grep -c '^frame-sent ' "$log")"
        e2e_click "$win" "$x" 376
        e2e_wait_for "frame for click $i" e2e__frames_after "$log" "$before"
        press="$(grep '^input-press ' "$log" | tail -n1 | awk '{print $2}')"
        sent="$(grep '^frame-sent ' "$log" | sed -n "$((before + 1))p" | awk '{print $2}')"
        [ "$first_press" -ne 0 ] || first_press="$press"
        delays+=("$(((sent - press) / 1000))")
        sleep 0.1
    done
    RESULT[$key.click_ms]="$(printf '%s\n' "${delays[@]}" | median | awk '{printf "%.1f ms", $1 / 1e3}') (worst $(printf '%s\n' "${delays[@]}" | sort -n | tail -n1 | awk '{printf "%.1f", $1 / 1e3}'))"
    RESULT[$key.stall_ms]="$(awk -v t0="$first_press" '$1 == "ui-stall" && $2 >= t0 && $3 > m {m = $3}
        END {printf "%.1f ms", m / 1e6}' "$log")"
    e2e_stop "$name"
}
e2e__frames_after() { [ "$(grep -c '^frame-sent ' "$1")" -gt "$2" ]; }

e2e_begin
e2e_start_tray
mkdir -p "$E2E_DIR/vantor-config"

echo "bench-window: floor, $runs starts and $idle s idle (Xvfb $DISPLAY with trayer)" >&2
measure floor "$E2E_BIN/vantor-bench-floor" --tray
have_vantor=0
if [ -x "$E2E_BIN/vantor" ]; then
    have_vantor=1
    echo "bench-window: vantor --demo, $runs starts and $idle s idle" >&2
    measure vantor "$E2E_BIN/vantor" --demo --config-dir "$E2E_DIR/vantor-config"
    echo "bench-window: vantor --demo, 20 polling-rate clicks" >&2
    measure_clicks vantor 20
fi

cell() { if [ "$have_vantor" = 1 ]; then printf '%s' "${RESULT[vantor.$1]:-?}"; else printf 'not built'; fi; }
pending() { if [ "$have_vantor" = 1 ]; then printf 'not measured yet'; else printf 'not built'; fi; }
row() { printf '%-38s %-10s %-12s %s\n' "$@"; }
echo
echo "Window benchmark: Xvfb 1920x1080 with trayer; medians of $runs starts; idle over $idle s"
row "figure" "target" "floor" "vantor --demo"
row "start to first paint" "<= 0.15 s" "${RESULT[floor.paint_ms]}" "$(cell paint_ms)"
row "resident memory, window shown" "<= 45 MB" "${RESULT[floor.rss_mb]}" "$(cell rss_mb)"
row "longest UI stall, profile switch" "<= 16 ms" "-" "$(pending)"
row "longest UI stall, setting changes" "<= 16 ms" "-" "$(cell stall_ms)"
row "click to first frame on the wire" "<= 25 ms" "-" "$(cell click_ms)"
row "CPU, window hidden, mouse attached" "<= 0.1 %" "${RESULT[floor.idle_pct]}" "$(cell idle_pct)"
echo
[ "$have_vantor" = 1 ] || echo "vantor: $E2E_BIN/vantor is not built yet; only the floor was measured."
cat <<'EOF'
How the program's figures are taken (platform/bench_report.h):
  click to frame: xdotool clicks a polling-rate button; the program prints "input-press NS"
    when the press reaches it and "frame-sent NS" as each frame leaves the writer thread;
    the figure is the first frame-sent after the press minus the press. The window
    coalesces changes for 20 ms before it writes, so 20 ms of it is by design.
  stall: with VANTOR_BENCH_STALL_MS=2 the program prints "ui-stall START LENGTH" for every
    gap of its event loop over 2 ms; the figure is the longest from the first click on.
    The profile-switch row waits for the profile list, which is not in the window yet.
EOF
