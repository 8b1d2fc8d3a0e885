#!/usr/bin/env bash
# Clicks and drags of vantor --demo that real pointer events must carry,
# whatever the window saw before them:
# - a click where the pointer already rests when a dialog closes, or when a
#   notice opens under it, reaches the control there (no move comes first);
# - the lighting speed slider dragged outside its strip follows to its last
#   stop, and a release above the strip still sends the value to the mouse.
source "$(dirname "$0")/e2e.sh"

e2e_begin
e2e_start_tray
config="$E2E_DIR/config"
# Effect 1 shows the speed slider; speed 1 puts its thumb on the first stop.
# The macro manager shows the set "Games".
"$E2E_BIN/vantorctl" --config-dir "$config" --device sim lighting effect 1 ';' lighting speed 1 \
    ';' macro create-set Games >/dev/null || e2e_fail "vantorctl could not make the settings"
e2e_start_demo "$config"
win=$E2E_WIN
log="${E2E_LOG[app]}"

# --- The speed slider: a strip from y 359 to 372, stops from x 876 to 1033.
# The lighting frame "> 0C 01 08 00 SEQ B5 LEN 01 BS ..." carries the speed
# step + 1 in the low half of BS.
xdotool mousemove --window "$win" 877 365 mousedown 1
xdotool mousemove --window "$win" 950 340 mousemove --window "$win" 1100 340
e2e_screenshot "$(e2e_artifact slider-dragged-outside.png)" "$win"
xdotool mouseup 1
e2e_wait_log app '^> 0C 01 08 00 [0-9A-F]{2} [0-9A-F]{2} [0-9A-F]{2} 01 [0-9A-F]5 ' >/dev/null
e2e_settle app "$win"  # the write's progress bar holds the window until it ends

# --- The macro manager and its dialogs, centred on the screen.
known=$(e2e_windows app)
e2e_click "$win" 151 347
manager=$(e2e_wait_new_window app $known)
known="$known $manager"
next_window() { e2e_wait_new_window app $known; }

# New, a name, Enter; then New again without moving the pointer.
e2e_click "$manager" 56 305
dialog=$(next_window)
e2e_type "$dialog" "one"
e2e_key "$dialog" Return
e2e_wait_unmapped app "$dialog"
e2e_click "$manager" 56 305
dialog=$(next_window)

# A name too long twice: the second notice opens where the first one's OK
# was clicked, under the resting pointer, and its OK must close it too.
e2e_type "$dialog" "abcdefghijklmnopqrstuvwxyz"
for attempt in 1 2; do
    e2e_key "$dialog" Return
    e2e_wait_notice_text app "$(e2e_language_text 240)"
    notice=$(e2e_wait_new_window app $known "$dialog")
    e2e_dismiss_notice app "$notice"
done
e2e_running app || e2e_fail "the program ended"
