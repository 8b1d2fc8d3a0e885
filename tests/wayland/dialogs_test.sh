#!/usr/bin/env bash
# Dialogs and notices of vantor --demo under headless sway, natively (wayland)
# or on sway's Xwayland (xcb): the main window's notice (disabling button 1,
# the only left click, is refused) floats over it and leaves it its size;
# the macro manager opens floating at its own size; the notice it shows for
# a new macro without a set floats over it (its middle inside the manager)
# while neither the manager nor the main window changes size; a notice's OK
# button closes it.
source "$(dirname "$0")/wayland.sh"
source "$(dirname "$0")/menus.sh"

# geometry_of CON_ID: "X Y WIDTH HEIGHT FLOATING" of the window.
geometry_of() {
    local X Y WIDTH HEIGHT FLOATING VISIBLE
    wl_geometry "$1"
    echo "$X $Y $WIDTH $HEIGHT $FLOATING"
}

# check_notice NOTICE OWNER: the notice floats with its middle over its
# owner. Sets nh, the notice's height.
check_notice() {
    local nx ny nw nfloating ox oy ow oh cx cy
    read -r nx ny nw nh nfloating <<<"$(geometry_of "$1")"
    read -r ox oy ow oh _ <<<"$(geometry_of "$2")"
    e2e_log "notice: $nx $ny $nw $nh $nfloating"
    [ "$nfloating" = floating ] || e2e_fail "sway tiles the notice"
    cx=$((nx + nw / 2)) cy=$((ny + nh / 2))
    [ "$cx" -ge "$ox" ] && [ "$cx" -lt $((ox + ow)) ] && [ "$cy" -ge "$oy" ] &&
        [ "$cy" -lt $((oy + oh)) ] || e2e_fail "the notice's middle ($cx, $cy) is not over its owner"
}

wl_begin "${1:-wayland}"
wl_start_demo "$E2E_DIR/config"
main_before=$(geometry_of "$WL_WIN")
wl_wait_drawn

# The main window's notice: "Disable" (entry 15) for button 1, wherever its
# menu opened.
open_menu 1
wl_click_at $((CX + 81)) $((CY + $(entry_y 15)))
e2e_wait_notice app '^notice: ' >/dev/null
notice=$(e2e_wait_new_window app "$WL_WIN")
wl_screenshot "$(e2e_artifact "main-notice-$WL_PLATFORM.png")"
check_notice "$notice" "$WL_WIN"
[ "$(geometry_of "$WL_WIN")" = "$main_before" ] ||
    e2e_fail "the notice moved or resized the main window: $(geometry_of "$WL_WIN")"
wl_click "$notice" 274 $((nh - 22))
e2e_wait_unmapped app "$notice"

known=$(e2e_windows app)
wl_click "$WL_WIN" 151 347
manager=$(e2e_wait_new_window app $known)
known="$known $manager"
manager_before=$(geometry_of "$manager")
e2e_log "macro manager: $manager_before"
[ "$(cut -d' ' -f5 <<<"$manager_before")" = floating ] || e2e_fail "sway tiles the macro manager"

wl_click "$manager" 56 305
e2e_wait_notice app '^notice: ' >/dev/null
notice=$(e2e_wait_new_window app $known)
wl_screenshot "$(e2e_artifact "notice-$WL_PLATFORM.png")"
check_notice "$notice" "$manager"
[ "$(geometry_of "$manager")" = "$manager_before" ] ||
    e2e_fail "the notice moved or resized the manager: $(geometry_of "$manager")"
[ "$(geometry_of "$WL_WIN")" = "$main_before" ] ||
    e2e_fail "the notice moved or resized the main window: $(geometry_of "$WL_WIN")"

# The OK button at the notice's foot.
wl_click "$notice" 274 $((nh - 22))
e2e_wait_unmapped app "$notice"
e2e_running app || e2e_fail "the notice's OK ended the program"
