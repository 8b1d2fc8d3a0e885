#!/usr/bin/env bash
# Dialogs and notices of vantor --demo under headless sway, natively (wayland)
# or on sway's Xwayland (xcb): the macro manager opens floating at its own
# size; the notice it shows for a new macro without a set floats over it
# (its middle inside the manager) while neither the manager nor the main
# window changes size; the notice's OK button closes it.
source "$(dirname "$0")/wayland.sh"

# geometry_of CON_ID: "X Y WIDTH HEIGHT FLOATING" of the window.
geometry_of() {
    local X Y WIDTH HEIGHT FLOATING VISIBLE
    wl_geometry "$1"
    echo "$X $Y $WIDTH $HEIGHT $FLOATING"
}

wl_begin "${1:-wayland}"
wl_start_demo "$E2E_DIR/config"
main_before=$(geometry_of "$WL_WIN")

known=$(wl_window_ids app)
wl_click "$WL_WIN" 151 347
manager=$(wl_wait_new_window app $known)
known="$known $manager"
manager_before=$(geometry_of "$manager")
e2e_log "macro manager: $manager_before"
read -r mx my mw mh mfloating <<<"$manager_before"
[ "$mfloating" = floating ] || e2e_fail "sway tiles the macro manager"

wl_click "$manager" 56 305
e2e_wait_notice app '^notice: ' >/dev/null
notice=$(wl_wait_new_window app $known)
read -r nx ny nw nh nfloating <<<"$(geometry_of "$notice")"
e2e_log "notice: $nx $ny $nw $nh $nfloating"
wl_screenshot "$(e2e_artifact "notice-$WL_PLATFORM.png")"
[ "$nfloating" = floating ] || e2e_fail "sway tiles the notice"
cx=$((nx + nw / 2)) cy=$((ny + nh / 2))
[ "$cx" -ge "$mx" ] && [ "$cx" -lt $((mx + mw)) ] && [ "$cy" -ge "$my" ] &&
    [ "$cy" -lt $((my + mh)) ] || e2e_fail "the notice's middle ($cx, $cy) is not over the manager"
[ "$(geometry_of "$manager")" = "$manager_before" ] ||
    e2e_fail "the notice moved or resized the manager: $(geometry_of "$manager")"
[ "$(geometry_of "$WL_WIN")" = "$main_before" ] ||
    e2e_fail "the notice moved or resized the main window: $(geometry_of "$WL_WIN")"

# The OK button at the notice's foot.
wl_click "$notice" 274 $((nh - 22))
wl_wait_window_gone app "$notice"
e2e_running app || e2e_fail "the notice's OK ended the program"
