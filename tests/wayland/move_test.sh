#!/usr/bin/env bash
# The frameless main window of vantor --demo under headless sway, natively
# (wayland) or on sway's Xwayland (xcb): a press on its title strip (no
# control there) hands the move to sway, the window follows the mouse's
# motion, and stays where the button is released; the program goes on.
source "$(dirname "$0")/wayland.sh"

wl_begin "${1:-wayland}"
wl_start_demo "$E2E_DIR/config"
wl_geometry "$WL_WIN"
[ "$FLOATING" = floating ] || e2e_fail "sway tiles the main window: it cannot be moved"
wl_wait_drawn
start_x=$X start_y=$Y

wl_move "$WL_WIN" 600 15
swaymsg seat - cursor press button1 >/dev/null
# sway moves the window once the program has asked it to: until then the
# mouse's motion is the window's own. Small nudges until it moves, then the
# drag proper.
nudged() {
    local X Y WIDTH HEIGHT FLOATING VISIBLE
    wl_motion 2 1
    wl_geometry "$WL_WIN"
    E2E_FOUND="$X $Y"
    [ "$X" -ne "$start_x" ] || [ "$Y" -ne "$start_y" ]
}
e2e_wait_for "sway to start moving the window" nudged
read -r from_x from_y <<<"$E2E_FOUND"
wl_motion 100 50
swaymsg seat - cursor release button1 >/dev/null
moved() {
    local X Y WIDTH HEIGHT FLOATING VISIBLE
    wl_geometry "$WL_WIN"
    [ "$X" -eq $((from_x + 100)) ] && [ "$Y" -eq $((from_y + 50)) ]
}
e2e_wait_for "the main window to follow the mouse by (100, 50)" moved
# Released: further motion leaves it where it is.
wl_motion 30 30
wl_geometry "$WL_WIN"
[ "$WIDTH x $HEIGHT" = "1127 x 740" ] || e2e_fail "the move resized the window to $WIDTH x $HEIGHT"
moved || e2e_fail "the window went on moving after the release"
e2e_running app || e2e_fail "the move ended the program"
