#!/usr/bin/env bash
# vantor --demo under headless sway with a 3840 x 2160 output, natively
# (wayland) or on sway's Xwayland (xcb): the program sees the wide screen
# before its window maps and doubles every size, so the main window floats
# at 2254 x 1480, wholly on the screen.
source "$(dirname "$0")/wayland.sh"

WL_SCREEN_WIDTH=3840 WL_SCREEN_HEIGHT=2160
wl_begin "${1:-wayland}"
wl_start_demo "$E2E_DIR/config"
wl_expect_window "$WL_WIN" 2254 1480 "on a 3840-pixel-wide screen the main window"
