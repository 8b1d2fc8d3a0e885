#!/usr/bin/env bash
# The macro manager from the main window of vantor --demo: its button opens
# the manager over the window, and closing it leaves the program running.
source "$(dirname "$0")/e2e.sh"

e2e_begin
e2e_start_tray
config="$E2E_DIR/config"
e2e_start app "$E2E_BIN/vantor" --demo --trace --config-dir "$config"
win=$(e2e_wait_window app 'Gaming Mouse')
e2e_wait_log app '^< 0C 01 20 ' >/dev/null

known=$(e2e_windows app)
e2e_click "$win" 151 347
manager=$(e2e_wait_new_window app $known)
e2e_screenshot "$(e2e_artifact manager.png)" "$manager"

e2e_close "$manager"
e2e_wait_unmapped app "$manager"
e2e_running app || e2e_fail "closing the macro manager ended the program"
