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
row "click to first frame on the wire" "<= 25 ms" "-" "$(pending)"
row "CPU, window hidden, mouse attached" "<= 0.1 %" "${RESULT[floor.idle_pct]}" "$(cell idle_pct)"
echo
[ "$have_vantor" = 1 ] || echo "vantor: $E2E_BIN/vantor is not built yet; only the floor was measured."
cat <<'EOF'
Still to measure once the program has the hooks (platform/bench_report.h):
  click to frame: xdotool clicks a polling button; the program prints "input-press NS"
    when the press reaches it (ReportInputPresses) and "frame-sent NS" as the first frame
    leaves the writer (ReportBenchEvent in the desktop's trace transport); the figure is
    frame-sent minus input-press; vantor-clock stamps around the click bound it.
  stall: started with VANTOR_BENCH_STALL_MS=2 (ReportUiStalls), the program prints
    "ui-stall START LENGTH" for every gap in its event loop; the profile switch (all
    groups and seven macros) is started through the demo control channel and the figure
    is the longest gap between the switch and its last frame.
EOF
