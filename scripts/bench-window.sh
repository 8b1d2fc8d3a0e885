#!/usr/bin/env bash
# The window benchmark: the desktop program and the floor (a bare Qt window of
# the same size with a tray icon, `vantor-bench-floor --tray`) started the
# same way on one Xvfb with a real tray, measured side by side:
#   - start to first paint: `vantor-clock` stamps CLOCK_MONOTONIC and becomes
#     the program; the program prints "first-paint NS" on standard error when
#     VANTOR_BENCH_REPORT is set (platform/bench_report.h). Median of --runs,
#     the floor's and the program's starts taken in turns, so that a machine
#     whose speed drifts during the run weighs on both alike.
#     Beside it the main thread's processor time until then
#     ("first-paint-cpu"): its own work, which a busy machine does not stretch.
#   - resident memory with the window shown and the tray icon embedded
#     (VmRSS of /proc/PID/status), median of the same runs, and the anonymous
#     part of it (/proc/PID/smaps_rollup: heap, decoded pictures); and, in one
#     more start of each, at the end of the idle period with the window hidden.
#   - the program's start-up phases ("start-* NS" lines, desktop/main.cpp and
#     desktop/vantor_app.cpp, and "status-answer NS", the mouse's status answer
#     read, on which the window shows), median milliseconds from the start,
#     beside the floor's (start-main: libraries loaded; start-qt: the
#     settings and the device begun on their thread; start-run: Qt's
#     application object made; start-language, -settings and -session come
#     from that thread, start-loaded when the window's thread has them).
#   - CPU with the window hidden (closed to the tray) over --idle seconds, from
#     utime + stime of /proc/PID/stat, after a two-second settle; over the same
#     time the wake-ups per second of each thread (voluntary + nonvoluntary
#     context switches of /proc/PID/task/*/status), by thread name, and their
#     sum without the virtual mouse's own threads (named sim-*).
#   - the same idle figures on the real reader path: the kernel lane
#     (tests/vm/run-vm-lane.sh, scenario idle) boots a guest where the uhid
#     mouse stands behind the kernel's hidraw nodes and the program, on the
#     offscreen platform with udevd, closes its window itself once painted
#     (VANTOR_BENCH_CLOSE); skipped where QEMU or the kernel cannot be had.
#   - the longest user-interface stall while a profile switch is written (all
#     groups and six macros, the most a profile may hold since one button keeps
#     the left click; chosen with clicks in the profile list) and while
#     settings change (polling-rate clicks), beside the floor's longest stall
#     while it is clicked: what the machine alone adds.
# Usage: scripts/bench-window.sh [BUILD_DIR] [--runs N] [--idle SECONDS] [--no-clicks] [--no-vm]
#   --no-clicks: start, memory and idle figures only (no click or switch runs).
#   --no-vm: without the kernel lane's idle figures.
set -euo pipefail

build="build"
runs=5
idle=60
clicks=1
vm=1
while [ $# -gt 0 ]; do
    case "$1" in
        --runs) runs="$2"; shift 2 ;;
        --idle) idle="$2"; shift 2 ;;
        --no-clicks) clicks=0; shift ;;
        --no-vm) vm=0; shift ;;
        -h | --help) sed -n '2,31p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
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

median() { sort -n | awk '{v[NR] = $1} END {if (NR) print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
anon_kb() { awk '/^Anonymous:/ {print $2}' "/proc/$1/smaps_rollup"; }
rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }
# shellcheck source=bench-threads.sh
source "$(dirname "$0")/bench-threads.sh"

declare -A RESULT=()

# start_once KEY NAME PROGRAM ARGS...: starts the program as NAME and waits
# for its first paint, its window and its tray icon; appends the start's
# figures to $E2E_DIR/KEY.{paints,cpus,rss,anon,phases}. Sets START_WIN.
start_once() {
    local key="$1" name="$2" t0 t1 pid
    shift 2
    e2e_start "$name" env VANTOR_BENCH_REPORT=1 "$E2E_BIN/vantor-clock" "$@"
    t1="$(e2e_wait_log "$name" '^first-paint [0-9]+$' | awk '{print $2}')"
    t0="$(head -n1 "${E2E_LOG[$name]}")"
    echo "$(((t1 - t0) / 1000))" >>"$E2E_DIR/$key.paints"
    awk '$1 == "first-paint-cpu" {print int($2 / 1000); exit}' "${E2E_LOG[$name]}" >>"$E2E_DIR/$key.cpus"
    # The program's start-up phases, milliseconds from the start.
    awk -v t0="$t0" '/^(start-[a-z]+|status-answer|first-paint) [0-9]+$/ {printf "%s %.1f\n", $1, ($2 - t0) / 1e6}' \
        "${E2E_LOG[$name]}" >>"$E2E_DIR/$key.phases"
    pid="${E2E_PID[$name]}"
    START_WIN="$(e2e_wait_window "$name")"
    e2e_wait_tray_icon "$name" >/dev/null
    rss_kb "$pid" >>"$E2E_DIR/$key.rss"
    anon_kb "$pid" >>"$E2E_DIR/$key.anon"
}

# measure_starts KEY...: --runs starts of each program, taken in turns (floor,
# program, floor, ...), so that a machine whose speed drifts during the run
# (other work, a virtual machine's neighbours) weighs on both alike; sets
# RESULT[KEY.paint_ms|paint_cpu|rss_mb|anon_mb] from the medians.
measure_starts() {
    local i key
    for ((i = 1; i <= runs; i++)); do
        for key in "$@"; do
            local -n command="CMD_$key"
            start_once "$key" "$key-$i" "${command[@]}"
            unset -n command
            e2e_stop "$key-$i"
        done
    done
    for key in "$@"; do
        RESULT[$key.paint_ms]="$(median <"$E2E_DIR/$key.paints" | awk '{printf "%.3f s", $1 / 1e6}')"
        RESULT[$key.paint_cpu]="$(grep . "$E2E_DIR/$key.cpus" | median | awk '{printf "%.1f ms", $1 / 1e3}')"
        RESULT[$key.anon_mb]="$(median <"$E2E_DIR/$key.anon" | awk '{printf "%.1f MB", $1 * 1024 / 1e6}')"
        RESULT[$key.rss_mb]="$(median <"$E2E_DIR/$key.rss" | awk '{printf "%.1f MB", $1 * 1024 / 1e6}')"
    done
}

# measure_idle KEY: one more start, closed to the tray (the program with its
# own close button: the window manager's close ends it) and left alone for
# --idle seconds; sets RESULT[KEY.rss_hidden|wakeups|idle_cpu|idle_pct].
measure_idle() {
    local key="$1" name="$1-idle" pid win c0 c1
    local -n command="CMD_$key"
    start_once "$key-idle" "$name" "${command[@]}"
    pid="${E2E_PID[$name]}"
    win="$START_WIN"
    if [ "$key" = vantor ]; then e2e_click "$win" 1099 19; else e2e_close "$win"; fi
    e2e_wait_unmapped "$name" "$win"
    e2e_running "$name" || e2e_fail "$key ended when its window was closed"
    sleep 2
    c0="$(cpu_ticks "$pid")"
    thread_cpu "$pid" >"$E2E_DIR/$key.cpu0"
    thread_switches "$pid" >"$E2E_DIR/$key.switches0"
    sleep "$idle"
    thread_switches "$pid" >"$E2E_DIR/$key.switches1"
    c1="$(cpu_ticks "$pid")"
    thread_cpu "$pid" >"$E2E_DIR/$key.cpu1"
    e2e_running "$name" || e2e_fail "$key ended while idle"
    RESULT[$key.rss_hidden]="$(rss_kb "$pid" | awk '{printf "%.1f MB", $1 * 1024 / 1e6}') (anonymous $(anon_kb "$pid" | awk '{printf "%.1f", $1 * 1024 / 1e6}'))"
    wakeup_table "$E2E_DIR/$key.switches0" "$E2E_DIR/$key.switches1" "$idle" >"$E2E_DIR/$key.wakeups"
    RESULT[$key.wakeups]="$(awk '$2 == "TOTAL" {printf "%.2f /s", $1}' "$E2E_DIR/$key.wakeups")"
    RESULT[$key.idle_cpu]="$(cpu_figure "$(cpu_delta_ns "$E2E_DIR/$key.cpu0" "$E2E_DIR/$key.cpu1")" "$idle")"
    RESULT[$key.idle_pct]="$(awk -v t="$((c1 - c0))" -v hz="$(getconf CLK_TCK)" -v s="$idle" \
        'BEGIN {printf "%.3f %%", 100 * t / hz / s}')"
    e2e_stop "$name"
}

# Longer than the double-click time of Qt on a bare X server (400 ms).
DOUBLE_CLICK_GAP=0.5

# measure_clicks KEY CLICKS: vantor --demo with its timestamps; the polling
# panel opened, then CLICKS clicks alternating 125 Hz and 250 Hz, each waited
# for until its frame is on the wire and its progress bar has closed, and
# spaced beyond the double-click time. Sets RESULT[KEY.click_ms] (median and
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
        # The write shows a window-modal progress bar, which swallows a click
        # that comes while it is up; and a second press within the
        # double-click time is a double click, which a rate button ignores.
        # So the next click waits for the bar to close and for that time.
        e2e_wait_for "the progress bar of click $i to close" e2e__only_window "$name" "$win"
        sleep "$DOUBLE_CLICK_GAP"
    done
    RESULT[$key.click_ms]="$(printf '%s\n' "${delays[@]}" | median | awk '{printf "%.1f ms", $1 / 1e3}') (worst $(printf '%s\n' "${delays[@]}" | sort -n | tail -n1 | awk '{printf "%.1f", $1 / 1e3}'))"
    RESULT[$key.stall_ms]="$(longest_stall "$log" "$first_press" 9e18 |
        awk '{printf "%.1f ms, cpu %.1f", $1 / 1e6, $2 / 1e6}')"
    e2e_stop "$name"
}
e2e__frames_after() { [ "$(grep -c '^frame-sent ' "$1")" -gt "$2" ]; }

# longest_stall LOG FROM_NS TO_NS: "LENGTH CPU" (ns) of the longest gap of
# the user-interface thread that ends after FROM and starts before TO (the gap
# that handles a click starts before the press is stamped), and the most
# processor time the thread itself used in any of those gaps.
longest_stall() {
    awk -v t0="$2" -v t1="$3" '$1 == "ui-stall" && $2 + $3 >= t0 && $2 <= t1 {
        if ($3 > m) m = $3; if ($4 > c) c = $4 } END {print m + 0, c + 0}' "$1"
}
# prepare_switch_folder DIR: a settings folder whose second profile has a
# macro on each of buttons 2-7 (made with vantorctl on its own virtual mouse),
# the first profile current. Button 1 keeps the left click: a profile without
# one is repaired when it is loaded, so six macros is the most it can send.
prepare_switch_folder() {
    local dir="$1" actions="" chain=() i k file="$1/default1.psf"
    mkdir -p "$dir"
    for k in A B C D E F G H I J K L M N O P; do actions="$actions +$k t20 -$k t20"; done
    for i in 2 3 4 5 6 7; do
        # shellcheck disable=SC2206
        chain+=(macro create "Bench/M$i" $actions x+10 y-10 wheel+1 ";")
    done
    chain+=(profile switch 2)
    for i in 2 3 4 5 6 7; do chain+=(";" button "$i" "macro:Bench/M$i"); done
    chain+=(";" profile switch 1)
    "$E2E_BIN/vantorctl" --config-dir "$dir" --device sim:both "${chain[@]}" >/dev/null ||
        e2e_fail "vantorctl could not prepare $dir"
    [ "$(e2e_text "$file" | grep -c '^Key[0-6]Name=Macro: ')" = 6 ] ||
        e2e_fail "the switch profile does not hold six macros"
}

e2e__frames_quiet() {
    local now
    now="$(grep -c '^frame-sent ' "$1")"
    if [ "$now" = "$E2E_FRAMES" ]; then
        E2E_QUIET_FOR=$((E2E_QUIET_FOR + 1))
    else
        E2E_FRAMES="$now" E2E_QUIET_FOR=0
    fi
    # Ten polls (half a second) without a new frame.
    [ "$E2E_QUIET_FOR" -ge 10 ]
}
wait_frames_quiet() { E2E_FRAMES=-1 E2E_QUIET_FOR=0; e2e_wait_for "$2" e2e__frames_quiet "$1"; }

# measure_switch KEY SWITCHES: vantor --demo on a folder from
# prepare_switch_folder; SWITCHES times the profile list (button 3502) is
# opened and the second profile chosen with a click, then the first again.
# Sets RESULT[KEY.switch_stall_ms]: the longest gap of the user-interface
# thread from a click on the macro profile to its last frame on the wire.
measure_switch() {
    local key="$1" switches="$2" name="$1-switch" dir="$E2E_DIR/switch-config" win log i
    local entry press last stall stalls=() frames=()
    prepare_switch_folder "$dir"
    e2e_start "$name" env VANTOR_BENCH_REPORT=1 VANTOR_BENCH_STALL_MS=2 \
        "$E2E_BIN/vantor" --demo --config-dir "$dir"
    win="$(e2e_wait_window "$name" 'Gaming Mouse')"
    log="${E2E_LOG[$name]}"
    e2e_wait_log "$name" '^frame-sent [0-9]+$' >/dev/null
    wait_frames_quiet "$log" "the start-up frames"
    for ((i = 0; i < 2 * switches; i++)); do
        # The list opens 201 units above the button's bottom (y 720), 25-unit
        # rows from y 520: entry 2 is the first shown profile, entry 3 the second.
        e2e_click "$win" 1074 710
        e2e_wait_new_window "$name" "$win" >/dev/null
        local before
        before="$(grep -c '^frame-sent ' "$log")"
        entry=$((i % 2 ? 557 : 582))
        e2e_click "$win" 1155 "$entry"
        e2e_wait_for "frames of switch $i" e2e__frames_after "$log" "$before"
        wait_frames_quiet "$log" "the end of switch $i"
        frames+=("$(($(grep -c '^frame-sent ' "$log") - before))")
        # Wait for the progress notice to go before the next click.
        e2e_wait_for "the windows of switch $i to close" e2e__only_window "$name" "$win"
        [ $((i % 2)) = 0 ] || continue
        press="$(grep '^input-press ' "$log" | tail -n1 | awk '{print $2}')"
        last="$(grep '^frame-sent ' "$log" | tail -n1 | awk '{print $2}')"
        # A gap that ends after the press: the one handling the click counts.
        stalls+=("$(longest_stall "$log" "$press" "$last")")
    done
    RESULT[$key.switch_stall_ms]="$(printf '%s\n' "${stalls[@]}" | sort -n | tail -n1 |
        awk '{printf "%.1f ms, cpu %.1f", $1 / 1e6, $2 / 1e6}') (${frames[0]} frames)"
    e2e_stop "$name"
}
e2e__only_window() { [ "$(xdotool search --maxdepth 1 --onlyvisible --pid "${E2E_PID[$1]}" 2>/dev/null | wc -l)" -le 1 ]; }

# measure_floor_stalls KEY CLICKS: the floor with the same heartbeat, clicked
# CLICKS times: the longest gap of a program that does nothing with a click,
# the noise the machine itself adds to the stall rows.
measure_floor_stalls() {
    local key="$1" clicks="$2" name="$1-stalls" win log i t0 t1
    e2e_start "$name" env VANTOR_BENCH_REPORT=1 VANTOR_BENCH_STALL_MS=2 \
        "$E2E_BIN/vantor-bench-floor" --tray
    win="$(e2e_wait_window "$name")"
    log="${E2E_LOG[$name]}"
    e2e_wait_log "$name" '^first-paint [0-9]+$' >/dev/null
    sleep 1
    for ((i = 0; i < clicks; i++)); do
        e2e_click "$win" 500 300
        e2e_wait_for "click $i to reach $name" e2e__presses_at_least "$log" "$((i + 1))"
        sleep 0.3
    done
    t0="$(grep -m1 '^input-press ' "$log" | awk '{print $2}')"
    RESULT[$key.stall_ms]="$(longest_stall "$log" "$t0" 9e18 |
        awk '{printf "%.1f ms, cpu %.1f", $1 / 1e6, $2 / 1e6}')"
    e2e_stop "$name"
}
e2e__presses_at_least() { [ "$(grep -c '^input-press ' "$1")" -ge "$2" ]; }

e2e_begin
e2e_start_tray
mkdir -p "$E2E_DIR/vantor-config"
# The programs measured, by key (measure_starts, measure_idle name them).
# shellcheck disable=SC2034
CMD_floor=("$E2E_BIN/vantor-bench-floor" --tray)
CMD_vantor=("$E2E_BIN/vantor" --demo --config-dir "$E2E_DIR/vantor-config")
have_vantor=0
[ -x "$E2E_BIN/vantor" ] && have_vantor=1

if [ "$have_vantor" = 1 ]; then
    echo "bench-window: floor and vantor --demo, $runs starts each, in turns (Xvfb $DISPLAY with trayer)" >&2
    measure_starts floor vantor
else
    echo "bench-window: floor, $runs starts (Xvfb $DISPLAY with trayer)" >&2
    measure_starts floor
fi
echo "bench-window: floor, $idle s idle" >&2
measure_idle floor
if [ "$clicks" = 1 ]; then
    echo "bench-window: floor, 10 clicks" >&2
    measure_floor_stalls floor 10
fi
if [ "$have_vantor" = 1 ]; then
    echo "bench-window: vantor --demo, $idle s idle" >&2
    measure_idle vantor
    if [ "$clicks" = 1 ]; then
        echo "bench-window: vantor --demo, 20 polling-rate clicks" >&2
        measure_clicks vantor 20
        if [ -x "$E2E_BIN/vantorctl" ]; then
            echo "bench-window: vantor --demo, 5 switches to a profile with six macros" >&2
            measure_switch vantor 5
        else
            RESULT[vantor.switch_stall_ms]="vantorctl not built"
        fi
    fi
fi

# measure_vm: the idle scenario of the kernel lane over the same --idle
# seconds; sets RESULT[vm.*] and writes the guest's table to $E2E_DIR/vm.wakeups.
measure_vm() {
    local out="$E2E_DIR/vm-lane.txt" status=0
    VANTOR_VM_IDLE="$idle" VANTOR_VM_TIMEOUT="$((idle + 300))" \
        "$(dirname "$0")/../tests/vm/run-vm-lane.sh" "$build" idle >"$out" 2>&1 || status=$?
    if [ "$status" = 77 ]; then
        RESULT[vm.note]="$(grep -m1 'SKIPPED' "$out" || echo skipped)"
        return
    fi
    if [ "$status" != 0 ]; then
        cp "$out" "$build/bench-vm-lane.txt"
        RESULT[vm.note]="the kernel lane failed (exit $status), its log: $build/bench-vm-lane.txt"
        return
    fi
    vm_figure() { sed -n "s/^vm-lane: idle figure: $1 //p" "$out" | head -n1; }
    RESULT[vm.wakeups]="$(vm_figure wakeups)"
    RESULT[vm.idle_cpu]="$(vm_figure cpu)"
    RESULT[vm.idle_pct]="$(vm_figure cpu_ticks)"
    sed -n 's/^vm-lane: idle figure: thread //p' "$out" >"$E2E_DIR/vm.wakeups"
    RESULT[vm.note]="accelerator $(sed -n 's/^vm-lane: figure accelerator //p' "$out" | head -n1), over $(vm_figure seconds) s of the guest's clock"
}
if [ "$vm" = 1 ] && [ "$have_vantor" = 1 ]; then
    echo "bench-window: the kernel lane's guest, $idle s idle" >&2
    measure_vm
fi

cell() { if [ "$have_vantor" = 1 ]; then printf '%s' "${RESULT[vantor.$1]:-?}"; else printf 'not built'; fi; }
row() { printf '%-38s %-16s %-18s %-26s %s\n' "$@"; }
vmcell() { printf '%s' "${RESULT[vm.$1]:--}"; }
echo
echo "Window benchmark: Xvfb 1920x1080 with trayer; medians of $runs starts; idle over $idle s"
row "figure" "target" "floor" "vantor --demo" "vantor, kernel lane"
row "start to first paint" "<= 1.3 x floor" "${RESULT[floor.paint_ms]:-skipped}" "$(cell paint_ms)"
row "  main thread's CPU time until then" "-" "${RESULT[floor.paint_cpu]:-skipped}" "$(cell paint_cpu)"
row "resident memory, window shown" "<= floor + 6 MB" "${RESULT[floor.rss_mb]:-skipped}" "$(cell rss_mb)"
row "  of it anonymous (heap, pictures)" "-" "${RESULT[floor.anon_mb]:-skipped}" "$(cell anon_mb)"
row "resident memory, window hidden" "-" "${RESULT[floor.rss_hidden]:-skipped}" "$(cell rss_hidden)"
row "longest UI stall, profile switch" "<= 16 ms" "${RESULT[floor.stall_ms]:-skipped}" "$(cell switch_stall_ms)"
row "longest UI stall, setting changes" "<= 16 ms" "${RESULT[floor.stall_ms]:-skipped}" "$(cell stall_ms)"
row "click to first frame on the wire" "<= 25 ms" "-" "$(cell click_ms)"
row "CPU, window hidden, mouse attached" "<= 0.05 %" "${RESULT[floor.idle_pct]:-skipped}" "$(cell idle_pct)" "$(vmcell idle_pct)"
row "CPU time over the idle period" "<= 0.05 %" "${RESULT[floor.idle_cpu]:-skipped}" "$(cell idle_cpu)" "$(vmcell idle_cpu)"
row "wake-ups, window hidden (no sim-*)" "<= 3 /s" "${RESULT[floor.wakeups]:-skipped}" "$(cell wakeups)" "$(vmcell wakeups)"
[ -z "${RESULT[vm.note]:-}" ] || echo "kernel lane: ${RESULT[vm.note]}"
echo
if [ -f "$E2E_DIR/vantor.phases" ]; then
    echo "Start-up phases, median ms from the start to the end of each (floor beside):"
    for phase in start-main start-qt start-language start-settings start-session start-run \
        start-loaded start-saver start-window start-created status-answer first-paint; do
        ms="$(awk -v p="$phase" '$1 == p {print $2}' "$E2E_DIR/vantor.phases" | median)"
        floor_ms="$(awk -v p="$phase" '$1 == p {print $2}' "$E2E_DIR/floor.phases" 2>/dev/null | median)"
        printf '  %-16s %-8s %s\n' "$phase" "${ms:-?}" "${floor_ms:+floor $floor_ms}"
    done
    echo
fi
for key in floor vantor vm; do
    [ -f "$E2E_DIR/$key.wakeups" ] || continue
    if [ "$key" = vm ]; then
        echo "Wake-ups per second by thread, vantor in the kernel lane's guest, window closed:"
    else
        echo "Wake-ups per second by thread, $key, window hidden:"
    fi
    grep -v ' TOTAL$' "$E2E_DIR/$key.wakeups" | awk '{r = $1; $1 = ""; printf "  %8.2f %s\n", r, substr($0, 2)}'
done
echo
[ "$have_vantor" = 1 ] || echo "vantor: $E2E_BIN/vantor is not built yet; only the floor was measured."
cat <<'EOF'
How the program's figures are taken (platform/bench_report.h):
  click to frame: xdotool clicks a polling-rate button; the program prints "input-press NS"
    when the press reaches it and "frame-sent NS" as each frame leaves the writer thread;
    the figure is the first frame-sent after the press minus the press. The window
    coalesces changes for 20 ms before it writes, so 20 ms of it is by design.
  stall: with VANTOR_BENCH_STALL_MS=2 a program prints "ui-stall START LENGTH CPU" for every
    gap of its event loop over 2 ms; the figure is the longest gap from the first click on
    (for the switch, from each click on the macro profile to its last frame), and "cpu" the
    most processor time the thread itself used in one of those gaps: the rest of a gap is
    time it waited for a core. The floor's figure is taken while it is clicked ten times.
EOF
