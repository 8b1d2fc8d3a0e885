#!/usr/bin/env bash
# vantor --demo under headless sway with no tray of any kind (no session bus,
# so no StatusNotifierItem watcher; no XEmbed tray), natively (wayland) or on
# sway's Xwayland (xcb): the window's own close button does not end the
# program, and the user has a way back to the window (a second start shows
# it); a start with --minimized, as at login, still gives the user a window
# instead of an invisible program.
source "$(dirname "$0")/wayland.sh"


wl_begin "${1:-wayland}"
config="$E2E_DIR/config"
wl_start_demo "$config"
wl_wait_drawn

# The close button (the window's top right corner).
wl_click "$WL_WIN" 1099 19
# The click has been handled once the program answers the next request.
e2e_start second "$E2E_BIN/vantor" --demo --config-dir "$config"
e2e_wait_gone second
[ "${E2E_STATUS[second]}" -eq 0 ] || e2e_fail "the second start exited with ${E2E_STATUS[second]}"
e2e_running app || e2e_fail "the close button ended the program with no tray to stay in"
e2e_wait_for "the window back after the second start" wl_visible_main_window app
win=$E2E_FOUND
wl_screenshot "$(e2e_artifact "back-$WL_PLATFORM.png")"

# sway's close ends the program; the next start is the login one.
swaymsg "[con_id=$win] kill" >/dev/null
e2e_wait_gone app
e2e_start app "$E2E_BIN/vantor" --demo --minimized --config-dir "$config"
e2e_wait_for "a window of the program started --minimized with no tray" wl_visible_main_window app
e2e_running app || e2e_fail "the program started --minimized ended"
