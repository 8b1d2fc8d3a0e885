# Descriptor layouts: the mouse's collections in two interfaces, in one
# interface told apart by report ids, beside a plain boot-mouse interface; in
# each, another vendor's device with the very same reports is present too.
# The program must talk to the mouse's feature interface and to nothing else.
scenario_layouts() {
  local layout feature value=1600
  for layout in split combined boot; do
    case "$layout" in
      split) feature=cable/feature ;;
      *) feature=cable/vendor ;;
    esac
    start_mouse --links cable --layout "$layout" --foreign
    mark "$layout"
    vantorctl --config-dir /tmp/s/cfg status ';' dpi 1 "$value" >/tmp/s/out 2>&1 ||
      fail "$layout: vantorctl status ; dpi: $(cat /tmp/s/out)"
    grep -qi 'cable' /tmp/s/out || fail "$layout: status names no cable link: $(cat /tmp/s/out)"
    [ -n "$(mouse_frames "$layout" get "$feature")" ] || fail "$layout: no status read on $feature"
    mouse_frames "$layout" set "$feature" | grep -q '^0C 01 05 ' ||
      fail "$layout: the DPI frame did not reach $feature"
    [ -z "$(frames_elsewhere "$layout" "$feature")" ] ||
      fail "$layout: frames beside $feature: $(frames_elsewhere "$layout" "$feature")"
    [ -z "$(mouse_faults)" ] || fail "$layout: the mouse found faults: $(mouse_faults)"
    stop_mouse
    if [ "$value" = 1600 ]; then value=800; else value=1600; fi
  done
}
