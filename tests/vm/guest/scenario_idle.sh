# The idle figure on the real reader path (run only when named: the window
# benchmark asks for it). Both links of the uhid mouse attached, udevd
# running, the desktop program on the offscreen platform closed with its own
# close button once it has painted; then over vantor.idle=SECONDS (60) the
# wake-ups of each thread and the processor time of the whole process.

# The seconds to measure, from the kernel's command line.
idle_seconds() {
  local word
  for word in $(cat /proc/cmdline); do
    case "$word" in vantor.idle=*) echo "${word#vantor.idle=}" && return ;; esac
  done
  echo 60
}

desktop_says() { grep -q "^$1 [0-9]*\$" /tmp/desktop.out; }

scenario_idle() {
  . /vantor/scenarios/bench-threads.sh
  local seconds pid t0 t1 c0 c1
  seconds="$(idle_seconds)"
  start_udevd
  start_mouse --links both
  VANTOR_BENCH_REPORT=1 VANTOR_BENCH_CLOSE=1 QT_QPA_PLATFORM=offscreen \
    vantor --config-dir /tmp/s/desk >/tmp/desktop.out 2>&1 &
  DESKTOP_PID=$!
  pid="$DESKTOP_PID"
  wait_for 30 "the desktop program's first frame" desktop_says first-paint
  wait_for 5 "the desktop program to close its window" desktop_says closed
  # Both readers run: the start-up scan found both products.
  wait_for 10 "both readers" sh -c "grep -l '^reader-' /proc/$pid/task/*/comm | wc -l | grep -qx 2"
  sleep 2
  t0="$(now_ms)"
  thread_cpu "$pid" >/tmp/s/cpu0
  c0="$(cpu_ticks "$pid")"
  thread_switches "$pid" >/tmp/s/switches0
  sleep "$seconds"
  thread_switches "$pid" >/tmp/s/switches1
  thread_cpu "$pid" >/tmp/s/cpu1
  c1="$(cpu_ticks "$pid")"
  t1="$(now_ms)"
  kill -0 "$pid" 2>/dev/null || fail "the desktop program ended while idle"
  # The period as the guest's clock saw it (an emulated machine may be late).
  seconds="$(awk -v ms=$((t1 - t0)) 'BEGIN {printf "%.2f", ms / 1000}')"
  wakeup_table /tmp/s/switches0 /tmp/s/switches1 "$seconds" >/tmp/s/wakeups
  figure "seconds $seconds"
  figure "wakeups $(awk '$2 == "TOTAL" {printf "%.2f /s", $1}' /tmp/s/wakeups)"
  # Over the threads alive at both ends: a thread that ended between took its
  # time with it, and a difference of sums could come out below zero.
  figure "cpu $(cpu_figure "$(cpu_delta_ns /tmp/s/cpu0 /tmp/s/cpu1)" "$seconds")"
  # Clock ticks are hundredths of a second on Linux (USER_HZ).
  figure "cpu_ticks $(awk -v t=$((c1 - c0)) -v s="$seconds" 'BEGIN {printf "%.3f %%", t / s}')"
  grep -v ' TOTAL$' /tmp/s/wakeups | while read -r rate name; do
    figure "thread $rate $name"
  done
}
