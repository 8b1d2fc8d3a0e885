# The button page of vantor's main window for end-to-end tests: where its
# boxes and menu rows are, opening a box's function menu and its submenus
# with real pointer events, and waiting for a choice to reach the mouse.
# Sourced after e2e.sh, once the program runs as `app` with --trace and its
# main window's id is in `win`.

# Layout of the left column (window coordinates, scale 1): box N's middle,
# entry N of a menu (22-unit rows from y 1), and a macro library's set N
# (after the manager entry and a 4-unit separator).
box_y() { echo $((81 + 233 * ($1 - 1) / 8 + 10)); }
entry_y() { echo $((1 + 22 * ($1 - 1) + 11)); }
set_y() { echo $((1 + 22 + 4 + 22 * ($1 - 1) + 11)); }

# A traced key-assignment frame: device button, then the three code bytes.
# Device buttons count from 0, and window buttons 4 and 5 are device
# buttons 4 and 3.
key_frame() { echo "^> 0C 01 04 00 [0-9A-F]{2} 01 04 $1 $2 "; }
key_frames() { grep -c "^> 0C 01 04 00 " "${E2E_LOG[app]}" || true; }

# After each write the progress bar shows (429 x 140, the size of the two
# dialogs) until the write's last frame has gone out, at least half a
# second; the main window takes no input meanwhile. It comes with the write,
# while the frames go out one after the other with their gaps, so a step
# waits for the bar first, then for its frame, then for the bar to go: the
# next step's clicks then reach the window and its new window is its own.
#
progress_shown() { e2e_progress_shown app "$win"; }
progress_gone() { e2e_progress_gone app "$win"; }
# written DEVICE_BUTTON CODE, right after the choice: the bar shows, the key
# frame is sent and the bar goes.
written() {
    e2e_wait_for "the progress bar" progress_shown
    e2e_wait_log app "$(key_frame "$1" "$2")" >/dev/null
    e2e_wait_for "the progress bar to go" progress_gone
}

# Clicks box N and prints the menu that opens.
open_menu() {
    local known
    known=$(e2e_windows app)
    e2e_click "$win" 163 "$(box_y "$1")"
    e2e_wait_new_window app $known
}
# Rests the pointer on entry N of popup P and prints the submenu that opens.
open_submenu() {
    local known
    known=$(e2e_windows app)
    xdotool mousemove --window "$1" 60 "$(entry_y "$2")"
    xdotool mousemove --window "$1" 81 "$(entry_y "$2")"
    e2e_wait_new_window app $known
}
click_entry() { e2e_click "$1" 81 "$(entry_y "$2")"; }

# Opens box N's menu, its macro library (entry 9) and the library's set S,
# and prints the set's list of macros.
open_macro_list() {
    local menu library known
    menu=$(open_menu "$1")
    library=$(open_submenu "$menu" 9)
    known=$(e2e_windows app)
    xdotool mousemove --window "$library" 81 "$(set_y "$2")"
    e2e_wait_new_window app $known
}
