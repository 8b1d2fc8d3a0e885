#!/usr/bin/env bash
# The bare floor program on a real X server with a real XEmbed tray: the window
# maps and paints, the tray embeds and paints the icon, and pointer and key
# input reach the window, the icon and the icon's menu. Closing the window leaves
# the program in the tray; the menu brings it back and ends it.
source "$(dirname "$0")/e2e.sh"

e2e_begin
e2e_start_tray
e2e_start floor env VANTOR_BENCH_REPORT=1 "$E2E_BIN/vantor-bench-floor" --tray

e2e_wait_log floor '^tray-available yes$' >/dev/null
win=$(e2e_wait_window floor '^vantor-bench-floor$')
e2e_wait_log floor '^first-paint [0-9]+$' >/dev/null
[ "$(e2e_pixel "$win" 500 300)" = 0F0F0F ] || e2e_fail "the window is not painted"

e2e_click "$win" 200 150
e2e_wait_log floor '^input-press [0-9]+$' >/dev/null
e2e_key "$win" a
e2e_wait_log floor '^key A$' >/dev/null

icon=$(e2e_wait_tray_icon floor)
[ "$(e2e_pixel "$icon" 11 11)" = C82828 ] || e2e_fail "the tray does not show the icon"
e2e_screenshot "$(e2e_artifact tray.png)"
e2e_double_click "$icon" 11 11
e2e_wait_log floor '^tray-activated double-click$' >/dev/null

# Closed, the window goes away and the program stays in the tray.
e2e_close "$win"
e2e_wait_log floor '^closed$' >/dev/null
e2e_wait_unmapped floor "$win"
e2e_running floor || e2e_fail "closing the window ended the program"

# Menu rows: "Show" in the upper half, "Exit" in the lower half.
choose() {
    local known menu X Y WIDTH HEIGHT
    known=$(e2e_windows floor)
    e2e_click "$icon" 11 11 3
    menu=$(e2e_wait_new_window floor $known)
    e2e_geometry "$menu"
    e2e_click "$menu" $((WIDTH / 2)) $(($1 * HEIGHT / 4))
}
choose 1
e2e_wait_log floor '^menu Show$' >/dev/null
e2e_wait_window floor '^vantor-bench-floor$' >/dev/null

choose 3
e2e_wait_log floor '^menu Exit$' >/dev/null
e2e_wait_gone floor
[ "${E2E_STATUS[floor]}" -eq 0 ] || e2e_fail "exit status ${E2E_STATUS[floor]}"
