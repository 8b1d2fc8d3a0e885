# Per-thread wake-ups and processor time of a running process, from /proc.
# Sourced by scripts/bench-window.sh and by the kernel lane's idle scenario
# (tests/vm/guest, busybox sh), so both count the same way.

# thread_switches PID: "TID SWITCHES NAME" for each thread (a name may hold
# spaces); switches are the voluntary and nonvoluntary context switches.
thread_switches() {
    local t
    for t in "/proc/$1"/task/*; do
        awk -v tid="${t##*/}" -v name="$(cat "$t/comm" 2>/dev/null)" \
            '/^(non)?voluntary_ctxt_switches:/ {s += $2} END {if (NR) print tid, s, name}' \
            "$t/status" 2>/dev/null || true
    done
}

# wakeup_table BEFORE AFTER SECONDS: "RATE NAME" per thread alive at both ends,
# highest first, then "TOTAL" without the virtual mouse's sim-* threads.
wakeup_table() {
    awk -v s="$3" 'NR == FNR {n0[$1] = $2; next}
        ($1 in n0) {name = $0; sub(/^[^ ]+ [^ ]+ /, "", name); r = ($2 - n0[$1]) / s
            printf "%.2f %s\n", r, name; if (name !~ /^sim-/) t += r}
        END {printf "%.2f TOTAL\n", t}' "$1" "$2" | sort -k1,1 -g -r
}

# cpu_ticks PID: utime + stime of the whole process, in clock ticks.
cpu_ticks() { awk '{sub(/^.*\) /, ""); print $12 + $13}' "/proc/$1/stat"; }

# cpu_figure NS SECONDS: "12.3 ms (0.0205 %)", processor time over a period.
cpu_figure() { awk -v ns="$1" -v s="$2" 'BEGIN {printf "%.1f ms (%.4f %%)", ns / 1e6, 100 * ns / 1e9 / s}'; }

# thread_cpu PID: "TID NS" for each thread, its processor time so far (the
# scheduler's own count, finer than the clock ticks of /proc/PID/stat);
# %.0f because busybox awk's %d stops at 2^31 ns.
thread_cpu() {
    local t
    for t in "/proc/$1"/task/*; do
        awk -v tid="${t##*/}" '{printf "%s %.0f\n", tid, $1}' "$t/schedstat" 2>/dev/null || true
    done
}

# cpu_delta_ns BEFORE AFTER: processor time used between two thread_cpu
# snapshots by the threads alive at both. A thread that ends in between (Qt's
# pooled threads end after 30 s without work) takes its time with it, which
# made a plain difference of sums come out below zero.
cpu_delta_ns() {
    awk 'NR == FNR {n0[$1] = $2; next} ($1 in n0) {d += $2 - n0[$1]} END {printf "%.0f\n", d}' "$1" "$2"
}
