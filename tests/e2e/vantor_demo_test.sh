#!/usr/bin/env bash
# vantor --demo on a real X server with a real XEmbed tray, driven by real
# pointer events: a click on 250 Hz sends one polling frame; a second start
# hands over and brings the window back; the window's close button leaves
# the program and its icon; the virtual mouse's DPI button shows the
# on-screen display and changes the profile; the window manager's close
# (Alt+F4) ends the program, and the rate and the new level are saved, the
# rate spelt "250Hz" as a change the mouse made itself is stored; the tray's
# exit command ends the next run. Every thread the program starts carries a
# name that says what it is.
source "$(dirname "$0")/e2e.sh"

# The on-screen display: a 180 x 140 window of the program.
display_shown() {
    local w size
    for w in $(xdotool search --maxdepth 1 --onlyvisible --pid "${E2E_PID[app]}" 2>/dev/null); do
        # A menu closing meanwhile has no geometry any more.
        size=$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | grep -E '^(WIDTH|HEIGHT)=' |
            tr '\n' ' ') || continue
        [ "$size" = "WIDTH=180 HEIGHT=140 " ] && return 0
    done
    return 1
}

# The names of the program's threads, one a line.
thread_names() { cat /proc/"${E2E_PID[app]}"/task/*/comm 2>/dev/null; }
named_threads_up() {
    local names
    names=$(thread_names)
    for n in reader-cable reader-receiver writer saver; do
        grep -qx "$n" <<<"$names" || return 1
    done
}

e2e_begin
e2e_start_tray
config="$E2E_DIR/config"
# The header clicked on below is drawn once the mouse has answered.
e2e_start_demo "$config"
win=$E2E_WIN
e2e_wait_pixel_change "$win" 900 485 000000
e2e_screenshot "$(e2e_artifact start.png)" "$win"
e2e_wait_for "the named reader, writer and saver threads" named_threads_up
# Only the main thread keeps the program's own name.
[ "$(thread_names | grep -cx vantor)" = 1 ] ||
    e2e_fail "threads without a name: $(thread_names | tr '\n' ' ')"

# The polling header (DPI and lighting open at the start: y 473), then the
# 250 Hz button under it (header at 293 once lighting has closed), once the
# opened panel has drawn it.
before=$(e2e_pixel "$win" 950 375)
e2e_click "$win" 900 485
e2e_wait_pixel_change "$win" 950 375 "$before"
e2e_click "$win" 950 375
# The payload is the report interval: 4 ms. That it is written once is
# checked once the program has ended and can write nothing more.
e2e_wait_log app '^> 0C 01 07 00 [0-9A-F]{2} 01 01 04 ' >/dev/null
e2e_screenshot "$(e2e_artifact polling.png)" "$win"
# The progress bar holds the window until the write has ended.
e2e_settle app "$win"

# The virtual mouse's DPI button, pressed from the tray's demo menu (the
# submenu below the exit entry): the on-screen display comes up, and the
# profile takes the mouse's new level (saved with the rest at the end).
icon=$(e2e_wait_tray_icon app)
known=$(e2e_windows app)
e2e_click "$icon" 11 11 3
menu=$(e2e_wait_new_window app $known)
e2e_key "$menu" Down Down Down Right Return
e2e_wait_log app '^< 05 06 00 [0-9A-F]{2} 03 ' >/dev/null
e2e_wait_for "the on-screen display" display_shown

# The window's own close button hides it; the program stays in the tray.
e2e_click "$win" 1099 19
e2e_wait_unmapped app "$win"
e2e_running app || e2e_fail "the close button ended the program"
icon=$(e2e_wait_tray_icon app)

# A second start asks the first to show itself and ends.
e2e_start second "$E2E_BIN/vantor" --demo --config-dir "$config"
e2e_wait_gone second
[ "${E2E_STATUS[second]}" -eq 0 ] || e2e_fail "the second start exited with ${E2E_STATUS[second]}"
win=$(e2e_wait_window app 'Gaming Mouse')

# The window manager's close (Alt+F4) ends the program, with its save.
e2e_close "$win"
e2e_wait_gone app
[ "${E2E_STATUS[app]}" -eq 0 ] || e2e_fail "exit status ${E2E_STATUS[app]} after the close"
e2e_wait_file "$config/default0.psf" 'CurrentDPILevelValue=02' >/dev/null
saved=$(e2e_text "$config/default0.psf")
grep -q 'PollingRateName=250Hz$' <<<"$saved" ||
    e2e_fail "the rate the mouse reported was not saved as 250Hz: $(grep PollingRateName <<<"$saved")"
grep -q 'PollingRateValue=010000' <<<"$saved" || e2e_fail "250 Hz was not saved as index 1"
grep -q 'CurrentDPILevelValue=02' <<<"$saved" ||
    e2e_fail "the mouse's new level was not saved: $(grep CurrentDPI <<<"$saved")"
[ "$(grep -c '^> 0C 01 07 00' "${E2E_LOG[app]}")" -eq 1 ] ||
    e2e_fail "the polling rate was written more than once"

# The next run: the icon's menu, its second entry ends the program.
e2e_start again "$E2E_BIN/vantor" --demo --config-dir "$config"
e2e_wait_window again 'Gaming Mouse' >/dev/null
icon=$(e2e_wait_tray_icon again)
known=$(e2e_windows again)
e2e_click "$icon" 11 11 3
menu=$(e2e_wait_new_window again $known)
e2e_key "$menu" Down Down Return
e2e_wait_gone again
[ "${E2E_STATUS[again]}" -eq 0 ] || e2e_fail "exit status ${E2E_STATUS[again]} after the exit command"
