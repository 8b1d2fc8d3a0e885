#!/usr/bin/env bash
# vantor --demo read and driven through the real accessibility bus, the way
# a screen reader does it: at-spi2-core's bus on a D-Bus session of the
# test's own, Qt's AT-SPI bridge in the program, and atspi_client.py asking
# over D-Bus. Checked: the tree of the main window and of each dialog (every
# control has a role and a name, no two share one) in English and Chinese;
# actions change settings (a polling rate sends one polling frame, the
# lighting-while-moving box one power frame, a function chosen from a
# button's menu by its name reaches the mouse); changes made elsewhere (the
# mouse's own DPI button, a profile switch) show in states and values.
#
# The macro manager's action edit dialogs are reached through rows of its
# lists selected by name (the rows' actions, and grabFocus).
#
# Frames in the trace: "> 0C 01 CMD 00 SEQ B5 LEN PAYLOAD...": commands 04
# (one button's function), 07 (polling rate), 0B (power).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

# The session bus of the test, with its own runtime folder: the
# accessibility bus's socket goes there, never into a folder another run
# of this test shares.
if [ -z "${A11Y_SESSION:-}" ]; then
    command -v dbus-run-session >/dev/null ||
        { echo "a11y: needs dbus-run-session (scripts/install-deps.sh test)" >&2; exit 1; }
    runtime="$(mktemp -d "${TMPDIR:-/tmp}/vantor-a11y.XXXXXX")"
    chmod 700 "$runtime"
    status=0
    A11Y_SESSION=1 XDG_RUNTIME_DIR="$runtime" dbus-run-session -- bash "$0" "$@" || status=$?
    rm -rf "$runtime"
    exit "$status"
fi

source "$here/../e2e/e2e.sh"
session_bus="$DBUS_SESSION_BUS_ADDRESS"
python="${A11Y_PYTHON:-/usr/bin/python3}"
"$python" -c 'import dbus' 2>/dev/null ||
    e2e_fail "$python cannot import dbus (python3-dbus, scripts/install-deps.sh test)"
[ -x /usr/libexec/at-spi-bus-launcher ] ||
    e2e_fail "needs at-spi2-core's bus launcher (scripts/install-deps.sh test)"

e2e_begin
# e2e_begin leaves the programs without a session bus; this test has one.
export DBUS_SESSION_BUS_ADDRESS="$session_bus" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
at() { "$python" "$here/atspi_client.py" "$@"; }
at bus >/dev/null || e2e_fail "the accessibility bus did not start"

# --- settings: profile 2 differs from profile 1 in its polling rate ---------
config="$E2E_DIR/config"
"$E2E_BIN/vantorctl" --config-dir "$config" --device sim profile switch 2 ';' polling 125 \
    ';' profile switch 1 >/dev/null || e2e_fail "vantorctl could not make the settings"

# A macro library of one set with the macro "Jump": A pressed, 300 ms, A
# released, a move left by 10 (the file as the program writes it, UTF-16).
{
    printf '[MacroLibrary]\nMacroSetNum=1\n\tMacroSet0Name=Games\n\t\tMacroKeyNum=1\n'
    printf '\t\tMacroKey0Name=Jump\n\t\t\tMacroKey0LoopType=2\n\t\t\tMacroKey0LoopNum=1\n'
    printf '\t\t\tMacroActionNum=4\n\t\t\tMacroCommandActionNum=3\n\t\t\tAllAction='
    actions=41000000'0300012C'41800000E50000F6
    printf '%s' "$actions"
    printf '0%.0s' $(seq $((2688 - ${#actions})))
    printf '\n'
} | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } >"$config/MacroLibraryFile.mlf"

# Starts the demo with its control channel; SELECTOR: EN or CN.
start() {
    printf '[ChangeLanguage]\nLanguage=%s\n' "$1" | iconv -f UTF-8 -t UTF-16LE |
        { printf '\xff\xfe'; cat; } >"$config/LanSetting.ini"
    e2e_start app "$E2E_BIN/vantor" --demo --trace --config-dir "$config" \
        --demo-control "$E2E_DIR/demo.sock"
    E2E_WIN=$(e2e_wait_window app 'Gaming Mouse')
    e2e_wait_log app '^< 0C 01 20 ' >/dev/null
    at wait-window main
}
demo() { "$E2E_BIN/vantor-demo" "$E2E_DIR/demo.sock" "$@" >/dev/null; }
frames() { grep -cE "^> 0C 01 $1 " "${E2E_LOG[app]}" || true; }
frames_are() { [ "$(frames "$1")" -eq "$2" ]; }
wait_frames() { e2e_wait_for "$2 frames of command $1" frames_are "$1" "$2"; }
settle() { e2e_settle app "$E2E_WIN"; }
text() { e2e_language_text "$1"; }
# Language entry N of the language the program runs in.
lang_text() {
    local file="$E2E_BIN/config/Lan.txt"
    [ "$language" = EN ] && file="$E2E_BIN/config/Lan_EN.txt"
    e2e_text "$file" | sed -n "s/^$1=//p" | head -n1
}
# Checks the showing window of the role, prints "WHAT: N controls".
check() {
    local n
    n=$(at check "$1") || e2e_fail "the $2 breaks the rules of the tree (language $language)"
    e2e_log "$language $2: $n controls"
}
# Opens a dialog with the main window's control NAME, checks its tree and
# closes it with its button CLOSE (the dialog's own name for it).
visit() {
    local name="$1" what="$2"
    at press main "$name"
    at wait-window dialog
    check dialog "$what"
    at press dialog "$(lang_text 425)"
    at wait-gone dialog
}

# The same, through entry ENTRY of the menu of the main window's control NAME.
visit_menu() {
    local name="$1" entry="$2" what="$3"
    at press main "$name"
    at wait-window menu
    at item "$entry"
    at wait-window dialog
    check dialog "$what"
    at press dialog "$(lang_text 425)"
    at wait-gone dialog
    at wait-gone menu
}

# An action dialog of the macro manager, opened with its button NAME (and
# the entry ENTRY of the menu it opens, when given), checked and closed.
visit_action() {
    local name="$1" entry="$2" what="$3"
    at press dialog "$name"
    if [ -n "$entry" ]; then
        at wait-window menu
        at item "$entry"
    fi
    at wait-window dialog2
    check dialog2 "$what"
    at press dialog2 "$(lang_text 425)"
    at wait-gone dialog2
}

# --- the trees, in both languages ---------------------------------------------
for language in CN EN; do
    start "$language"
    check main "main window"
    [ -n "$(at value main "$(lang_text 432 | sed 's/%1/1/')")" ] ||
        e2e_fail "button 1's box tells no function"
    visit "$(lang_text 429 | sed 's/%1/2/')" "DPI value dialog"
    visit "$(lang_text 428 | sed 's/%1/2/')" "colour palette"
    visit "$(lang_text 311)" "factory reset question"
    visit "$(lang_text 310)" "macro manager"
    visit_menu "$(lang_text 432 | sed 's/%1/4/')" "$(lang_text 26)" "rapid-fire dialog"
    visit_menu "$(lang_text 432 | sed 's/%1/4/')" "$(lang_text 29)" "key combination dialog"
    visit_menu "$(lang_text 312)" "$(lang_text 371)" "profile name dialog"
    # A dialog of the macro manager: the name of a new macro set.
    at press main "$(lang_text 310)"
    at wait-window dialog
    at press dialog "$(lang_text 201)"
    at wait-window menu
    at item "[+]Add a Macro Set"
    at wait-window dialog2
    check dialog2 "macro set name dialog"
    at press dialog2 "$(lang_text 425)"
    at wait-gone dialog2
    at press dialog "$(lang_text 425)"
    at wait-gone dialog
    # The macro action edit dialogs, from the rows of the manager's lists
    # chosen by name: a key and a delay edited, a move inserted.
    at press main "$(lang_text 310)"
    at wait-window dialog
    at row dialog Jump
    at wait-row dialog Jump selected
    at row dialog "$(lang_text 422 | sed 's/%1/A/')"
    at wait-row dialog "$(lang_text 422 | sed 's/%1/A/')" selected
    visit_action "$(lang_text 214)" "" "macro key dialog"
    at focus-row dialog 300ms
    at wait-row dialog 300ms selected
    at wait-row dialog 300ms focused
    visit_action "$(lang_text 214)" "" "macro delay dialog"
    visit_action "$(lang_text 211)" "$(lang_text 223)" "macro movement dialog"
    at press dialog "$(lang_text 425)"
    at wait-gone dialog
    if [ "$language" = CN ]; then
        e2e_stop app
    fi
done

# --- actions, in English ------------------------------------------------------
name() { lang_text "$1" | sed "s/%1/${2:-}/"; }

# The polling panel opens with its header's action; its rates can then be
# pressed. One press of 500Hz, one polling frame.
at press main "$(name 307)"
at wait-state main "$(name 307)" expanded
at wait-state main 500Hz showing
at press main 1000Hz
wait_frames 07 $(($(frames 07) + 1))
at wait-state main 1000Hz checked
settle
polling=$(frames 07)
at press main 500Hz
wait_frames 07 $((polling + 1))
at wait-state main 500Hz checked
at wait-state main 1000Hz checked no
settle
frames_are 07 $((polling + 1)) || e2e_fail "pressing 500Hz sent $(($(frames 07) - polling)) polling frames"

# Lighting while moving: one toggle, one power frame, the box's state turns.
moving="$(name 317)"
states=$(at state main "$moving")
was_checked=no
grep -qx checked <<<"$states" && was_checked=yes
power=$(frames 0B)
at press main "$moving"
wait_frames 0B $((power + 1))
at wait-state main "$moving" checked "$([ "$was_checked" = yes ] && echo no || echo yes)"
settle
frames_are 0B $((power + 1)) || e2e_fail "the toggle sent $(($(frames 0B) - power)) power frames"

# Button 3's menu, its entry "Forward" chosen by name: the key frame of
# device button 2 carries the forward button's code; the box says so.
at press main "$(name 432 3)"
at wait-window menu
at item "$(name 23)"
e2e_wait_log app "^> 0C 01 04 00 [0-9A-F]{2} 01 04 02 10 10 00 " >/dev/null
at wait-value main "$(name 432 3)" "$(name 23)"
at wait-gone menu
settle

# The mouse's own DPI button moves the current level (2 → 3): the level
# plates' checked states follow.
at wait-state main "$(name 430 2)" checked
demo press dpi
at wait-state main "$(name 430 3)" checked
at wait-state main "$(name 430 2)" checked no

# A profile switch from the profile list: profile 2 polls at 125 Hz.
at press main "$(name 312)"
at wait-window menu
at item "Profile 2"
at wait-state main 125Hz checked
at wait-state main 500Hz checked no
at wait-gone menu
settle

# A refused change is told as an alert: button 1 keeps the only left click.
at press main "$(name 432 1)"
at wait-window menu
at item "$(name 34)"
at wait-window alert
check alert "notice"
at press alert "$(name 4)"
at wait-gone alert
