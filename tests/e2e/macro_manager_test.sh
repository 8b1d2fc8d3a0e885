#!/usr/bin/env bash
# The macro manager of vantor --demo, opened from the main window and driven
# with real pointer and key events: a new macro needs a set; a set and a
# macro are made (a 25-character name refused, a 24-character one taken);
# "a" and "b" typed on the keyboard are recorded with their delays; a delay
# edited to 20 000 000 ms is kept as 15 300 000; a move of 0 becomes 1; the
# loop count box turns 300 into 255 and 0 into 1; a damaged library file is
# not imported and the library stays as it was; an exported library brings a
# deleted macro back when imported; closing leaves the program; the macro is
# then assigned to a button from the main window's button menu and reaches
# the mouse with its loop count, keys and delays.
# What the windows did is read from the library file, the notices and the
# traced frames.
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/button_page.sh"

e2e_begin
e2e_start_tray
config="$E2E_DIR/config"
library="$config/MacroLibraryFile.mlf"
e2e_start_demo "$config"
win=$E2E_WIN

known=$(e2e_windows app)
e2e_click "$win" 151 347
manager=$(e2e_wait_new_window app $known)
known="$known $manager"

# Window coordinates in the manager (layout units at scale 1).
record_x=424 record_y=69
new_macro() { e2e_click "$manager" 56 305; }

# The new window over the manager (a dialog, popup or notice).
next_window() { e2e_wait_new_window app $known; }
# Dismisses the notice window with its OK button.
dismiss() { e2e_dismiss_notice app "$1"; }
# Action I (0-335) of the first macro of the first set, as 8 hex digits.
action() {
    e2e_text "$library" | sed -n 's/^[[:space:]]*AllAction=//p' | head -n1 |
        cut -c$(($1 * 8 + 1))-$(($1 * 8 + 8))
}
action_is() { [ "$(action "$1")" = "$2" ]; }
# The milliseconds of delay action I.
delay_ms() {
    local code
    code=$(action "$1")
    [ "${code:0:2}" = 03 ] || e2e_fail "action $1 is $code, not a delay"
    echo $((16#${code:2}))
}

# A new macro with no set: a warning in the window's language, nothing changes.
new_macro
e2e_wait_notice app "^notice: $(e2e_language_text 424) \\| $(e2e_language_text 445)\$" >/dev/null
dismiss "$(next_window)"
e2e_wait_file "$library" '^MacroSetNum=0' >/dev/null

# A set from the set list's "[+]Add a Macro Set" (the second item after the
# separator, the list being empty).
e2e_click "$manager" 100 69
list=$(next_window)
e2e_click "$manager" 80 96
e2e_wait_unmapped app "$list"
dialog=$(next_window)
e2e_type "$dialog" "Games"
e2e_key "$dialog" Return
e2e_wait_unmapped app "$dialog"
e2e_wait_file "$library" '^[[:space:]]*MacroSet0Name=Games$' >/dev/null

# Names of 25 characters are refused with a notice; 24 are taken.
long24="abcdefghijklmnopqrstuvwx"
new_macro
dialog=$(next_window)
e2e_type "$dialog" "${long24}y"
e2e_key "$dialog" Return
e2e_wait_notice_text app "$(e2e_language_text 240)"
notice=$(e2e_wait_new_window app $known "$dialog")
e2e_screenshot "$(e2e_artifact name-too-long.png)" "$notice"
# Enter on the notice is the notice's: it must not confirm the dialog again.
# Enter answers the notice (its OK button) and does not reach the name
# dialog beneath it.
e2e_key "$notice" Return
e2e_wait_unmapped app "$notice"
e2e_no_new_notice app
e2e_running app || e2e_fail "the name dialog went away with the notice"
e2e_key "$dialog" ctrl+a
e2e_type "$dialog" "$long24"
e2e_key "$dialog" Return
e2e_wait_unmapped app "$dialog"
e2e_wait_file "$library" "^[[:space:]]*MacroKey0Name=$long24\$" >/dev/null
e2e_text "$library" | grep -q "${long24}y" && e2e_fail "the 25-character name was kept"

# Recording: the record button turns red once the keyboard is being watched;
# "a" and "b" pressed and released with pauses between them.
idle_record=$(e2e_pixel "$manager" "$record_x" 62)
recording() { [ "$(e2e_pixel "$manager" "$record_x" 62)" != "$idle_record" ]; }
e2e_click "$manager" "$record_x" "$record_y"
e2e_wait_for "the record button to show recording" recording
# The pauses are what is recorded: they are the test's input, not waits.
xdotool keydown a
sleep 0.3
xdotool keyup a
sleep 0.2
xdotool keydown b
sleep 0.25
xdotool keyup b
e2e_click "$manager" "$record_x" "$record_y"
e2e_wait_file "$library" '^[[:space:]]*MacroActionNum=7$' >/dev/null
e2e_wait_file "$library" '^[[:space:]]*MacroCommandActionNum=4$' >/dev/null
e2e_screenshot "$(e2e_artifact recorded.png)" "$manager"
# a down, delay, a up, delay, b down, delay, b up; each delay at least the
# pause before its key (the X server's own times), at most 4095 ms.
[ "$(action 0)$(action 2)$(action 4)$(action 6)" = 41000000418000004200000042800000 ] ||
    e2e_fail "recorded keys $(action 0) $(action 2) $(action 4) $(action 6)"
for step in "1 290" "3 190" "5 240"; do
    set -- $step
    ms=$(delay_ms "$1")
    [ "$ms" -ge "$2" ] && [ "$ms" -le 4095 ] || e2e_fail "delay $1 of $ms ms"
done

# The first delay (row 2 of the action list) edited to 20 000 000 ms.
e2e_click "$manager" 260 88
e2e_click "$manager" 240 305
dialog=$(next_window)
e2e_key "$dialog" ctrl+a
e2e_type "$dialog" 20000000
e2e_key "$dialog" Return
e2e_wait_unmapped app "$dialog"
e2e_wait_for "the delay to be stored as 15300000 ms" action_is 1 03E975A0

# Insert "Move right" (the seventh item of the insert menu) with distance 0.
e2e_click "$manager" 434 235
menu=$(next_window)
e2e_click "$manager" 434 $((246 + 1 + 22 * 6 + 11))
e2e_wait_unmapped app "$menu"
dialog=$(next_window)
e2e_key "$dialog" ctrl+a
e2e_type "$dialog" 0
e2e_key "$dialog" Return
e2e_wait_unmapped app "$dialog"
e2e_wait_for "a move right of 1 at the end" action_is 7 E5000001
e2e_wait_file "$library" '^[[:space:]]*MacroActionNum=8$' >/dev/null

# The loop count box: 300 becomes 255, 0 becomes 1. The box's own text is
# seen through the next key: one digit less of "255" is 25, a digit after
# "1" makes 12.
e2e_click "$manager" 483 194
e2e_key "$manager" ctrl+a
e2e_type "$manager" 300
e2e_wait_file "$library" '^[[:space:]]*MacroKey0LoopNum=255$' >/dev/null
e2e_key "$manager" BackSpace
e2e_wait_file "$library" '^[[:space:]]*MacroKey0LoopNum=25$' >/dev/null
e2e_key "$manager" ctrl+a
e2e_type "$manager" 0
e2e_wait_file "$library" '^[[:space:]]*MacroKey0LoopNum=1$' >/dev/null
e2e_type "$manager" 2
e2e_wait_file "$library" '^[[:space:]]*MacroKey0LoopNum=12$' >/dev/null
e2e_no_new_notice app

# Importing a damaged library: told, and the library and its file stay.
printf '[MacroLibrary]\nMacroSetNum=1\n\tMacroSet0Name=Broken\n\t\tMacroKeyNum=1\n' \
    >"$E2E_DIR/damaged.mlf"
before=$(md5sum <"$library")
e2e_click "$manager" 472 345
chooser=$(next_window)
e2e_type "$chooser" "$E2E_DIR/damaged.mlf"
e2e_key "$chooser" Return
e2e_wait_unmapped app "$chooser"
e2e_wait_notice app "damaged\\.mlf" >/dev/null
dismiss "$(next_window)"
[ "$(md5sum <"$library")" = "$before" ] || e2e_fail "the failed import changed the library file"

# Export (the suffix is added), delete the macro after its confirmation, and
# import the exported file: the macro is back and the library is as before.
e2e_click "$manager" 376 345
chooser=$(next_window)
e2e_type "$chooser" "$E2E_DIR/saved"
e2e_key "$chooser" Return
e2e_wait_unmapped app "$chooser"
e2e_wait_file "$E2E_DIR/saved.mlf" "^[[:space:]]*MacroKey0Name=$long24\$" >/dev/null
e2e_click "$manager" 60 116
e2e_click "$manager" 144 305
e2e_wait_notice app "$long24" >/dev/null
dismiss "$(next_window)"
e2e_wait_file "$library" '^[[:space:]]*MacroKeyNum=0$' >/dev/null
e2e_click "$manager" 472 345
chooser=$(next_window)
e2e_type "$chooser" "$E2E_DIR/saved.mlf"
e2e_key "$chooser" Return
e2e_wait_unmapped app "$chooser"
e2e_wait_file "$library" "^[[:space:]]*MacroKey0Name=$long24\$" >/dev/null
[ "$(md5sum <"$library")" = "$before" ] || e2e_fail "the imported library differs from the exported one"
e2e_no_new_notice app

e2e_close "$manager"
e2e_wait_unmapped app "$manager"
e2e_running app || e2e_fail "closing the macro manager ended the program"
[ "$(md5sum <"$library")" = "$before" ] || e2e_fail "closing after the failed import changed the library"
e2e_text "$library" | grep -q "MacroKey0Name=$long24" || e2e_fail "the macro is gone"

# Back in the main window, the macro (the only one of the first set) is
# chosen for button 7 (device button 6) from its menu's macro library. The
# key frame names download slot 1, loop type 2 (counted) and the 12 loops
# typed above; the macro follows in one packet for slot 1 with one group per
# key or move: its kind (with 0x80 for a release), the delay after it in 12
# bits (the edited 15 300 000 ms go as 4095, the most a group holds) and the
# mouse's code (a 04, b 05, a move right of 1).
macros=$(open_macro_list 7 1)
click_entry "$macros" 1
written 06 '90 21 0C'
e2e_wait_unmapped app "$macros"
group() { printf '%02X %02X %02X' $(($1 | $2 >> 8)) $(($2 & 0xFF)) "$3"; }
packet="01 10 01 $(group 0x30 4095 0x04) $(group 0xB0 "$(delay_ms 3)" 0x04)"
packet+=" $(group 0x30 "$(delay_ms 5)" 0x05) $(group 0xB0 0 0x05) $(group 0x40 0 0x01)"
e2e_wait_log app "^> 0C 01 0E 00 [0-9A-F]{2} $packet( 00)*\$" >/dev/null
[ "$(grep -c '^> 0C 01 0E ' "${E2E_LOG[app]}")" -eq 1 ] || e2e_fail "the macro was sent more than once"
e2e_screenshot "$(e2e_artifact assigned.png)" "$win"
