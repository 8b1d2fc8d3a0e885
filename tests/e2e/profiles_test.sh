#!/usr/bin/env bash
# The profiles page of vantor --demo, driven with real pointer and key events
# through the profile list of button 3502 and its slot menu: switching sends
# the key and settings frames and no power frame; adding names the next
# hidden profile; the first entry switches to profile 0; removing the current
# profile is refused with a notice; removing profile 0 puts it last in the
# show list; rename, export and import reach the files, and an imported
# profile is sent with the next change, not at the import.
source "$(dirname "$0")/e2e.sh"

e2e_begin
e2e_start_tray
config="$E2E_DIR/config"
ini="$config/config.ini"

# Profile 1 (the second) differs from profile 0 in a button, a DPI level, the
# debounce time and the sleep time. vantorctl counts profiles from 1.
"$E2E_BIN/vantorctl" --config-dir "$config" --device sim profile switch 2 ';' button 2 middle \
    ';' dpi 1 900 ';' debounce 8 ';' sleep 8 ';' profile switch 1 >/dev/null
# The file to import: DPI level 1 at 1200 and a debounce time of 12 ms.
"$E2E_BIN/vantorctl" --config-dir "$E2E_DIR/other" --device sim dpi 1 1200 ';' debounce 12 \
    ';' profile export "$E2E_DIR/imported.psf" >/dev/null

e2e_start_demo "$config"
win=$E2E_WIN
known=$(e2e_windows app)

# Entry N (1-7) of the profile list is a 25-unit row from y 519; the slot
# menu of entry N opens at x 1265, 20 units above the entry's top.
entry_y() { echo $((519 + 25 * ($1 - 1) + 12)); }
open_list() {
    e2e_click "$win" 1074 710
    list=$(e2e_wait_new_window app $known)
}
choose_entry() {
    open_list
    e2e_click "$win" 1150 "$(entry_y "$1")"
    e2e_wait_unmapped app "$list"
}
# Slot menu item K (0 import, 1 export, 2 rename, 3 remove) of entry N.
slot_menu() {
    open_list
    e2e_click "$win" 1150 "$(entry_y "$1")" 3
    local menu
    menu=$(e2e_wait_new_window app $known "$list")
    e2e_click "$win" 1320 $((519 + 25 * ($1 - 1) - 20 + 1 + 22 * $2 + 11))
    e2e_wait_unmapped app "$menu"
}
next_window() { e2e_wait_new_window app $known; }
# The window takes no input while a write's progress bar is up.
settle() { e2e_settle app "$win"; }
dismiss() { e2e_dismiss_notice app "$1"; }

# Frames written since line MARK of the trace, status queries left out.
mark() { mark=$(wc -l <"${E2E_LOG[app]}"); }
writes() { tail -n +$((mark + 1)) "${E2E_LOG[app]}" | grep '^> 0C 01 ' | grep -v '^> 0C 01 20 ' || true; }
written() { writes | grep -q "^> 0C 01 $1 "; }
wait_written() { e2e_wait_for "a frame of command $1" written "$1"; }
# The value byte of the last debounce frame since the mark.
debounce_sent() { writes | grep '^> 0C 01 0A ' | tail -n1 | cut -d' ' -f9; }
ini_has() { e2e_wait_file "$ini" "$1" >/dev/null; }

# The scan at start-up asks for every group to be compared with the mouse;
# when that write came before the mouse's status reply allowed writing, the
# request waits for the next write. Choosing the current profile (entry 2)
# makes that write now (it sends nothing: the mouse holds profile 0), so the
# switch below carries only its own groups.
choose_entry 2
settle

# Switching to profile 1 (entry 3): its keys, DPI and debounce go out, the
# power group (the sleep time differs too) does not.
mark
choose_entry 3
wait_written 04
wait_written 05
wait_written 0A
[ "$(debounce_sent)" = 08 ] || e2e_fail "debounce $(debounce_sent) sent for profile 1"
writes | grep -q '^> 0C 01 0B ' && e2e_fail "a switch sent the power frame"
writes | grep -Ev '^> 0C 01 0[4-9A] ' && e2e_fail "a switch sent more than keys and settings"
settle

# Adding (entry 7) with two profiles shown names profile 2 and shows three.
choose_entry 7
dialog=$(next_window)
e2e_screenshot "$(e2e_artifact add-profile.png)" "$dialog"
e2e_key "$dialog" ctrl+a
e2e_type "$dialog" "Third one"
e2e_key "$dialog" Return
e2e_wait_unmapped app "$dialog"
ini_has '^ProfileShowCount=3$'
e2e_wait_file "$config/default2.psf" '^ProfileName=Third one$' >/dev/null
open_list
e2e_screenshot "$(e2e_artifact profile-list.png)"
e2e_close "$list"
e2e_wait_unmapped app "$list"

# The first entry switches to profile 0: its own debounce goes out.
mark
choose_entry 1
wait_written 0A
[ "$(debounce_sent)" != 08 ] || e2e_fail "the first entry did not switch to profile 0"
settle
mark
choose_entry 3
e2e_wait_for "profile 1's debounce" eval '[ "$(debounce_sent)" = 08 ]'
settle

# Removing the current profile is refused with a notice; nothing changes.
before=$(md5sum <"$ini")
slot_menu 3 3
e2e_wait_notice_text app "$(e2e_language_text 376)"
dismiss "$(next_window)"
[ "$(md5sum <"$ini")" = "$before" ] || e2e_fail "refused removal changed config.ini"

# Removing profile 0 while profile 1 is current: 1, 2, 3, 4, 0, two shown.
slot_menu 2 3
ini_has '^ProfileShowCount=2$'
[ "$(e2e_text "$ini" | grep -E '^ProfileShowList[0-4]=' | cut -d= -f2 | tr -d '\n')" = 12340 ] ||
    e2e_fail "show list $(e2e_text "$ini" | grep '^ProfileShowList' | tr '\n' ' ')"
e2e_no_new_notice app

# Rename profile 1 (now entry 2): the name is saved in its file at once.
slot_menu 2 2
dialog=$(next_window)
e2e_screenshot "$(e2e_artifact rename-profile.png)" "$dialog"
e2e_key "$dialog" ctrl+a
e2e_type "$dialog" "Sniper"
e2e_key "$dialog" Return
e2e_wait_unmapped app "$dialog"
e2e_wait_file "$config/default1.psf" '^ProfileName=Sniper$' >/dev/null

# Export profile 1 through the save dialog (the suffix is added).
slot_menu 2 1
chooser=$(next_window)
e2e_type "$chooser" "$E2E_DIR/exported"
e2e_key "$chooser" Return
e2e_wait_unmapped app "$chooser"
e2e_wait_file "$E2E_DIR/exported.psf" '^ProfileName=Sniper$' >/dev/null
e2e_wait_file "$E2E_DIR/exported.psf" '^KeyDebounce=8$' >/dev/null

# Import into profile 1 through the file dialog: saved, not sent. The next
# change (250 Hz) carries the imported DPI and debounce in its own write, so
# the polling frame comes before the debounce frame.
mark
slot_menu 2 0
chooser=$(next_window)
e2e_type "$chooser" "$E2E_DIR/imported.psf"
e2e_key "$chooser" Return
e2e_wait_unmapped app "$chooser"
e2e_wait_file "$config/default1.psf" '^KeyDebounce=12$' >/dev/null
e2e_screenshot "$(e2e_artifact imported.png)" "$win"
e2e_click "$win" 900 485
e2e_click "$win" 950 375
wait_written 07
wait_written 0A
[ "$(debounce_sent)" = 0C ] || e2e_fail "debounce $(debounce_sent) sent after the import"
order=$(writes | cut -d' ' -f4 | tr '\n' ' ')
case "$order" in
    *05*07*0A*) ;;
    *) e2e_fail "the import was written by itself or not at all: commands $order" ;;
esac
e2e_no_new_notice app
