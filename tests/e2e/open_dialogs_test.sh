#!/usr/bin/env bash
# vantor --demo with a modal dialog open, on a real X server with a real
# XEmbed tray and real pointer and key events: a vantorctl command handed to
# the program while the factory-reset dialog waits for its answer is refused
# and changes nothing, and is applied once the dialog has been cancelled. The
# tray still answers while such a dialog is open: its exit command closes the
# dialog (no reset is sent) and ends the program.
source "$(dirname "$0")/e2e.sh"

# The 250 Hz polling frame (a report interval of 4 ms).
polling250='^> 0C 01 07 00 [0-9A-F]{2} 01 01 04 '

ctl() { "$E2E_BIN/vantorctl" --config-dir "$config" "$@"; }

# Clicks the factory reset button and prints the reset dialog's window.
open_reset_dialog() {
    local known
    known=$(e2e_windows app)
    e2e_click "$win" 994 710
    e2e_wait_new_window app $known
}

e2e_begin
e2e_start_tray
config="$E2E_DIR/config"
e2e_start_demo "$config"
win=$E2E_WIN
e2e_wait_pixel_change "$win" 994 710 000000
icon=$(e2e_wait_tray_icon app)

# Refused while the reset dialog is open: the dialog would otherwise act on
# settings the command had already changed behind it.
dialog=$(open_reset_dialog)
e2e_screenshot "$(e2e_artifact reset-dialog.png)"
status=0
out=$(ctl polling 250 2>&1) || status=$?
[ "$status" -eq 1 ] || e2e_fail "vantorctl exited with $status while the reset dialog was open: $out"
grep -q 'has a dialog open' <<<"$out" || e2e_fail "no word of the open dialog: $out"

# Cancelled: the dialog goes, nothing was reset, and the command now runs.
e2e_click "$dialog" 384 120
e2e_wait_unmapped app "$dialog"
out=$(ctl polling 250 2>&1) || e2e_fail "vantorctl failed once the dialog had gone: $out"
e2e_wait_log app "$polling250" >/dev/null
# The progress bar holds the window until the write has ended.
e2e_settle app "$win"
[ "$(grep -cE "$polling250" "${E2E_LOG[app]}")" -eq 1 ] ||
    e2e_fail "the refused command was sent as well"

# The tray's menu opens over a modal dialog, and its exit command ends the
# program: the dialog is closed unanswered, so no reset goes out.
dialog=$(open_reset_dialog)
known=$(e2e_windows app)
e2e_click "$icon" 11 11 3
menu=$(e2e_wait_new_window app $known)
e2e_key "$menu" Down Down Return
e2e_wait_gone app
[ "${E2E_STATUS[app]}" -eq 0 ] || e2e_fail "exit status ${E2E_STATUS[app]}"
! grep -qE '^> 0C 01 0F ' "${E2E_LOG[app]}" || e2e_fail "the reset was sent"
