#!/usr/bin/env bash
# The DPI and lighting panels of vantor --demo with real pointer events on a
# real X server: each accepted click reaches the mouse as its frame, a
# refused or cancelled one sends nothing, and every lighting effect keeps its
# own colours and selections.
#
# Frames in the trace: "> 0C 01 CMD 00 SEQ B5 LEN PAYLOAD...". Commands 05
# (DPI levels: level byte, enable mask, ...), 06 (DPI colours), 08 (lighting:
# effect, level byte, ...).
source "$(dirname "$0")/e2e.sh"

e2e_begin
e2e_start_tray
config="$E2E_DIR/config"
ctl() { "$E2E_BIN/vantorctl" --config-dir "$config" "$@"; }

# The settings folder, made by vantorctl; effect 6 then gets exactly its
# first two colours selected (fields 60-69 of Lighting1ColorSelected), which
# the window alone cannot reach while the hidden places stay selected.
ctl --device sim lighting effect 1 >/dev/null || e2e_fail "vantorctl could not make the settings"
psf="$config/default0.psf"
e2e_text "$psf" | awk '
    /^\tLighting1ColorSelected=/ {
        p = index($0, "=")
        $0 = substr($0, 1, p + 180) "01|01|00|00|00|00|00|00|00|00;" substr($0, p + 211)
    }
    { print }' | iconv -f UTF-8 -t UTF-16LE >"$E2E_DIR/profile.utf16"
{ printf '\xff\xfe'; cat "$E2E_DIR/profile.utf16"; } >"$psf"
# Effect 2's and effect 6's selections as the profile file holds them.
selections() { e2e_text "$psf" | grep $'^\tLighting1ColorSelected=' | cut -d= -f2; }
[ "$(selections | cut -c181-210)" = "01|01|00|00|00|00|00|00|00|00;" ] ||
    e2e_fail "the prepared profile does not hold effect 6's two colours"

e2e_start_demo "$config"
win=$E2E_WIN
log="${E2E_LOG[app]}"

# Setting frames so far (the status queries, command 20, are not counted).
frames() { grep -cE "^> 0C 01 ${1:-0[0-9A-F]} " "$log" || true; }
# Waits until the frames of a command number exactly N.
frames_are() { [ "$(frames "$1")" -eq "$2" ]; }
wait_frames() { e2e_wait_for "$3 frames of command $1" frames_are "$1" "$2"; }
# Clicks the main window at X Y (CLICK: e2e_click or e2e_double_click) and
# prints the id of the window that opens (a menu, a dialog, a notice).
opens() {
    local click="$1" known
    known=$(e2e_windows app)
    "$click" "$win" "$2" "$3"
    e2e_wait_new_window app $known
}
wait_closed() { e2e_wait_unmapped app "$1"; }

e2e_screenshot "$(e2e_artifact start.png)" "$win"

# --- DPI panel: columns 37 units apart from x 884; boxes at y 79, colours
# at 99, value bars at 162 (the panel under its header at 37).
col() { echo $((884 + 37 * ($1 - 1))); }

# Levels 1-6 enabled, level 2 current. Disabling it makes level 1 current:
# level byte 0x15 (5 levels, ordinal 0 + 1), mask 3D, one frame.
dpi=$(frames 05)
e2e_click "$win" "$(col 2)" 79
e2e_wait_log app '^> 0C 01 05 00 [0-9A-F]{2} [0-9A-F]{2} 12 15 3D ' >/dev/null
wait_frames 05 $((dpi + 1)) "one more"
# The window takes no input while a write's progress bar is up.
settle() { e2e_settle app "$win"; }
settle

# Levels 3-6 go too; level 1 alone is left (level byte 0x11, mask 01).
for level in 3 4 5 6; do
    e2e_click "$win" "$(col "$level")" 79
    settle
done
e2e_wait_log app '^> 0C 01 05 00 [0-9A-F]{2} [0-9A-F]{2} 12 11 01 ' >/dev/null
box_before=$(e2e_pixel "$win" "$(col 1)" 79)
e2e_screenshot "$(e2e_artifact one-level.png)" "$win"
# Its box stays ticked and nothing is sent (counted at the next frames).
dpi=$(frames 05)
all=$(frames)
e2e_click "$win" "$(col 1)" 79
[ "$(e2e_pixel "$win" "$(col 1)" 79)" = "$box_before" ] || e2e_fail "the last level's box changed"

# The value dialog: cancelled, nothing; dragged past the slider's right end
# and confirmed, level 1 takes the sensor's last step.
dialog=$(opens e2e_click "$(col 1)" 162)
e2e_screenshot "$(e2e_artifact dpi-value.png)" "$dialog"
e2e_click "$dialog" 384 120 # cancel
wait_closed "$dialog"
dialog=$(opens e2e_click "$(col 1)" 162)
# The thumb stands at level 1's step 7 of 160: x 75 + 7 * 277 / 159.
xdotool mousemove --window "$dialog" 87 73 mousedown 1
xdotool mousemove --window "$dialog" 250 110 mousemove --window "$dialog" 600 130
xdotool mouseup 1
e2e_screenshot "$(e2e_artifact dpi-value-dragged.png)" "$dialog"
e2e_click "$dialog" 294 120 # confirm
wait_closed "$dialog"
e2e_wait_for "the confirmed step's frame" frames_are 05 $((dpi + 1))
settle

# The palette on level 1's colour: a click on its dark background and the
# cross change nothing; a colour of the left area, confirmed, is sent.
dialog=$(opens e2e_click "$(col 1)" 99)
e2e_click "$dialog" 246 30
e2e_screenshot "$(e2e_artifact palette.png)" "$dialog"
e2e_click "$dialog" 487 13 # close
wait_closed "$dialog"
dialog=$(opens e2e_click "$(col 1)" 99)
picked=$(e2e_pixel "$dialog" 100 150)
e2e_click "$dialog" 100 150
e2e_click "$dialog" 425 244 # confirm
wait_closed "$dialog"
rgb="${picked:0:2} ${picked:2:2} ${picked:4:2}"
e2e_wait_log app "^> 0C 01 06 00 [0-9A-F]{2} [0-9A-F]{2} 18 ${rgb^^} " >/dev/null
settle
# Since the refused box: the confirmed step and the colour, nothing else.
[ "$(frames)" -eq $((all + 2)) ] ||
    e2e_fail "a refused click or a cancelled dialog sent something ($((all + 2)) frames expected, $(frames) sent)"

# --- Lighting panel (under its header at 263): the effect box at y 311, its
# menu's rows 22 high from y 323, colour choices 30 apart from x 874 at 414.
choose_effect() { # menu row 0-7
    local menu
    menu=$(opens e2e_click 974 311)
    e2e_click "$win" 974 $((334 + 22 * $1))
    wait_closed "$menu"
}
choice() { echo $((874 + 30 * $1)); }
# The lighting frame from the block length on, the sequence number left out.
last_lighting() { grep -E '^> 0C 01 08 ' "$log" | tail -n1 | cut -d' ' -f8-; }

# A second click on the box closes its menu (and does not open it again:
# the next choice's click would then close it instead).
menu=$(opens e2e_click 974 311)
e2e_click "$win" 974 311
wait_closed "$menu"

light=$(frames 08)
choose_effect 1 # effect 2, its seven colours selected: 7 x 3 + 3 = 0x18
e2e_wait_log app '^> 0C 01 08 00 [0-9A-F]{2} [0-9A-F]{2} 18 02 ' >/dev/null
settle
# A single click unselects its third colour (after the double-click interval).
e2e_click "$win" "$(choice 2)" 414
e2e_wait_log app '^> 0C 01 08 00 [0-9A-F]{2} [0-9A-F]{2} 15 02 ' >/dev/null
settle
# A double click on the first opens the palette and does not toggle it.
dialog=$(opens e2e_double_click "$(choice 0)" 414)
picked=$(e2e_pixel "$dialog" 150 100)
e2e_click "$dialog" 150 100
e2e_click "$dialog" 425 244
wait_closed "$dialog"
rgb="${picked:0:2} ${picked:2:2} ${picked:4:2}"
e2e_wait_log app "^> 0C 01 08 00 [0-9A-F]{2} [0-9A-F]{2} 15 02 [0-9A-F]{2} 06 ${rgb^^} " >/dev/null
settle
effect2=$(last_lighting)
e2e_screenshot "$(e2e_artifact effect2.png)" "$win"

choose_effect 0 # effect 1
e2e_wait_log app '^> 0C 01 08 00 [0-9A-F]{2} [0-9A-F]{2} 03 01 ' >/dev/null
settle
choose_effect 1 # effect 2 again: its colours and selections as they were
e2e_wait_for "effect 2 sent again" frames_are 08 $((light + 5))
settle
[ "$(last_lighting)" = "$effect2" ] ||
    e2e_fail "effect 2 came back as \"$(last_lighting)\", not \"$effect2\""
# No toggle crept in after the double click: five lighting frames in all.
[ "$(grep -cE '^> 0C 01 08 00 [0-9A-F]{2} [0-9A-F]{2} 12 02 ' "$log")" -eq 0 ] ||
    e2e_fail "the double click toggled the colour"

# Effect 6 with its first two colours selected: unselecting one is refused
# with a notice and both stay.
choose_effect 5
e2e_wait_log app '^> 0C 01 08 00 [0-9A-F]{2} [0-9A-F]{2} 17 06 ' >/dev/null
settle
light=$(frames 08)
notice=$(opens e2e_click "$(choice 1)" 414)
e2e_screenshot "$(e2e_artifact effect6-notice.png)" "$notice"
e2e_close "$notice"
wait_closed "$notice"
[ "$(frames 08)" -eq "$light" ] || e2e_fail "the refused unselect was sent"

# Ended (SIGTERM, as the session ends it), the program saves: effect 6 keeps
# both colours, effect 2 its unselected third, level 1 its last step.
e2e_stop app
selected=$(selections)
[ "${selected:60:30}" = "01|01|00|01|01|01|01|00|00|00;" ] ||
    e2e_fail "effect 2's selections saved as ${selected:60:30}"
[ "${selected:180:30}" = "01|01|00|00|00|00|00|00|00|00;" ] ||
    e2e_fail "effect 6's selections saved as ${selected:180:30}"
level1=$(ctl dpi 1)
[[ "$level1" == *"dpi: 16000"* ]] || e2e_fail "level 1 was not saved at the last step: $level1"
