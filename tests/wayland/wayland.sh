# Wayland end-to-end library: one headless sway per test, the real programs on
# it (natively or through its Xwayland), input through sway's own cursor and
# wtype, and looks through sway's tree and grim. Built on tests/e2e/e2e.sh,
# whose waits, program starts, logs and notices it uses as they are.
#
#   source "$(dirname "$0")/wayland.sh"
#   wl_begin "$1"                        # wayland | xcb: the platform Qt uses
#   wl_start_demo "$E2E_DIR/config"      # vantor --demo, its window in WL_WIN
#   wl_geometry "$WL_WIN"                # X Y WIDTH HEIGHT FLOATING VISIBLE
#   e2e_wait_new_window app $known       # the X library's waits, on sway's ids
#   wl_click "$WL_WIN" 40 60             # a real click, window coordinates
#   wl_key Return; wl_type text          # keys to the focused window (wtype)
#   wl_seat_key Down Return              # the seat's own keyboard
#   wl_press 30; wl_release 30           # a real keyboard's key, with its time
#   wl_motion 100 60                     # a real mouse's motion
#   wl_demo press dpi                    # the virtual mouse's own buttons
#   wl_screenshot FILE [X Y W H]         # the screen, or a part of it, as PNG
#
# Sway refuses to run as root; a root test runs it as nobody and reaches its
# sockets by their paths. No session bus runs, so no tray watcher exists,
# unless wl_begin is given --tray. WL_SWAY_DEBUG=1 makes sway.log sway's
# debug log.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/e2e.sh"

WL_LOOK="$(dirname "${BASH_SOURCE[0]}")/look.py"
WL_PLATFORM=""
WL_SWAY_PID=""
WL_SEAT_PID=""
WL_BUS_PID=""
WL_SWAY_DIR=""
WL_WIN=""
WL_SCREEN_WIDTH=1920
WL_SCREEN_HEIGHT=1080

# wl_begin wayland|xcb [--tray]: the test's folder and a headless sway with a
# pointer and a keyboard on its seat; with xcb, sway's Xwayland is the
# programs' X server (DISPLAY). With --tray, a session bus of the test's own
# (DBUS_SESSION_BUS_ADDRESS) and swaybar at the bottom, which is the bus's
# StatusNotifierItem watcher and shows the items' icons.
wl_begin() {
    WL_PLATFORM="$1"
    local tray="${2:-}"
    case "$WL_PLATFORM" in
        wayland | xcb) ;;
        *) e2e_fail "wl_begin takes wayland or xcb, not \"$WL_PLATFORM\"" ;;
    esac
    e2e_require sway swaymsg grim wtype python3 "$E2E_BIN/vantor-wlseat"
    [ "$WL_PLATFORM" = wayland ] || e2e_require Xwayland xdotool xhost
    e2e__prepare
    export QT_QPA_PLATFORM="$WL_PLATFORM"
    unset DISPLAY SWAYSOCK
    local bus=()
    if [ "$tray" = --tray ]; then
        wl__start_bus
        bus=(DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS")
    fi

    local user=()
    WL_SWAY_DIR="$E2E_DIR/sway"
    mkdir -p "$WL_SWAY_DIR/runtime"
    chmod 700 "$WL_SWAY_DIR/runtime"
    if [ "$(id -u)" -eq 0 ]; then
        e2e_require setpriv
        user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
        # nobody passes through the test's folder to its own.
        chmod 711 "$E2E_DIR"
        chown -R nobody:nogroup "$WL_SWAY_DIR"
        # Xwayland's socket folder, as an X server would make it.
        [ -d /tmp/.X11-unix ] || install -d -m 1777 /tmp/.X11-unix
    fi
    wl__sway_config "$tray" "${user[@]}" >"$WL_SWAY_DIR/config"
    chmod 644 "$WL_SWAY_DIR/config"
    env -i PATH="$PATH" HOME="$WL_SWAY_DIR" XDG_RUNTIME_DIR="$WL_SWAY_DIR/runtime" "${bus[@]}" \
        WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        "${user[@]}" sway ${WL_SWAY_DEBUG:+-d} -c "$WL_SWAY_DIR/config" >"$E2E_DIR/sway.log" 2>&1 &
    WL_SWAY_PID=$!
    e2e_wait_for "sway to open its sockets" wl__sway_ready
    export WAYLAND_DISPLAY="$E2E_FOUND"
    export SWAYSOCK
    SWAYSOCK="$(ls "$WL_SWAY_DIR"/runtime/sway-ipc.*.sock)"
    # sway's window events, kept from the start (wl_settle reads them); the
    # subscriber ends with sway.
    swaymsg -m -r -t subscribe '["window"]' >"$E2E_DIR/window-events.json" 2>/dev/null &
    WL_BARS_CLOSED=0
    if [ "$WL_PLATFORM" = xcb ]; then
        e2e_wait_for "sway to start Xwayland" wl__file_written "$WL_SWAY_DIR/display"
        export DISPLAY
        DISPLAY="$(head -n1 "$WL_SWAY_DIR/display")"
    fi

    # The seat's keys come through a pipe the test holds open (WL_SEAT_FD).
    mkfifo "$E2E_DIR/wlseat.in"
    "$E2E_BIN/vantor-wlseat" <"$E2E_DIR/wlseat.in" >"$E2E_DIR/wlseat.log" 2>&1 &
    WL_SEAT_PID=$!
    exec {WL_SEAT_FD}>"$E2E_DIR/wlseat.in"
    e2e_wait_for "the virtual pointer and keyboard on sway's seat" wl__seat_ready
    e2e__info "sway at $WAYLAND_DISPLAY${DISPLAY:+, Xwayland $DISPLAY}, Qt on $WL_PLATFORM, folder $E2E_DIR"
}

# wl__sway_config TRAY [USER_COMMAND...]: sway's configuration for the test
# (TRAY: --tray or nothing; USER_COMMAND: what sway runs under, if not root).
wl__sway_config() {
    local tray="$1"
    shift
    printf 'output HEADLESS-1 resolution %dx%d position 0 0\n' \
        "$WL_SCREEN_WIDTH" "$WL_SCREEN_HEIGHT"
    # No borders or title bars: sway recolours them as the focus moves, and
    # the pictures compared should change only with the programs.
    printf 'default_border none\ndefault_floating_border none\n'
    if [ "$WL_PLATFORM" = xcb ]; then
        # sway runs its exec lines with DISPLAY set to its Xwayland. An
        # Xwayland run by nobody admits only nobody's clients: root's
        # programs are let in first.
        printf 'xwayland enable\n'
        printf "exec %s echo \"\$DISPLAY\" >'%s/display'\n" \
            "${1:+xhost +si:localuser:root >/dev/null &&}" "$WL_SWAY_DIR"
    else
        printf 'xwayland disable\n'
    fi
    [ "$tray" != --tray ] || printf 'bar {\n    position bottom\n    tray_output *\n}\n'
}

# A session bus that every user may use (sway and swaybar may run as
# nobody, the programs as root), at a socket in the test's folder.
wl__start_bus() {
    e2e_require dbus-daemon busctl
    mkdir -p "$E2E_DIR/bus"
    chmod 755 "$E2E_DIR/bus"
    cat >"$E2E_DIR/bus/bus.conf" <<CONFIG
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$E2E_DIR/bus/socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
CONFIG
    dbus-daemon --config-file="$E2E_DIR/bus/bus.conf" --nofork --print-address \
        >"$E2E_DIR/bus/address" 2>"$E2E_DIR/bus.log" &
    WL_BUS_PID=$!
    e2e_wait_for "the session bus to listen" wl__bus_ready
    export DBUS_SESSION_BUS_ADDRESS
    DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$E2E_DIR/bus/address")"
}
wl__bus_ready() {
    e2e__exited "$WL_BUS_PID" && e2e_fail "dbus-daemon did not start: $(tail -n3 "$E2E_DIR/bus.log")"
    [ -s "$E2E_DIR/bus/address" ]
}

# wl_tray_items: the items the bus's StatusNotifierItem watcher holds.
wl_tray_items() {
    busctl --address="$DBUS_SESSION_BUS_ADDRESS" get-property org.kde.StatusNotifierWatcher \
        /StatusNotifierWatcher \
        org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems 2>/dev/null
}

wl__sway_ready() {
    e2e__exited "$WL_SWAY_PID" && e2e_fail "sway did not start: $(tail -n3 "$E2E_DIR/sway.log")"
    local socket
    for socket in "$WL_SWAY_DIR"/runtime/wayland-*; do
        case "$socket" in *.lock) continue ;; esac
        [ -S "$socket" ] || continue
        ls "$WL_SWAY_DIR"/runtime/sway-ipc.*.sock >/dev/null 2>&1 || return 1
        SWAYSOCK="$(ls "$WL_SWAY_DIR"/runtime/sway-ipc.*.sock)" swaymsg -t get_version \
            >/dev/null 2>&1 || return 1
        E2E_FOUND="$socket"
        return 0
    done
    return 1
}

wl__file_written() { [ -s "$1" ]; }

wl__seat_ready() {
    e2e__exited "$WL_SEAT_PID" && e2e_fail "vantor-wlseat ended: $(cat "$E2E_DIR/wlseat.log")"
    local devices
    devices="$(swaymsg -r -t get_seats)"
    grep -q '"type": "pointer"' <<<"$devices" && grep -q '"type": "keyboard"' <<<"$devices"
}

# The screen at a failure, then sway and its seat after the programs.
e2e__failure_screenshot() {
    if [ -n "$WL_SWAY_PID" ] && ! e2e__exited "$WL_SWAY_PID"; then
        grim "$1" 2>/dev/null && e2e_log "screen at failure: $1"
        swaymsg -r -t get_tree >"${1%.png}-tree.json" 2>/dev/null
    fi
    [ -f "$E2E_DIR/sway.log" ] && cp "$E2E_DIR/sway.log" "$(dirname "$1")/" 2>/dev/null
    return 0
}
e2e__stop_servers() {
    [ -z "${WL_SEAT_FD:-}" ] || exec {WL_SEAT_FD}>&-
    e2e__stop "$WL_SEAT_PID"
    e2e__stop "$WL_SWAY_PID"
    e2e__stop "$WL_BUS_PID"
}

# --- windows ----------------------------------------------------------------

# wl_windows NAME: the program's windows in sway's tree, one a line, as
# look.py prints them (CON_ID X Y WIDTH HEIGHT floating|tiled visible|hidden
# SHELL TITLE).
wl_windows() {
    swaymsg -r -t get_tree 2>/dev/null | python3 "$WL_LOOK" windows "${E2E_PID[$1]}"
}

# wl_focused: sway's id of the window with the keyboard focus (empty: none).
wl_focused() { swaymsg -r -t get_tree 2>/dev/null | python3 "$WL_LOOK" focused; }

# The X library's window waits, on sway's tree: e2e_wait_window,
# e2e_wait_new_window and e2e_wait_unmapped print and take sway's ids.
e2e_windows() { wl_windows "$1" | cut -d' ' -f1; }

e2e__find_window() {
    local name="$1" title="$2" line
    while read -r line; do
        [ -n "$line" ] || continue
        if [ -z "$title" ] || cut -d' ' -f9- <<<"$line" | grep -Eq -- "$title"; then
            E2E_FOUND="${line%% *}"
            return 0
        fi
    done < <(wl_windows "$name")
    e2e__still_running "$name" "it showed a window"
    return 1
}

e2e__window_gone() { ! e2e_windows "$1" | grep -qx "$2"; }

# wl_geometry CON_ID: sets X, Y (on the screen), WIDTH, HEIGHT, FLOATING
# (floating or tiled) and VISIBLE (visible or hidden) of the window's own area.
wl_geometry() {
    local tree line
    tree="$(swaymsg -r -t get_tree)" || e2e_fail "swaymsg -t get_tree: $tree"
    line="$(python3 "$WL_LOOK" windows <<<"$tree" | awk -v id="$1" '$1 == id')"
    [ -n "$line" ] || e2e_fail "window $1 is not in sway's tree"
    read -r _ X Y WIDTH HEIGHT FLOATING VISIBLE _ <<<"$line"
}

# wl_wait_drawn: the main window (WL_WIN) has drawn itself as the mouse
# answered: its polling header (at 900, 485, scale 1) is no longer black.
wl_wait_drawn() { e2e_wait_for "the main window to be drawn" wl__drawn; }
wl__drawn() {
    local X Y WIDTH HEIGHT FLOATING VISIBLE
    wl_geometry "$WL_WIN"
    [ "$(wl_pixel $((X + 900)) $((Y + 485)))" != 000000 ]
}

# wl_expect_window CON_ID WIDTH HEIGHT WHAT: the window floats at that size,
# wholly on the screen; fails the test naming WHAT otherwise.
wl_expect_window() {
    local X Y WIDTH HEIGHT FLOATING VISIBLE
    wl_geometry "$1"
    e2e_log "$4 at $X,$Y, $WIDTH x $HEIGHT, $FLOATING"
    [ "$WIDTH x $HEIGHT" = "$2 x $3" ] || e2e_fail "$4 is $WIDTH x $HEIGHT under sway, not $2 x $3"
    [ "$FLOATING" = floating ] || e2e_fail "sway tiles $4 instead of floating it"
    [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le "$WL_SCREEN_WIDTH" ] &&
        [ $((Y + HEIGHT)) -le "$WL_SCREEN_HEIGHT" ] || e2e_fail "$4 is off the screen"
}

# wl_visible_main_window NAME: E2E_FOUND is sway's id of the program's
# shown main window; 1 while it has none.
wl_visible_main_window() {
    E2E_FOUND="$(wl_windows "$1" | awk '$7 == "visible" && $0 ~ /Gaming Mouse/ { print $1; exit }')"
    [ -n "$E2E_FOUND" ]
}

# wl_settle: after a write that shows the progress bar, the bar has come and
# gone, so the main window takes input again. sway's window events witness
# it, however late a loaded machine shows the bar and however short it stays.
wl_settle() {
    e2e_wait_for "the progress bar to come and go" wl__bar_closed_since "$WL_BARS_CLOSED"
    WL_BARS_CLOSED=$E2E_FOUND
}
wl__bar_closed_since() {
    E2E_FOUND="$(python3 "$WL_LOOK" closed 429 140 <"$E2E_DIR/window-events.json")"
    [ "$E2E_FOUND" -gt "$1" ]
}

# --- input ------------------------------------------------------------------

wl__cursor() { swaymsg seat - cursor "$@" >/dev/null || e2e_fail "swaymsg seat - cursor $*"; }

# wl_move CON_ID X Y: puts sway's cursor at (X, Y) inside the window.
wl_move() {
    local X Y WIDTH HEIGHT FLOATING VISIBLE
    wl_geometry "$1"
    wl__cursor set $((X + $2)) $((Y + $3))
}

# wl_click CON_ID X Y [BUTTON]: moves the cursor to (X, Y) inside the window
# and clicks (1 left, 2 middle, 3 right).
wl_click() {
    wl_move "$1" "$2" "$3"
    wl__cursor press "button${4:-1}"
    wl__cursor release "button${4:-1}"
}

# wl_click_taken CON_ID X Y: wl_click, and the program reports the press
# ("input-press", wl_start_demo). sway's Xwayland has been seen to lose a
# click whole under load; a click the program never got is made once more,
# said in the log, and a second loss fails the test.
wl_click_taken() {
    local presses
    presses=$(wl__presses)
    wl_click "$@"
    if ! (E2E_TIMEOUT=5 e2e_wait_for "the press" wl__pressed_since "$presses") 2>/dev/null; then
        e2e_log "the program got no press 5 s after the click at $2,$3: clicking again"
        wl_click "$@"
    fi
    e2e_wait_for "the program to get the press at $2,$3" wl__pressed_since "$presses"
}
wl__presses() { grep -c '^input-press ' "${E2E_LOG[app]}" || true; }
wl__pressed_since() { [ "$(wl__presses)" -gt "$1" ]; }

# wl_park_cursor: the cursor to the screen's bottom right corner, where its
# picture (grim's pictures show sway's cursor) covers a few pixels.
wl_park_cursor() { wl__cursor set $((WL_SCREEN_WIDTH - 1)) $((WL_SCREEN_HEIGHT - 1)); }

# wl_click_at X Y: a left click at (X, Y) on the screen (a popup, which is not
# in sway's tree).
wl_click_at() {
    wl__cursor set "$1" "$2"
    wl__cursor press button1
    wl__cursor release button1
}

# wl_press CODE / wl_release CODE: a key of the seat's own keyboard (Linux
# input codes: a = 30, b = 48), stamped with the time it is sent, as a real
# keyboard's keys are; returns once sway has taken it.
wl_press() { wl__seat press "$1"; }
wl_release() { wl__seat release "$1"; }
# wl_motion DX DY: the seat's pointer moves by (DX, DY), as a real mouse's
# motion (a window being moved follows it; sway's `cursor set` is no motion).
wl_motion() { wl__seat motion "$1" "$2"; }
wl__seat() {
    local before
    before=$(grep -c '^ok$' "$E2E_DIR/wlseat.log" || true)
    printf '%s\n' "$*" >&"$WL_SEAT_FD"
    e2e_wait_for "sway to take \"$*\" from the seat" wl__seat_answered $((before + 1))
}
wl__seat_answered() { [ "$(grep -c '^ok$' "$E2E_DIR/wlseat.log" || true)" -ge "$1" ]; }

# wl_key KEY...: each key (xkb names: Return, Escape, a) pressed and released
# on the focused window.
wl_key() {
    local key
    for key in "$@"; do
        wtype -k "$key" || e2e_fail "wtype -k $key"
    done
}

# wl_seat_key KEY...: each key (Escape, Tab, Return, Up, Down, Left, Right)
# pressed and released on the seat's own keyboard. Its keymap never changes,
# whereas wtype brings a keymap of its own with each run, which Qt on
# Xwayland does not take up in time: there every wtype key arrived as the
# key the first keymap had at that place (Return).
wl_seat_key() {
    local key code
    for key in "$@"; do
        case "$key" in
            Escape) code=1 ;; Tab) code=15 ;; Return) code=28 ;;
            Up) code=103 ;; Left) code=105 ;; Right) code=106 ;; Down) code=108 ;;
            *) e2e_fail "wl_seat_key does not know the key $key" ;;
        esac
        wl_press "$code"
        wl_release "$code"
    done
}

# wl_type TEXT: the text typed on the focused window.
wl_type() { wtype -- "$1" || e2e_fail "wtype $1"; }

# --- pictures ---------------------------------------------------------------

# wl_screenshot FILE [X Y WIDTH HEIGHT]: the screen, or a part, as PNG (or
# PPM when FILE ends in .ppm).
wl_screenshot() {
    local file="$1" type=png
    shift
    case "$file" in *.ppm) type=ppm ;; esac
    if [ $# -eq 4 ]; then
        grim -t "$type" -g "$1,$2 ${3}x$4" "$file"
    else
        grim -t "$type" "$file"
    fi
}

# wl_pixel X Y: the colour (RRGGBB) on the screen at (X, Y).
wl_pixel() {
    grim -t ppm -g "$1,$2 1x1" - | tail -c 3 | od -An -tx1 | tr -d ' \n' | tr a-f A-F
}

# wl_wait_change BEFORE.ppm [X Y WIDTH HEIGHT]...: waits until the screen
# differs from the picture BEFORE (wl_screenshot FILE.ppm) outside the
# rectangles given and the parked cursor's corner, and has stopped
# changing; sets CX, CY, CW and CH to the smallest rectangle holding what
# changed.
wl_wait_change() {
    local before="$1"
    shift
    WL__CHANGE_LAST=""
    e2e_wait_for "the screen to change" wl__changed_and_steady "$before" "$@" \
        $((WL_SCREEN_WIDTH - 16)) $((WL_SCREEN_HEIGHT - 16)) 16 16
    read -r CX CY CW CH <<<"$E2E_FOUND"
}

wl__changed_and_steady() {
    local before="$1" shot="$E2E_DIR/screen.ppm"
    shift
    wl_screenshot "$shot"
    E2E_FOUND="$(python3 "$WL_LOOK" changed "$before" "$shot" "$@")" || return 1
    # Steady: the same change as in the picture before this one.
    if [ "$E2E_FOUND" = "$WL__CHANGE_LAST" ]; then
        return 0
    fi
    WL__CHANGE_LAST="$E2E_FOUND"
    return 1
}

# --- the demo ---------------------------------------------------------------

# wl_start_demo CONFIG [ARGS...]: starts "app", vantor --demo --trace with its
# control socket on the settings folder CONFIG, and waits for its main window
# in sway's tree (WL_WIN) and the mouse's answer to the first status query.
wl_start_demo() {
    local config="$1"
    shift
    # VANTOR_BENCH_REPORT: the program also says when a press reaches it
    # ("input-press NS"), which tells a click the compositor lost from one
    # the program got.
    e2e_start app env VANTOR_BENCH_REPORT=1 "$E2E_BIN/vantor" --demo --trace \
        --demo-control "$E2E_DIR/demo.sock" --config-dir "$config" "$@"
    WL_WIN=$(e2e_wait_window app 'Gaming Mouse')
    e2e_wait_log app '^< 0C 01 20 ' >/dev/null
}

# wl_demo COMMAND...: a command to the virtual mouse through the demo's
# control socket; fails the test unless the mouse answers "ok".
wl_demo() {
    local reply
    reply="$("$E2E_BIN/vantor-demo" "$E2E_DIR/demo.sock" "$@" 2>&1)" ||
        e2e_fail "vantor-demo $*: $reply"
    case "$reply" in ok*) ;; *) e2e_fail "vantor-demo $*: $reply" ;; esac
}
