# Access: a mouse node owned by root with mode 0600 gives an unprivileged
# user the access message naming the node and the rule; with the shipped
# rules and udevd, the default rule tags the mouse's nodes (and no other) for
# the desktop seat's access, and with the plugdev variant the same user, in
# group plugdev, reaches the mouse. (What the uaccess tag grants needs a
# logind seat, which this guest has not: only the tag is checked.)
# run_as USER COMMAND: COMMAND (one string) as USER: "user" is in group plugdev,
# "guest" in no group but its own.
run_as() {
  su -s /bin/sh "$1" -c "$2"
}

scenario_access() {
  start_mouse --links cable --foreign
  local node rc decoy
  decoy="$(node_of foreign/last)" || fail "no node for the other vendor's device"
  node="$(node_of cable/feature)" || fail "no node for cable/feature"
  [ "$(stat -c '%U %a' "$node")" = "root 600" ] ||
    fail "$node is $(stat -c '%U %a' "$node"), not root 600"
  rc=0
  run_as user "/vantor/bin/vantorctl --config-dir /tmp/s/user status" >/tmp/s/out 2>&1 || rc=$?
  [ "$rc" -ne 0 ] || fail "vantorctl opened a 0600 root node as user: $(cat /tmp/s/out)"
  grep -q 'may not open it' /tmp/s/out || fail "no access message: $(cat /tmp/s/out)"
  grep -q '/dev/hidraw[0-9]' /tmp/s/out || fail "the message names no node: $(cat /tmp/s/out)"
  local named
  named="$(grep -o '/dev/hidraw[0-9]*' /tmp/s/out | head -n 1)"
  [ "$named" = "$(node_of cable/feature)" ] || [ "$named" = "$(node_of cable/input)" ] ||
    fail "the message names $named, not a node of the mouse"
  grep -q '70-vantor.rules' /tmp/s/out || fail "the message names no rule: $(cat /tmp/s/out)"
  [ -z "$(grep -E ' (set|get|output) ' "$MLOG")" ] || fail "frames reached the mouse without access"
  figure "access_message $(head -n 1 /tmp/s/out | cut -c1-120)"

  # The shipped rules, applied by a real udevd.
  mkdir -p /etc/udev/rules.d
  cp /vantor/rules/70-vantor.rules /vantor/rules/70-vantor-plugdev.rules /etc/udev/rules.d/
  start_udevd
  udevadm trigger --subsystem-match=hidraw --action=add
  udevadm settle --timeout=5
  local n
  for n in "$node" "$(node_of cable/input)"; do
    [ "$(stat -c '%G %a' "$n")" = "plugdev 660" ] ||
      fail "the plugdev rule left $n $(stat -c '%U %G %a' "$n")"
    udevadm info -q property -n "$n" | grep -q '^TAGS=.*:uaccess:' ||
      fail "the default rule did not tag $n for uaccess: $(udevadm info -q property -n "$n")"
  done
  [ "$(stat -c '%U %G %a' "$decoy")" = "root root 600" ] ||
    fail "the rules changed the other vendor's $decoy: $(stat -c '%U %G %a' "$decoy")"
  ! udevadm info -q property -n "$decoy" | grep -q 'uaccess' ||
    fail "the default rule tagged the other vendor's $decoy"
  mark user
  run_as user "/vantor/bin/vantorctl --config-dir /tmp/s/user status" >/tmp/s/out 2>&1 ||
    fail "vantorctl as a plugdev member: $(cat /tmp/s/out)"
  [ -n "$(mouse_frames user get cable/feature)" ] || fail "no status read reached the mouse"
  # A member of no group still may not.
  run_as guest "/vantor/bin/vantorctl --config-dir /tmp/s/guest status" >/tmp/s/out 2>&1 &&
    fail "a user outside plugdev opened the mouse"
  return 0
}
