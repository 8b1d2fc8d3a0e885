# Runs the scenarios (all but idle, or the comma-separated names in $1), each in a
# subshell with fresh folders, and prints one result line each, the logs of
# each failure and the total.
. /vantor/scenarios/lib.sh
for f in /vantor/scenarios/scenario_*.sh; do
  . "$f"
done

# idle (the window benchmark's figure, a minute long) runs only when named.
order="frames links layouts access input hotplug idle"
only="$1"
passed=0
failed=0
for s in $order; do
  if [ -n "$only" ] && ! echo ",$only," | grep -q ",$s,"; then
    continue
  fi
  if [ -z "$only" ] && [ "$s" = idle ]; then
    continue
  fi
  rm -rf /tmp/s && mkdir -p /tmp/s && chmod 1777 /tmp/s
  start="$(now_ms)"
  (
    set -eu
    trap 'stop_desktop; stop_mouse; stop_udevd' EXIT
    "scenario_$s"
  ) >"/tmp/$s.out" 2>&1
  rc=$?
  took=$(($(now_ms) - start))
  grep '^figure: ' "/tmp/$s.out" | sed "s/^/vm-lane: $s /"
  if [ "$rc" -eq 0 ]; then
    passed=$((passed + 1))
    echo "vm-lane: PASS $s (${took} ms)"
  else
    failed=$((failed + 1))
    echo "vm-lane: FAIL $s (${took} ms)"
    echo "----- $s: scenario output"
    cat "/tmp/$s.out"
    for log in "$MLOG" /tmp/desktop.out /tmp/udevd.log; do
      [ -s "$log" ] || continue
      echo "----- $s: $log (last 150 lines)"
      tail -n 150 "$log"
    done
    echo "----- $s: dmesg (last 20 lines)"
    dmesg | tail -n 20
    echo "-----"
  fi
  rm -f "$MLOG" /tmp/desktop.out /tmp/udevd.log
done
echo "vm-lane: $passed passed, $failed failed"
