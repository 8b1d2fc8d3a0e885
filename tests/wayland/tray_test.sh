#!/usr/bin/env bash
# vantor --demo under headless sway with a StatusNotifierItem watcher
# (swaybar, on a session bus of the test's own), natively (wayland) or on
# sway's Xwayland (xcb): the program's icon registers with the watcher and
# swaybar draws it; the window's close button hides the window while the
# program stays in the tray; a click on the icon brings the window back, and
# so does a second start.
source "$(dirname "$0")/wayland.sh"

# The bar's right end, where swaybar puts the tray's icons.
bar_end=(1520 1040 400 40)

# ours_registered: the watcher holds an item of the program's connection.
ours_registered() {
    local item name pid
    for item in $(wl_tray_items | grep -o '"[^"]*"' | tr -d '"'); do
        name="${item%%/*}"
        pid=$(busctl --address="$DBUS_SESSION_BUS_ADDRESS" call org.freedesktop.DBus \
            /org/freedesktop/DBus org.freedesktop.DBus GetConnectionUnixProcessID s "$name" \
            2>/dev/null | cut -d' ' -f2)
        [ "$pid" = "${E2E_PID[app]}" ] && return 0
    done
    return 1
}

wl_begin "${1:-wayland}" --tray
config="$E2E_DIR/config"
# The bar without the program's icon.
bar_drawn() { busctl --address="$DBUS_SESSION_BUS_ADDRESS" status org.kde.StatusNotifierWatcher >/dev/null 2>&1; }
e2e_wait_for "swaybar's watcher on the bus" bar_drawn
wl_park_cursor
wl_screenshot "$E2E_DIR/bar.ppm"

wl_start_demo "$config"
e2e_wait_for "the program's item at the watcher" ours_registered
wl_wait_change "$E2E_DIR/bar.ppm" 0 0 "$WL_SCREEN_WIDTH" "${bar_end[1]}" 0 "${bar_end[1]}" "${bar_end[0]}" 40
e2e_log "the icon in the bar at $CX,$CY, $CW x $CH"
[ "$CY" -ge "${bar_end[1]}" ] && [ "$CW" -le 40 ] && [ "$CH" -le 40 ] ||
    e2e_fail "swaybar shows no icon of the program at its end ($CX,$CY, $CW x $CH)"
wl_screenshot "$(e2e_artifact "tray-$WL_PLATFORM.png")" "${bar_end[@]}"

# The close button hides the window: the program stays in the tray.
wl_wait_drawn
wl_click "$WL_WIN" 1099 19
e2e_wait_unmapped app "$WL_WIN"
e2e_running app || e2e_fail "the close button ended the program"
ours_registered || e2e_fail "the icon left the tray with the window"

# A click on the icon in the bar (StatusNotifierItem's Activate) brings the
# window back: swaybar has no menu for it, a click is the only way.
wl_click_at $((CX + CW / 2)) $((CY + CH / 2))
e2e_wait_for "the window back after a click on the icon" wl_visible_main_window app
win=$E2E_FOUND

# Hidden again, a second start asks the first to show itself and ends.
wl_click "$win" 1099 19
e2e_wait_unmapped app "$win"
e2e_start second "$E2E_BIN/vantor" --demo --config-dir "$config"
e2e_wait_gone second
[ "${E2E_STATUS[second]}" -eq 0 ] || e2e_fail "the second start exited with ${E2E_STATUS[second]}"
e2e_wait_for "the window back after the second start" wl_visible_main_window app
