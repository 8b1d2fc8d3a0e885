#!/usr/bin/env bash
# vantor --demo driven by the keyboard alone, on a real X server with real
# key events: after the start no pointer event is sent. Tab walks the focus
# (its mark is looked for on the screen) to DPI level 1's value bar, Enter
# opens the value dialog, the arrows choose a step and Enter confirms it:
# the DPI frame goes out and the saved profile holds the step. Escape in the
# value dialog, the colour palette and the factory-reset dialog closes each
# without a frame and without touching the settings files. The lighting
# effect box opens its menu with Down; the menu takes the keys by itself,
# Down and Enter choose an effect (its frame goes out), Escape closes it
# with nothing chosen. Button 6's box opens its menu with Down and the key
# combination dialog with Enter on its entry; the dialog's key field takes
# Escape as the key, after which Enter confirms (one key frame with Escape's
# code); opened again, "a" is taken and Escape cancels (no frame).
#
# Frames in the trace: "> 0C 01 CMD 00 SEQ B5 LEN PAYLOAD...". Command 05:
# DPI levels (level byte, enable mask, level 1's register code, ...); 08:
# lighting.
source "$(dirname "$0")/e2e.sh"
source "$(dirname "$0")/button_page.sh"

e2e_begin
e2e_start_tray
config="$E2E_DIR/config"
ctl() { "$E2E_BIN/vantorctl" --config-dir "$config" "$@"; }
ctl --device sim lighting effect 1 >/dev/null || e2e_fail "vantorctl could not make the settings"
psf="$config/default0.psf"
level1() { e2e_text "$psf" | grep $'^\tXYSetting1Value=' | cut -d= -f2 | tr -d '\r'; }
before=$(level1)
[ -n "$before" ] || e2e_fail "no level 1 in $psf"

e2e_start_demo "$config"
win=$E2E_WIN
log="${E2E_LOG[app]}"
frames() { grep -cE "^> 0C 01 ${1:-0[0-9A-F]} " "$log" || true; }
frames_are() { [ "$(frames "$1")" -eq "$2" ]; }
files() { cat "$config"/*.psf "$config"/*.ini | md5sum; }

# The window has drawn its controls (the Reset button's plate).
e2e_wait_pixel_change "$win" 994 710 000000
xdotool windowfocus --sync "$win"

# The focus mark: its line starts accent blue at its top-left corner, one
# unit inside the control (on the control's edge when it is narrower than
# eight units, two units outside a control under sixteen units both ways).
mark=35A0DE
marked() { [ "$(e2e_pixel "$win" "$1" "$2")" = "$mark" ]; }
# The window's picture, to see that a key has been drawn.
shot() { e2e_screenshot "$E2E_DIR/shot.png" "$win" && md5sum <"$E2E_DIR/shot.png"; }
shot_differs() { [ "$(shot)" != "$1" ]; }
# One focus move with KEY (Tab, shift+Tab), once the window has drawn it.
step() {
    local before
    before=$(shot)
    e2e_key "$win" "$1"
    e2e_wait_for "the window to draw the focus move" shot_differs "$before"
}
# Moves the focus with KEY until the mark's corner is at (X, Y); the focus
# order goes round once at most.
tab_to() {
    local i
    for i in $(seq 200); do
        marked "$2" "$3" && return 0
        step "$1"
    done
    e2e_fail "$1 never reached the control at ($2, $3)"
}
# Presses KEY in the main window and prints the window that opens.
opens() {
    local known
    known=$(e2e_windows app)
    e2e_key "$win" "$1"
    e2e_wait_new_window app $known
}

# DPI level 1: its colour swatch (878, 93; 13 units square, the mark
# outside) and its value bar (881, 112; 7 units wide).
all=$(frames)
saved=$(files)
tab_to Tab 876 91
e2e_screenshot "$(e2e_artifact focus-swatch.png)" "$win"
dialog=$(opens space)
e2e_key "$dialog" Right Right Escape
e2e_wait_unmapped app "$dialog"

tab_to Tab 881 112
e2e_screenshot "$(e2e_artifact focus-value-bar.png)" "$win"
dialog=$(opens Return)
e2e_key "$dialog" Left Escape
e2e_wait_unmapped app "$dialog"

# The factory reset button (960, 700): Escape is no reset.
tab_to Tab 961 701
dialog=$(opens Return)
e2e_screenshot "$(e2e_artifact reset-dialog.png)" "$dialog"
e2e_key "$dialog" Escape
e2e_wait_unmapped app "$dialog"
[ "$(frames)" -eq "$all" ] || e2e_fail "Escape sent $(($(frames) - all)) frames"
[ "$(files)" = "$saved" ] || e2e_fail "Escape changed the settings files"

# Shift+Tab back to the value bar, three steps up, Enter: one DPI frame with
# level 1's new register code, and the profile saved with the step.
tab_to shift+Tab 881 112
dpi=$(frames 05)
dialog=$(opens Return)
e2e_key "$dialog" Right Right Right
e2e_screenshot "$(e2e_artifact dpi-value.png)" "$dialog"
e2e_key "$dialog" Return
e2e_wait_unmapped app "$dialog"
e2e_wait_for "the DPI frame" frames_are 05 $((dpi + 1))
after=$(printf '%04X' $((16#$before + 3)))
e2e_wait_file "$psf" $'^\tXYSetting1Value='"$after"'$' >/dev/null
[ "$(frames)" -eq $((all + 1)) ] || e2e_fail "$(($(frames) - all)) frames instead of one"
e2e_screenshot "$(e2e_artifact done.png)" "$win"

# The effect box (880, 300): Down opens its menu, which has the keys without
# being given them; the second effect is chosen with Down, Down, Enter.
tab_to Tab 881 301
lighting=$(frames 08)
menu=$(opens Down)
xdotool key --clearmodifiers Down Down
e2e_screenshot "$(e2e_artifact effect-menu.png)"
xdotool key --clearmodifiers Return
e2e_wait_unmapped app "$menu"
e2e_wait_for "the lighting frame" frames_are 08 $((lighting + 1))
settle() { e2e_settle app "$win"; }
settle
# Opened again and left with Escape: nothing is sent (counted after the
# next choice, the third effect, which sends one frame).
all=$(frames)
menu=$(opens Down)
xdotool key --clearmodifiers Down Escape
e2e_wait_unmapped app "$menu"
menu=$(opens Down)
xdotool key --clearmodifiers Down Down Down Return
e2e_wait_unmapped app "$menu"
e2e_wait_for "the third effect's frame" frames_are 08 $((lighting + 2))
settle
[ "$(frames)" -eq $((all + 1)) ] || e2e_fail "Escape in the effect menu sent a frame"

# Button 6's box (82, 226): Down opens its menu, Home goes to its first
# entry and Down nine times to the key combination entry, Enter opens the
# dialog.
tab_to Tab 83 227
combination() {
    local menu known
    menu=$(opens Down)
    known=$(e2e_windows app)
    xdotool key --clearmodifiers Home Down Down Down Down Down Down Down Down Down
    e2e_screenshot "$(e2e_artifact function-menu.png)"
    xdotool key --clearmodifiers Return
    e2e_wait_new_window app $known
}
keys=$(key_frames)
dialog=$(combination)
e2e_screenshot "$(e2e_artifact key-combination.png)" "$dialog"
e2e_key "$dialog" Escape
e2e_screenshot "$(e2e_artifact key-combination-taken.png)" "$dialog"
e2e_key "$dialog" Return
written 05 '70 00 29'
e2e_wait_unmapped app "$dialog"
dialog=$(combination)
e2e_key "$dialog" a Escape
e2e_wait_unmapped app "$dialog"
settle
[ "$(key_frames)" -eq $((keys + 1)) ] || e2e_fail "the cancelled key combination sent a frame"
