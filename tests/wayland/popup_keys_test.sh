#!/usr/bin/env bash
# The function menu of vantor --demo under headless sway, natively (wayland)
# and on sway's Xwayland (xcb), driven by keys (the seat's keyboard: see
# wl_seat_key) once a click opened it: there the menus take no keyboard
# focus, so the keys typed into the main window go to the open menu. Down, Up, Right (into a submenu), Left
# (back) and Enter choose an entry, whose frame reaches the virtual mouse;
# Escape closes the menu and unmarks its box, and sends nothing.
source "$(dirname "$0")/wayland.sh"

source "$(dirname "$0")/menus.sh"

# A traced key-assignment frame: device button, then the three code bytes
# (window buttons 4 and 5 are device buttons 4 and 3).
key_frame() { echo "^> 0C 01 04 00 [0-9A-F]{2} 01 04 $1 $2 "; }
key_frames() { grep -c "^> 0C 01 04 00 " "${E2E_LOG[app]}" || true; }
repeat() { local i; for i in $(seq "$1"); do echo "$2"; done; }

wl_begin "${1:-wayland}"
wl_start_demo "$E2E_DIR/config"
wl_wait_drawn

# Box 2: the DPI entry opens its submenu, Right enters it, Left leaves it,
# and Up walks back to the first entry, Left Click.
open_menu 2
# shellcheck disable=SC2046 # one key a word
wl_seat_key $(repeat 6 Down) Right Left $(repeat 5 Up) Return
e2e_wait_log app "$(key_frame 01 '10 01 00')" >/dev/null
wl_settle

# Box 4: the DPI submenu's second entry, DPI down, chosen in the submenu.
open_menu 4
# shellcheck disable=SC2046
wl_seat_key $(repeat 6 Down) Right Down Return
e2e_wait_log app "$(key_frame 04 '40 03 00')" >/dev/null
wl_settle

# Box 3: Escape closes the menu; the box shows itself closed again.
wl_geometry "$WL_WIN"
win_x=$X win_y=$Y
box3_border() { wl_pixel $((win_x + box_left + 1)) $((win_y + $(box_top 3) + 10)); }
wl_park_cursor
closed_border=$(box3_border)
before=$(key_frames)
open_menu 3
menu_x=$CX
wl_screenshot "$E2E_DIR/before.ppm"
wl_seat_key Escape
wl_wait_change "$E2E_DIR/before.ppm"
[ "$CX" -le "$menu_x" ] && [ $((CX + CW)) -ge $((menu_x + menu_width)) ] ||
    e2e_fail "Escape left the menu open (the screen changed at $CX,$CY, $CW x $CH)"
box3_closed() { [ "$(box3_border)" = "$closed_border" ]; }
e2e_wait_for "box 3 to show itself closed" box3_closed
[ "$(key_frames)" -eq "$before" ] || e2e_fail "Escape sent a key assignment"
