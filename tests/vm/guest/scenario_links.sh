# Cable only, receiver only, both (writes and reads go to the cable) and the
# cable pulled while both are present (they go to the receiver).

# links_command MARK ARGS...: one vantorctl run on the uhid mouse.
links_command() {
  local m="$1"
  shift
  mark "$m"
  vantorctl --config-dir /tmp/s/cfg "$@" >/tmp/s/out 2>&1 || fail "vantorctl $*: $(cat /tmp/s/out)"
}

# expect_only MARK INTERFACE: the frames since MARK went to INTERFACE only,
# a status read and at least one write among them.
expect_only() {
  [ -n "$(mouse_frames "$1" get "$2")" ] || fail "$1: no status read on $2"
  [ -n "$(mouse_frames "$1" set "$2")" ] || fail "$1: no write on $2"
  [ -z "$(frames_elsewhere "$1" "$2")" ] || fail "$1: frames beside $2: $(frames_elsewhere "$1" "$2")"
}

scenario_links() {
  start_mouse --links cable
  links_command cable status
  vantorctl --config-dir /tmp/s/cfg dpi 1 800 >/dev/null
  expect_only cable cable/feature
  stop_mouse

  start_mouse --links receiver
  links_command receiver status
  vantorctl --config-dir /tmp/s/cfg dpi 1 1600 >/dev/null
  expect_only receiver receiver/feature
  stop_mouse

  start_mouse --links both
  links_command both status
  vantorctl --config-dir /tmp/s/cfg dpi 1 800 >/dev/null
  expect_only both cable/feature

  mouse unplug cable
  links_command pulled status
  vantorctl --config-dir /tmp/s/cfg dpi 1 1600 >/dev/null
  expect_only pulled receiver/feature
}
