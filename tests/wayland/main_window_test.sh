#!/usr/bin/env bash
# vantor --demo under headless sway, natively (wayland) or on sway's Xwayland
# (xcb), driven by sway's cursor: the main window keeps its own size of
# 1127 x 740 and floats, wholly on the screen; a click on 1000 Hz (the demo
# mouse starts at 500 Hz) sends one polling frame, with no grab warnings;
# sway's close (as a title bar's close button or a key binding
# would) ends the program, which saves the rate.
source "$(dirname "$0")/wayland.sh"

wl_begin "${1:-wayland}"
config="$E2E_DIR/config"
wl_start_demo "$config"
wl_expect_window "$WL_WIN" 1127 740 "the main window"
wl_geometry "$WL_WIN"

# Drawn once the mouse has answered: the polling header, then (once the
# opened panel shows it) the 1000 Hz button under it, lighting having closed.
wl_wait_drawn
wl_screenshot "$(e2e_artifact "main-$WL_PLATFORM.png")" "$X" "$Y" "$WIDTH" "$HEIGHT"
before=$(wl_pixel $((X + 1074)) $((Y + 375)))
wl_click "$WL_WIN" 900 485
rate_shown() { [ "$(wl_pixel $((X + 1074)) $((Y + 375)))" != "$before" ]; }
e2e_wait_for "the polling panel to open" rate_shown
wl_click "$WL_WIN" 1074 375
# The payload is the report interval: 1 ms.
e2e_wait_log app '^> 0C 01 07 00 [0-9A-F]{2} 01 01 01 ' >/dev/null
wl_settle

# Clicks on controls hold the mouse for the window: no grab warnings from
# Qt's Wayland plugin (it grabs only for popups).
if grep -n 'grabbing the mouse' "${E2E_LOG[app]}" >&2; then
    e2e_fail "clicks in the main window printed grab warnings"
fi

# sway's close asks the window to close: the program ends with its save.
swaymsg "[con_id=$WL_WIN] kill" >/dev/null
e2e_wait_gone app
[ "${E2E_STATUS[app]}" -eq 0 ] || e2e_fail "exit status ${E2E_STATUS[app]} after sway's close"
e2e_wait_file "$config/default0.psf" 'PollingRateValue=' >/dev/null
grep -q 'PollingRateValue=030000' <<<"$(e2e_text "$config/default0.psf")" ||
    e2e_fail "1000 Hz was not saved: $(e2e_text "$config/default0.psf" | grep PollingRate)"
[ "$(grep -c '^> 0C 01 07 00' "${E2E_LOG[app]}")" -eq 1 ] ||
    e2e_fail "the polling rate was written $(grep -c '^> 0C 01 07 00' "${E2E_LOG[app]}") times"
