# vantorctl through the kernel: every command's frames reach the uhid mouse
# byte for byte as the same command sends them to the in-process virtual
# mouse, status replies come back intact, and the mouse finds no fault.

# Each line one vantorctl run (";" joins commands into one run): every kind
# of change, then a macro download.
FRAME_COMMANDS='status ; show
dpi 1 1200 ; dpi active 3 ; dpi colour 2 FF8000 ; polling 1000 ; lighting effect breathing ; lighting speed 3 ; button 4 key:Ctrl+C ; sleep 5 ; liftoff 1
macro create Games/Copy +Ctrl C -Ctrl t100 MouseLeft x+10 y-5 wheel+1 ; button 5 macro:Games/Copy
status'

scenario_frames() {
  start_mouse --links cable
  local i=0 sent=0 cmd real sim
  while read -r cmd <&3; do
    i=$((i + 1))
    real="/tmp/s/real.$i" sim="/tmp/s/sim.$i"
    mark "c$i"
    # shellcheck disable=SC2086 # each line is the command's words
    vantorctl --config-dir /tmp/s/real --trace $cmd >"$real" 2>&1 ||
      fail "vantorctl $cmd on the uhid mouse: $(cat "$real")"
    vantorctl --device sim --config-dir /tmp/s/sim --trace $cmd >"$sim" 2>&1 ||
      fail "vantorctl --device sim $cmd: $(cat "$sim")"
    trace_sent "$sim" >/tmp/s/want
    mouse_frames "c$i" set cable/feature >/tmp/s/got
    diff -u /tmp/s/want /tmp/s/got >/tmp/s/diff ||
      fail "\"$cmd\": the uhid mouse received other frames than the virtual mouse:
$(cat /tmp/s/diff)"
    sent=$((sent + $(wc -l </tmp/s/want)))
    trace_received "$sim" >/tmp/s/want
    mouse_frames "c$i" get cable/feature >/tmp/s/got
    diff -u /tmp/s/want /tmp/s/got >/tmp/s/diff ||
      fail "\"$cmd\": the uhid mouse answered other reads than the virtual mouse:
$(cat /tmp/s/diff)"
    # What vantorctl printed of the real mouse's replies is what it read.
    trace_received "$real" | diff - /tmp/s/got >/dev/null ||
      fail "\"$cmd\": vantorctl read other bytes than the uhid mouse answered"
    sent=$((sent + $(wc -l </tmp/s/want)))
  done 3<<EOF_COMMANDS
$FRAME_COMMANDS
EOF_COMMANDS
  # Two status queries and replies, nine changes, a macro and its button.
  [ "$sent" -ge 16 ] || fail "only $sent frames compared: the commands sent too little"
  [ -z "$(mouse_faults)" ] || fail "the mouse found faults: $(mouse_faults)"
  figure "frames_compared $sent"
  frame_timing
}

# Command to frame: the same command on both mice, three times each, the
# uhid mouse's clock taking the time around each run and of each frame. The
# in-process mouse's frame is not seen from outside its process: its whole
# run is the figure beside the uhid mouse's.
frame_timing() {
  local k value to_frame="" real_runs="" sim_runs=""
  for k in 1 2 3; do
    if [ $((k % 2)) -eq 1 ]; then value=1600; else value=800; fi
    mark "real-$k"
    vantorctl --config-dir /tmp/s/real dpi 1 "$value" >/dev/null
    mark "real-$k-end"
    mark "sim-$k"
    vantorctl --device sim --config-dir /tmp/s/sim dpi 1 "$value" >/dev/null
    mark "sim-$k-end"
    [ -n "$(first_time "real-$k" set cable/feature)" ] || fail "dpi 1 $value sent no frame"
    to_frame="$to_frame $(ms_between "$(mark_time "real-$k")" "$(first_time "real-$k" set cable/feature)")"
    real_runs="$real_runs $(ms_between "$(mark_time "real-$k")" "$(mark_time "real-$k-end")")"
    sim_runs="$sim_runs $(ms_between "$(mark_time "sim-$k")" "$(mark_time "sim-$k-end")")"
  done
  figure "uhid_command_to_frame_ms$to_frame"
  figure "uhid_whole_command_ms$real_runs"
  figure "sim_whole_command_ms$sim_runs"
}
