# Helpers of the guest's scenarios. A scenario runs in a subshell; fail ends
# it with the reason, which run.sh prints with the logs.
SOCK=/run/uhid-mouse.sock
MLOG=/tmp/uhid-mouse.log

fail() {
  echo "FAILED: $*"
  exit 1
}

# figure NAME VALUE: a measured number, printed by run.sh beside the result.
figure() {
  echo "figure: $*"
}

# wait_for SECONDS WHAT COMMAND...: polls COMMAND every 50 ms until it
# succeeds; fails the scenario naming WHAT after SECONDS. (The figures come
# from the uhid mouse's log, not from these polls, which only leave the
# guest's two CPUs to the programs under test.)
wait_for() {
  local seconds="$1" what="$2" tries
  shift 2
  tries=$((seconds * 20))
  while ! "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "waited ${seconds} s for $what"
    usleep 50000
  done
}

# Milliseconds since boot (the kernel's clock; 10 ms steps).
now_ms() {
  local up
  up="$(cut -d' ' -f1 /proc/uptime)"
  echo $((${up%.*} * 1000 + 10#${up#*.} * 10))
}

# The interfaces the uhid mouse has made and not yet destroyed.
present_interfaces() {
  awk '$2 == "create" { n[$3] = 1 } $2 == "destroy" { delete n[$3] }
       END { for (i in n) print i }' "$MLOG" | sort
}

# True when the kernel shows exactly N hidraw nodes, each with its /dev node.
nodes_are() {
  local n=0 node
  for node in /sys/class/hidraw/hidraw*; do
    [ -e "$node" ] || continue
    [ -c "/dev/${node##*/}" ] || return 1
    n=$((n + 1))
  done
  [ "$n" -eq "$1" ]
}

settle_nodes() {
  local want
  want="$(present_interfaces | wc -l)"
  wait_for 5 "$want hidraw nodes" nodes_are "$want"
}

# The /dev node of one interface of the uhid mouse ("cable/feature").
node_of() {
  local node
  for node in /sys/class/hidraw/hidraw*; do
    if grep -q "^HID_NAME=vantor-uhid $1\$" "$node/device/uevent" 2>/dev/null; then
      echo "/dev/${node##*/}"
      return 0
    fi
  done
  return 1
}

# start_mouse ARGS...: the uhid mouse with its log, once its nodes are there.
start_mouse() {
  : >"$MLOG"
  vantor-uhid-mouse --control "$SOCK" --log "$MLOG" "$@" 2>>"$MLOG" &
  MOUSE_PID=$!
  wait_for 5 "the uhid mouse's control channel" vantor-demo "$SOCK" status
  settle_nodes
}

# mouse COMMAND...: a command on the uhid mouse's control channel.
mouse() {
  vantor-demo "$SOCK" "$@" >/dev/null || fail "the uhid mouse refused: $*"
  case "$1" in plug | unplug) settle_nodes ;; esac
}

stop_mouse() {
  [ -n "${MOUSE_PID:-}" ] || return 0
  vantor-demo "$SOCK" quit >/dev/null 2>&1 || kill "$MOUSE_PID" 2>/dev/null
  wait "$MOUSE_PID" 2>/dev/null
  MOUSE_PID=""
  wait_for 5 "the uhid mouse's nodes to go" nodes_are 0
}

mark() {
  vantor-demo "$SOCK" mark "$1" >/dev/null || fail "no mark $1"
}

# The log from a mark on.
since_mark() {
  sed -n "/ mark $1\$/,\$p" "$MLOG"
}

# mouse_frames MARK KIND INTERFACE: the bytes of each frame of KIND (set, get,
# input, output) on INTERFACE since MARK, one frame a line, without the
# faults the mouse found (see mouse_faults).
mouse_frames() {
  since_mark "$1" | awk -v kind="$2" -v iface="$3" \
    '$2 == kind && $3 == iface { $1 = $2 = $3 = ""; sub(/^ +/, ""); sub(/ !.*/, ""); print }'
}

# The frames with faults in the whole log. Every program run starts its
# sequence numbers at 1 while the mouse lives on, so the first frame of each
# run is out of sequence: that one fault is expected and left out.
mouse_faults() {
  grep ' !' "$MLOG" | grep -v ' !bad-sequence$'
}

# Frames of any kind on any interface but INTERFACE since MARK.
frames_elsewhere() {
  since_mark "$1" | awk -v iface="$2" \
    '($2 == "set" || $2 == "get" || $2 == "output") && $3 != iface'
}

# The frames a --trace output shows: > sent, < received.
trace_sent() { sed -n 's/^> //p' "$1"; }
trace_received() { sed -n 's/^< //p' "$1"; }

# The time of the first line of KIND on INTERFACE after MARK, in ms of the
# uhid mouse's clock, and of the mark itself.
mark_time() { awk -v m="$1" '$2 == "mark" && $3 == m { print $1; exit }' "$MLOG"; }
first_time() {
  since_mark "$1" | awk -v kind="$2" -v iface="$3" '$2 == kind && $3 == iface { print $1; exit }'
}
# Milliseconds between two of the mouse's times, rounded.
ms_between() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%d\n", b - a + 0.5 }'; }

DESKTOP_PID=""
# start_desktop CONFIG_DIR: the desktop program on the offscreen platform,
# tracing every frame to /tmp/desktop.out.
start_desktop() {
  QT_QPA_PLATFORM=offscreen vantor --config-dir "$1" --trace >/tmp/desktop.out 2>&1 &
  DESKTOP_PID=$!
}

stop_desktop() {
  [ -n "$DESKTOP_PID" ] || return 0
  kill "$DESKTOP_PID" 2>/dev/null
  wait "$DESKTOP_PID" 2>/dev/null
  DESKTOP_PID=""
}

UDEVD_PID=""
start_udevd() {
  mkdir -p /run/udev
  systemd-udevd >/tmp/udevd.log 2>&1 &
  UDEVD_PID=$!
  wait_for 5 "udevd" udevadm control --ping
}

stop_udevd() {
  [ -n "$UDEVD_PID" ] || return 0
  kill "$UDEVD_PID" 2>/dev/null
  wait "$UDEVD_PID" 2>/dev/null
  UDEVD_PID=""
  rm -f /etc/udev/rules.d/*.rules
}
