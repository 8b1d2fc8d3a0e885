#!/usr/bin/env bash
# The on-screen display of vantor --demo under headless sway, natively
# (wayland) or on sway's Xwayland (xcb): the virtual mouse's DPI button,
# pressed through the demo's control socket, brings up the 180 x 140 display
# with the new level, wholly on the screen and above the main window (its
# purple shows where sway put it), and the display goes by itself.
source "$(dirname "$0")/wayland.sh"

# osd_window: sway's line for a 180 x 140 window of the program (wl_windows).
osd_window() {
    E2E_FOUND="$(wl_windows app | awk '$4 == 180 && $5 == 140 { print; exit }')"
    [ -n "$E2E_FOUND" ]
}
osd_gone() { ! osd_window; }

# The display lives 1.5 s after the last change: a look that misses it
# presses the DPI button again, which brings it back.
osd_seen_well() {
    local id X Y WIDTH HEIGHT FLOATING VISIBLE colour r g b
    if ! osd_window; then
        wl_demo press dpi
        return 1
    fi
    read -r id X Y WIDTH HEIGHT FLOATING VISIBLE _ <<<"$E2E_FOUND"
    [ "$VISIBLE" = visible ] || e2e_fail "the on-screen display is not visible"
    [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le "$WL_SCREEN_WIDTH" ] &&
        [ $((Y + HEIGHT)) -le "$WL_SCREEN_HEIGHT" ] || e2e_fail "the on-screen display is off the screen"
    # Its corner is its fill colour, purple (164, 73, 164) whether or not
    # sway blends the half transparency in: on top, not behind the main window.
    colour=$(wl_pixel $((X + 3)) $((Y + 3)))
    r=$((16#${colour:0:2})) g=$((16#${colour:2:2})) b=$((16#${colour:4:2}))
    [ "$r" -gt $((g + 30)) ] && [ "$b" -gt $((g + 30)) ] || return 1
    wl_screenshot "$(e2e_artifact "osd-$WL_PLATFORM.png")"
    e2e_log "on-screen display at $X,$Y, $FLOATING, $VISIBLE"
}

wl_begin "${1:-wayland}"
wl_start_demo "$E2E_DIR/config"
osd_gone || e2e_fail "a display is shown before the mouse changed anything"
main_focused() { [ "$(wl_focused)" = "$WL_WIN" ]; }
e2e_wait_for "the main window to have the focus" main_focused

wl_demo press dpi
e2e_wait_log app '^< 05 06 00 [0-9A-F]{2} 03 ' >/dev/null
e2e_wait_for "the on-screen display in sway's tree" osd_window
wl_park_cursor
e2e_wait_for "the on-screen display shown on the screen, its purple at its corner" osd_seen_well
# The display takes no focus: the keys still go to the main window.
main_focused || e2e_fail "the on-screen display took the focus from the main window (sway's focus: $(wl_focused))"

# The countdown ends it; the program goes on.
e2e_wait_for "the on-screen display to go" osd_gone
e2e_running app || e2e_fail "the program ended with the display"
