#!/usr/bin/env bash
# vantor --demo under headless sway with a 3840 x 2160 output, natively
# (wayland) or on sway's Xwayland (xcb): the program sees the wide screen
# before its window maps and doubles every size, so the main window floats
# at 2254 x 1480, wholly on the screen.
source "$(dirname "$0")/wayland.sh"

WL_SCREEN_WIDTH=3840 WL_SCREEN_HEIGHT=2160
wl_begin "${1:-wayland}"
wl_start_demo "$E2E_DIR/config"
wl_geometry "$WL_WIN"
e2e_log "main window at $X,$Y, $WIDTH x $HEIGHT, $FLOATING"
[ "$WIDTH x $HEIGHT" = "2254 x 1480" ] ||
    e2e_fail "on a 3840-pixel-wide screen the main window is $WIDTH x $HEIGHT, not 2254 x 1480"
[ "$FLOATING" = floating ] || e2e_fail "sway tiles the main window"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le "$WL_SCREEN_WIDTH" ] &&
    [ $((Y + HEIGHT)) -le "$WL_SCREEN_HEIGHT" ] || e2e_fail "the main window is off the screen"
