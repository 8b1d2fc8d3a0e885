#!/usr/bin/env bash
# The button page of vantor --demo --trace, driven with real pointer and key
# events: each box opens its function menu, submenus open on hover, and each
# choice reaches the mouse as one key-assignment frame (device buttons 4 and
# 5 are numbered the other way round, so window button 4 is device button 4
# and window button 5 device button 3); the left click cannot be taken from
# the only button that has it; a dismissed menu changes nothing; rapid fire,
# the key combination and a macro go through their dialog or list.
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/button_page.sh"

e2e_begin
e2e_start_tray
config="$E2E_DIR/config"
# A library with two sets: only the first set's macros can be assigned.
"$E2E_BIN/vantorctl" --config-dir "$config" --device sim \
    macro create Games/Burst A t50 B \; macro create Games/Reload R \; \
    macro create Work/Sign S >/dev/null ||
    e2e_fail "vantorctl could not write the macro library"

e2e_start_demo "$config"
win=$E2E_WIN
log="${E2E_LOG[app]}"
# The windows always there: the main window and the tray's icon.
e2e_wait_tray_icon app >/dev/null
steady=$(e2e_windows app)

# Chooses entry E of box N's menu and prints the dialog that opens.
open_dialog() {
    local known menu
    known=$(e2e_windows app)
    menu=$(open_menu "$1")
    click_entry "$menu" "$2"
    e2e_wait_new_window app $known "$menu"
}
# Types VALUE into the rapid-fire dialog's interval box and confirms.
confirm_interval() {
    e2e_click "$1" 119 61
    e2e_key "$1" ctrl+a $(sed 's/./& /g' <<<"$2")
    e2e_click "$1" 294 120
}
# Waits for the notice that a step brings up (a window besides the main
# window, its tray icon and the given ones), confirms it and waits for it to go.
confirm_notice() {
    local notice
    notice=$(e2e_wait_new_window app $steady "$@")
    e2e_click "$notice" 274 80
    e2e_wait_unmapped app "$notice"
}

# Button 4 <- office shortcuts, "Copy" (Ctrl+C).
menu=$(open_menu 4)
office=$(open_submenu "$menu" 12)
e2e_screenshot "$(e2e_artifact office-menu.png)"
click_entry "$office" 1
written 04 '70 01 06'
e2e_wait_unmapped app "$office"
e2e_wait_unmapped app "$menu"

# Button 1 holds the only left click: disabling it is refused with a notice
# and nothing is sent.
before=$(key_frames)
menu=$(open_menu 1)
click_entry "$menu" 15
e2e_wait_unmapped app "$menu"
confirm_notice
[ "$(key_frames)" -eq "$before" ] || e2e_fail "the refused change was sent"

# With the left click on button 2 first, button 1 can be disabled.
click_entry "$(open_menu 2)" 1
written 01 '10 01 00'
click_entry "$(open_menu 1)" 15
written 00 '00 00 00'

# A dismissed menu leaves the slot and un-highlights its box (box 3 then looks
# like box 5 again, which was never opened).
before=$(key_frames)
menu=$(open_menu 3)
xdotool mousemove --window "$menu" 81 "$(entry_y 2)"
[ "$(e2e_pixel "$win" 84 "$(box_y 3)")" != "$(e2e_pixel "$win" 84 "$(box_y 5)")" ] ||
    e2e_fail "the box of the open menu is not marked"
e2e_click "$win" 560 640
e2e_wait_unmapped app "$menu"
e2e_wait_for "box 3 to lose its mark" \
    test "$(e2e_pixel "$win" 84 "$(box_y 3)")" = "$(e2e_pixel "$win" 84 "$(box_y 5)")"
[ "$(key_frames)" -eq "$before" ] || e2e_fail "dismissing the menu sent a key"

# Rapid fire on button 5 (device button 3): 300 is set back to 255 with a
# notice, and 255 is what is sent.
dialog=$(open_dialog 5 7)
e2e_click "$dialog" 119 61
e2e_key "$dialog" ctrl+a 3 0 0
confirm_notice "$dialog"
e2e_click "$dialog" 294 120
written 03 '30 FF 00'
e2e_wait_unmapped app "$dialog"
# 4 is refused and the dialog stays; 5 is accepted.
dialog=$(open_dialog 5 7)
confirm_interval "$dialog" 4
confirm_notice "$dialog"
grep -Eq "$(key_frame 03 '30 04 ')" "$log" && e2e_fail "rapid fire 4 was sent"
confirm_interval "$dialog" 5
written 03 '30 05 00'
e2e_wait_unmapped app "$dialog"

# Key combination on button 6: Shift ticked and the A key pressed.
dialog=$(open_dialog 6 10)
e2e_click "$dialog" 30 77
e2e_key "$dialog" a
e2e_screenshot "$(e2e_artifact shortcut.png)" "$dialog"
e2e_click "$dialog" 294 120
written 05 '70 02 04'
e2e_wait_unmapped app "$dialog"

# Button 7 <- macro "Burst" of the first set: the key frame names download
# slot 1 (loop type 2, once) and the macro follows in one packet for slot 1:
# press A, 50 ms, release A, 50 ms, press B, 50 ms, release B.
macros=$(open_macro_list 7 1)
e2e_screenshot "$(e2e_artifact macro-lists.png)"
click_entry "$macros" 1
written 06 '90 21 01'
e2e_wait_log app '^> 0C 01 0E 00 [0-9A-F]{2} 01 0D 01 30 32 04 B0 32 04 30 32 05 B0 00 05 ' >/dev/null
e2e_wait_unmapped app "$macros"

# Everything is saved: names as the menus and dialogs give them.
e2e_wait_file "$config/default0.psf" 'Shift\+A' --timeout 30 >/dev/null
psf=$(e2e_text "$config/default0.psf")
grep -q 'Copy' <<<"$psf" || e2e_fail "button 4's name was not saved"
grep -q 'Macro: Burst' <<<"$psf" || e2e_fail "button 7's name was not saved"
[ "$(grep -Ec "$(key_frame 04 '70 01 06')" "$log")" -eq 1 ] ||
    e2e_fail "Ctrl+C was written more than once"
e2e_screenshot "$(e2e_artifact buttons.png)" "$win"
