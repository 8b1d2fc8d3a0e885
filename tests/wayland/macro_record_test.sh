#!/usr/bin/env bash
# Macro recording in vantor --demo under headless sway, natively (wayland)
# or on sway's Xwayland (xcb): with a set and an empty macro made by
# vantorctl, the macro manager opened from the main window says once, when
# recording starts, which keys it cannot see there; it records "a" and
# "b" typed into it on the seat's keyboard with the pauses between them, and
# the library file holds the keys and delays. (wtype would not do: it
# numbers its keys its own way and sends them all at time 0.)
source "$(dirname "$0")/wayland.sh"

wl_begin "${1:-wayland}"
config="$E2E_DIR/config"
library="$config/MacroLibraryFile.mlf"
"$E2E_BIN/vantorctl" --config-dir "$config" macro create-set Games >/dev/null ||
    e2e_fail "vantorctl could not make the set"
"$E2E_BIN/vantorctl" --config-dir "$config" macro create Games/Burst >/dev/null ||
    e2e_fail "vantorctl could not make the macro"
wl_start_demo "$config"

known=$(e2e_windows app)
wl_click "$WL_WIN" 151 347
manager=$(e2e_wait_new_window app $known)
wl_geometry "$manager"
e2e_log "macro manager at $X,$Y, $WIDTH x $HEIGHT, $FLOATING"

# The macro (first row of the list), then the record button, which turns red
# once the keyboard is watched.
record_x=424 record_y=69
wl_click_taken "$manager" 60 116
wl_park_cursor
idle=$(wl_pixel $((X + record_x)) $((Y + 62)))
wl_click "$manager" "$record_x" "$record_y"
wl_park_cursor
# The first recording says what it cannot see: on Wayland itself the keys
# typed into other programs, on Xwayland those typed into Wayland programs.
misses=415
[ "$WL_PLATFORM" = xcb ] && misses=416
e2e_wait_notice_text app "$(e2e_language_text "$misses")"
notice=$(e2e_wait_new_window app $known "$manager")
wl_screenshot "$(e2e_artifact "recorder-notice-$WL_PLATFORM.png")"
wl_geometry "$notice"
wl_click "$notice" 274 $((HEIGHT - 22))
e2e_wait_unmapped app "$notice"
wl_geometry "$manager"
recording() { [ "$(wl_pixel $((X + record_x)) $((Y + 62)))" != "$idle" ]; }
e2e_wait_for "the record button to show recording" recording
# The pauses are what is recorded: they are the test's input, not waits.
wl_press 30
sleep 0.3
wl_release 30
sleep 0.2
wl_press 48
sleep 0.25
wl_release 48
wl_click "$manager" "$record_x" "$record_y"
e2e_wait_file "$library" '^[[:space:]]*MacroActionNum=7$' >/dev/null
wl_screenshot "$(e2e_artifact "recorded-$WL_PLATFORM.png")" "$X" "$Y" "$WIDTH" "$HEIGHT"

action() {
    e2e_text "$library" | sed -n 's/^[[:space:]]*AllAction=//p' | head -n1 |
        cut -c$(($1 * 8 + 1))-$(($1 * 8 + 8))
}
[ "$(action 0)$(action 2)$(action 4)$(action 6)" = 41000000418000004200000042800000 ] ||
    e2e_fail "recorded keys $(action 0) $(action 2) $(action 4) $(action 6)"
for step in "1 290" "3 190" "5 240"; do
    set -- $step
    code=$(action "$1")
    [ "${code:0:2}" = 03 ] || e2e_fail "action $1 is $code, not a delay"
    ms=$((16#${code:2}))
    [ "$ms" -ge "$2" ] && [ "$ms" -le 4095 ] || e2e_fail "delay $1 of $ms ms"
done

# Said once: the next recording starts without a notice.
wl_click "$manager" "$record_x" "$record_y"
wl_park_cursor
e2e_wait_for "the record button to show recording again" recording
wl_click "$manager" "$record_x" "$record_y"
e2e_no_new_notice app
