# The function menus of vantor's main window under sway (tests/wayland):
# where the boxes and entries are, and opening a box's menu with sway's
# cursor. Popups are not in sway's tree: a menu is found in grim's pictures,
# as what changed on the screen. Sourced after wayland.sh, once the program
# runs as `app` and its main window's id is in WL_WIN.

# The layout of the main window (window coordinates): box N's rectangle and
# the menu's size (15 entries of 22 pixels and a border), as the program
# lays them out on X11 (tests/e2e/button_page.sh).
box_top() { echo $((81 + 233 * ($1 - 1) / 8)); }
box_left=82 box_right=244 box_height=21
menu_width=162 menu_height=332
entry_y() { echo $((1 + 22 * ($1 - 1) + 11)); }

# The battery panel (window coordinates), which redraws itself every second
# (the first time with the mouse's level, then while charging).
battery_panel=(30 395 240 115)

# open_menu N: clicks box N and sets CX CY CW CH to the menu's rectangle on
# the screen (what changed outside the column of boxes, where the clicked one
# shows itself open and another may show itself closed, and outside the
# battery panel; the cursor is parked, as the pictures show it).
open_menu() {
    local X Y WIDTH HEIGHT FLOATING VISIBLE top
    wl_geometry "$WL_WIN"
    top=$((Y + $(box_top 1)))
    local ignored=($((X + box_left - 2)) $((top - 2))
        $((box_right - box_left + 4)) $(($(box_top 7) - $(box_top 1) + box_height + 4))
        $((X + battery_panel[0])) $((Y + battery_panel[1])) "${battery_panel[2]}" "${battery_panel[3]}")
    wl_park_cursor
    wl_screenshot "$E2E_DIR/before.ppm"
    local presses
    presses=$(grep -c '^input-press ' "${E2E_LOG[app]}" || true)
    wl_click "$WL_WIN" 163 $(($(box_top "$1") + 10))
    wl_park_cursor
    if [ "$WL_PLATFORM" = xcb ] && ! (E2E_TIMEOUT=5 wl_wait_change "$E2E_DIR/before.ppm" "${ignored[@]}") 2>/dev/null &&
        wl_screenshot "$E2E_DIR/late.ppm" &&
        ! python3 "$WL_LOOK" changed "$E2E_DIR/before.ppm" "$E2E_DIR/late.ppm" "${ignored[@]}" \
            $((WL_SCREEN_WIDTH - 16)) $((WL_SCREEN_HEIGHT - 16)) 16 16 >/dev/null &&
        [ "$(grep -c '^input-press ' "${E2E_LOG[app]}" || true)" = "$presses" ]; then
        # A loaded sway has been seen to lose a click on its Xwayland whole:
        # the program got the pointer's motion there and its leave, but
        # neither button. With nothing at all changed and no press come to
        # the program, one more click, said in the log; a press the program
        # got and answered with no menu fails the test.
        e2e_log "no menu 5 s after the click on box $1: clicking it again"
        wl_click "$WL_WIN" 163 $(($(box_top "$1") + 10))
        wl_park_cursor
    fi
    wl_wait_change "$E2E_DIR/before.ppm" "${ignored[@]}"
    e2e_log "menu of box $1 at $CX,$CY, $CW x $CH"
}

