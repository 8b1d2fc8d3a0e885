#!/usr/bin/env bash
# The function menu of vantor --demo under headless sway, natively (wayland)
# or on sway's Xwayland (xcb): a click on button box 1 opens the menu beside
# the box, where the program places it on X11 (its left edge at the box's
# right edge, its top 20 units above the box's foot), and a submenu opens
# beside its entry; with the main window moved so that box 7 is near the
# bottom of the screen, the menu still opens beside the box and wholly on
# the screen. Popups are not in sway's tree: they are found in grim's
# pictures, as what changed on the screen. No grab warnings on the way.
source "$(dirname "$0")/wayland.sh"

source "$(dirname "$0")/menus.sh"

# near WANT GOT WHAT: GOT is within 3 pixels of WANT.
near() {
    [ "$2" -ge $(($1 - 3)) ] && [ "$2" -le $(($1 + 3)) ] ||
        e2e_fail "$3 is $2, not $1 (± 3)"
}

wl_begin "${1:-wayland}"
wl_start_demo "$E2E_DIR/config"
wl_wait_drawn

wl_geometry "$WL_WIN"
win_x=$X win_y=$Y
open_menu 1
wl_screenshot "$(e2e_artifact "menu-$WL_PLATFORM.png")"
near $((win_x + box_left + 161)) "$CX" "the menu's left edge"
near $((win_y + $(box_top 1) + box_height - 20)) "$CY" "the menu's top"
near "$menu_width" "$CW" "the menu's width"
near "$menu_height" "$CH" "the menu's height"
menu_x=$CX menu_y=$CY

# Entry 6 (DPI) opens its submenu of three entries beside it, at the
# entry's height, once the pointer rests on it.
wl_screenshot "$E2E_DIR/before.ppm"
wl__cursor set $((menu_x + 60)) $((menu_y + $(entry_y 6)))
wl__cursor set $((menu_x + 81)) $((menu_y + $(entry_y 6)))
wl_wait_change "$E2E_DIR/before.ppm" "$menu_x" "$menu_y" "$menu_width" "$menu_height"
e2e_log "submenu at $CX,$CY, $CW x $CH"
near $((menu_x + menu_width)) "$CX" "the submenu's left edge"
near $((menu_y + 1 + 22 * 5)) "$CY" "the submenu's top"
near $((3 * 22 + 2)) "$CH" "the submenu's height"

# A new start of the program, so that the menu near the foot is tried with
# no menu left over.
swaymsg "[con_id=$WL_WIN] kill" >/dev/null
e2e_wait_gone app
wl_start_demo "$E2E_DIR/config"
wl_wait_drawn

# Near the bottom edge: the main window moved so that box 7 ends 10 pixels
# above the screen's foot (sway moves only a floating window).
wl_geometry "$WL_WIN"
[ "$FLOATING" = floating ] || e2e_fail "the main window is tiled: sway cannot move it near the edge"
swaymsg "[con_id=$WL_WIN] move position 200 $((WL_SCREEN_HEIGHT - 10 - $(box_top 7) - box_height))" \
    >/dev/null
moved() {
    local X Y WIDTH HEIGHT FLOATING VISIBLE
    wl_geometry "$WL_WIN"
    [ "$Y" -eq $((WL_SCREEN_HEIGHT - 10 - $(box_top 7) - box_height)) ]
}
e2e_wait_for "sway to move the main window" moved
wl_geometry "$WL_WIN"
win_x=$X win_y=$Y
open_menu 7
wl_screenshot "$(e2e_artifact "menu-bottom-$WL_PLATFORM.png")"
near $((win_x + box_left + 161)) "$CX" "the left edge of the menu near the bottom"
near "$menu_height" "$CH" "the height of the menu near the bottom"
[ $((CY + CH)) -le "$WL_SCREEN_HEIGHT" ] ||
    e2e_fail "the menu near the bottom ends at $((CY + CH)), below the screen"
# Beside the box: the menu and the box share rows.
box7=$((win_y + $(box_top 7)))
[ "$CY" -lt $((box7 + box_height)) ] && [ $((CY + CH)) -gt "$box7" ] ||
    e2e_fail "the menu near the bottom ($CY to $((CY + CH))) is not beside box 7 ($box7)"

if grep -n 'grabbing the mouse' "${E2E_LOG[app]}" >&2; then
    e2e_fail "the program warned about mouse grabs"
fi
