# Input reports through the kernel: the mouse's own DPI and polling buttons
# reach the desktop program (offscreen, --trace) over the hidraw input node;
# the profile follows and nothing is written back.

# json_field NAME: NAME's number in `vantorctl --json show` of the program.
json_field() {
  vantorctl --config-dir /tmp/s/desk --json show 2>/dev/null |
    grep -o "\"$1\": *[0-9]*" | head -n 1 | grep -o '[0-9]*$'
}

field_is_not() {
  local value
  value="$(json_field "$1")"
  [ -n "$value" ] && [ "$value" != "$2" ]
}

reports_in_trace() { grep -c '^< 05 06 ' /tmp/desktop.out; }
trace_has_reports() { [ "$(reports_in_trace)" -ge "$1" ]; }

scenario_input() {
  start_mouse --links cable
  start_desktop /tmp/s/desk
  wait_for 30 "the desktop program's first status read" \
    grep -Eq '^< 0C [0-9A-F]{2} 20 ' /tmp/desktop.out
  local level polling
  level="$(json_field current-level)"
  polling="$(json_field polling-hz)"
  [ -n "$level" ] && [ -n "$polling" ] || fail "vantorctl show through the program: no level or rate"

  mark dpi
  mouse press dpi
  wait_for 5 "the DPI report in the program's trace" trace_has_reports 1
  [ -n "$(mouse_frames dpi input cable/input)" ] || fail "the report did not leave on cable/input"
  wait_for 5 "the program's current level to leave $level" field_is_not current-level "$level"

  mark polling
  mouse press polling
  wait_for 5 "the polling report in the program's trace" trace_has_reports 2
  wait_for 5 "the program's polling rate to leave $polling" field_is_not polling-hz "$polling"

  # The mouse's own change is not sent back to it.
  [ -z "$(since_mark dpi | awk '$2 == "set" && $6 ~ /^0[57]$/')" ] ||
    fail "the program wrote the mouse's own change back: $(since_mark dpi | awk '$2 == "set"')"
  figure "level $level -> $(json_field current-level), polling $polling -> $(json_field polling-hz) Hz (the program's profile)"
}
