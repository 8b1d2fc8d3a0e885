#!/usr/bin/env bash
# The function menu of vantor --demo under headless sway closes when the user
# presses on the desktop beside the window, and box 1 then shows itself
# closed again, natively (wayland) and on sway's Xwayland (xcb).
source "$(dirname "$0")/wayland.sh"

source "$(dirname "$0")/menus.sh"

wl_begin "${1:-wayland}"
wl_start_demo "$E2E_DIR/config"
wl_wait_drawn

wl_geometry "$WL_WIN"
win_x=$X win_y=$Y
# Box 1's left border, as it looks closed.
box1_border() { wl_pixel $((win_x + box_left + 1)) $((win_y + $(box_top 1) + 10)); }
wl_park_cursor
closed_border=$(box1_border)
open_menu 1
menu_x=$CX

wl_park_cursor
wl_screenshot "$E2E_DIR/before.ppm"
wl_click_at 5 5
wl_park_cursor
if ! (E2E_TIMEOUT=5 wl_wait_change "$E2E_DIR/before.ppm"); then
    wl_screenshot "$(e2e_artifact "menu-after-press-$WL_PLATFORM.png")"
    e2e_fail "a press on the desktop beside the window does not close the menus"
fi
wl_wait_change "$E2E_DIR/before.ppm"
[ "$CX" -le "$menu_x" ] && [ $((CX + CW)) -ge $((menu_x + menu_width)) ] ||
    e2e_fail "the press beside the window left a menu open (the screen changed at $CX,$CY, $CW x $CH)"
# The menu goes at once, the box's mark with the owner's close a moment later.
box1_closed() { [ "$(box1_border)" = "$closed_border" ]; }
(E2E_TIMEOUT=5 e2e_wait_for "box 1 to show itself closed" box1_closed) ||
    e2e_fail "box 1 still shows its menu open after the press closed it"
