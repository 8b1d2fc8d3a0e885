#!/usr/bin/env bash
# The on-screen display of vantor --demo under headless sway, natively
# (wayland) or on sway's Xwayland (xcb): the virtual mouse's DPI button,
# pressed through the demo's control socket, brings up the 180 x 140 display
# with the new level, and the display goes by itself. It never takes the
# focus from the main window (sway focuses every new window it manages): on
# Xwayland it bypasses sway's window manager and sits at the screen's
# bottom-right corner; natively it is a popup of the main window, at the
# window's bottom-right corner. Neither is in sway's tree: its purple shows
# where it is.
source "$(dirname "$0")/wayland.sh"

wl_begin "${1:-wayland}"
wl_start_demo "$E2E_DIR/config"
wl_wait_drawn
main_focused() { [ "$(wl_focused)" = "$WL_WIN" ]; }
e2e_wait_for "the main window to have the focus" main_focused

# Where the display's top-left corner goes.
wl_geometry "$WL_WIN"
if [ "$WL_PLATFORM" = wayland ]; then
    osd_x=$((X + WIDTH - 180)) osd_y=$((Y + HEIGHT - 140))
else
    osd_x=$((WL_SCREEN_WIDTH - 180)) osd_y=$((WL_SCREEN_HEIGHT - 140))
fi
# osd_purple: the display's fill colour, purple (164, 73, 164) whether or not
# the half transparency is blended in, at two of its corners.
purple_at() {
    local colour r g b
    colour=$(wl_pixel "$1" "$2")
    r=$((16#${colour:0:2})) g=$((16#${colour:2:2})) b=$((16#${colour:4:2}))
    [ "$r" -gt $((g + 30)) ] && [ "$b" -gt $((g + 30)) ]
}
osd_purple() { purple_at $((osd_x + 3)) $((osd_y + 3)) && purple_at $((osd_x + 176)) $((osd_y + 136)); }
osd_gone() { ! purple_at $((osd_x + 3)) $((osd_y + 3)); }
wl_park_cursor
osd_gone || e2e_fail "a display is shown before the mouse changed anything"

# The display lives 1.5 s after the last change: a look that misses it
# presses the DPI button again, which brings it back.
osd_seen() {
    osd_purple && return 0
    wl_demo press dpi
    return 1
}
wl_demo press dpi
e2e_wait_log app '^< 05 06 00 [0-9A-F]{2} 03 ' >/dev/null
e2e_wait_for "the on-screen display at $osd_x,$osd_y, its purple at its corners" osd_seen
wl_screenshot "$(e2e_artifact "osd-$WL_PLATFORM.png")"
e2e_log "on-screen display at $osd_x,$osd_y"
# The display took no focus: the keys still go to the main window.
main_focused || e2e_fail "the on-screen display took the focus from the main window (sway's focus: $(wl_focused))"
wl_windows app | awk '$4 == 180 && $5 == 140 { exit 1 }' ||
    e2e_fail "the on-screen display is a window sway manages (and focuses)"

# The countdown ends it; the program goes on.
e2e_wait_for "the on-screen display to go" osd_gone
e2e_running app || e2e_fail "the program ended with the display"
