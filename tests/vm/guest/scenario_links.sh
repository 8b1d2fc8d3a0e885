# Cable only, receiver only (with its battery and charge state), both
# (writes and reads go to the cable) and the cable pulled while both are
# present (they go to the receiver).

# links_command MARK DPI: a status query and a DPI change in one vantorctl
# run on the uhid mouse.
links_command() {
  mark "$1"
  vantorctl --config-dir /tmp/s/cfg status ';' dpi 1 "$2" >/tmp/s/out 2>&1 ||
    fail "vantorctl status ; dpi 1 $2: $(cat /tmp/s/out)"
}

# expect_only MARK INTERFACE: the frames since MARK went to INTERFACE only,
# a status read and the DPI change among them.
expect_only() {
  [ -n "$(mouse_frames "$1" get "$2")" ] || fail "$1: no status read on $2"
  mouse_frames "$1" set "$2" | grep -q '^0C 01 05 ' || fail "$1: no DPI change on $2"
  [ -z "$(frames_elsewhere "$1" "$2")" ] || fail "$1: frames beside $2: $(frames_elsewhere "$1" "$2")"
}

scenario_links() {
  start_mouse --links cable
  links_command cable 1600
  expect_only cable cable/feature
  stop_mouse

  # The battery and charge state travel in the status reply.
  start_mouse --links receiver
  mouse battery 57
  mouse charging on
  links_command receiver 800
  expect_only receiver receiver/feature
  grep -q '^battery-percent: 57$' /tmp/s/out || fail "the status shows no 57 %: $(cat /tmp/s/out)"
  grep -q '^charging: charging$' /tmp/s/out || fail "the status shows no charging: $(cat /tmp/s/out)"
  stop_mouse

  start_mouse --links both
  links_command both 1600
  expect_only both cable/feature

  mouse unplug cable
  links_command pulled 800
  expect_only pulled receiver/feature
}
