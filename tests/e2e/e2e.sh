# End-to-end test library: one X server per test, a real XEmbed tray, the
# programs under test, waits on conditions with deadlines, xdotool input and
# screenshots. A test script sources it and calls e2e_begin first; whatever
# happens afterwards, the programs, the tray and the X server are ended when
# the script exits.
#
#   source "$(dirname "$0")/e2e.sh"
#   e2e_begin                                   # Xvfb on a free display
#   e2e_start_tray                              # trayer owns _NET_SYSTEM_TRAY_S0
#   e2e_start app "$E2E_BIN/vantor" --demo --config-dir "$E2E_DIR/config"
#   e2e_start_demo "$E2E_DIR/config"           # the demo, its window in E2E_WIN
#   win=$(e2e_wait_window app 'Gaming Mouse')   # window id, once it is mapped
#   e2e_click "$win" 40 60                      # left click, window coordinates
#   e2e_wait_log app '^> 0C'                    # a line in the program's output
#   e2e_wait_gone app                           # exit status in E2E_STATUS
#   e2e_wait_notice app 'too long'              # the next notice the program shows
#
# Environment: E2E_BIN (the built programs, default build/bin of this tree),
# E2E_ARTIFACTS (where a failing test leaves its screenshot and logs),
# E2E_TIMEOUT (seconds each wait may take, default 20), E2E_KEEP=1 (keep the
# test's temporary folder), E2E_QUIET=1 (no progress lines).

set -euo pipefail

E2E_NAME="$(basename "${0%.sh}")"
E2E_BIN="${E2E_BIN:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build/bin}"
E2E_ARTIFACTS="${E2E_ARTIFACTS:-}"
E2E_TIMEOUT="${E2E_TIMEOUT:-20}"
E2E_DIR=""
E2E_FOUND=""
declare -A E2E_PID=()    # name -> process id of a started program
declare -A E2E_LOG=()    # name -> file with its standard output and error
declare -A E2E_STATUS=() # name -> exit status, once e2e_wait_gone has seen it end
declare -A E2E_NOTICES=() # name -> notices already taken by e2e_wait_notice
E2E_WIN=""                # the main window e2e_start_demo found
E2E_ORDER=()             # names in start order, ended in reverse
E2E_XVFB_PID=""
E2E_TRAY_PID=""

e2e_log() { printf 'e2e %s: %s\n' "$E2E_NAME" "$*" >&2; }
# Progress lines, left out when E2E_QUIET=1 (the benchmark prints its own).
e2e__info() { [ "${E2E_QUIET:-0}" = 1 ] || e2e_log "$@"; }

# Ends the test as failed; the exit trap takes the screenshot and cleans up.
e2e_fail() {
    printf 'e2e %s: FAIL: %s\n' "$E2E_NAME" "$*" >&2
    exit 1
}

e2e_require() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || [ -x "$tool" ] ||
            e2e_fail "needs $tool (scripts/install-deps.sh installs the test tools)"
    done
}

# --- waiting --------------------------------------------------------------

e2e__now_us() { local t="$EPOCHREALTIME"; printf '%s' "${t/./}"; }

# e2e_wait_for WHAT [--timeout S] COMMAND...: runs COMMAND until it succeeds;
# fails the test with WHAT once the deadline has passed. COMMAND may set
# E2E_FOUND for the caller.
e2e_wait_for() {
    local what="$1" timeout="$E2E_TIMEOUT"
    shift
    if [ "${1:-}" = "--timeout" ]; then
        timeout="$2"
        shift 2
    fi
    local deadline=$(($(e2e__now_us) + ${timeout%.*} * 1000000))
    while true; do
        if "$@"; then
            return 0
        fi
        if [ "$(e2e__now_us)" -gt "$deadline" ]; then
            e2e_fail "waited ${timeout}s for $what"
        fi
        sleep 0.05
    done
}

# Fails the test at once when the program has ended, instead of waiting out
# the deadline for something it can no longer do.
e2e__still_running() {
    if e2e__exited "${E2E_PID[$1]}"; then
        e2e_fail "$1 ended before $2"
    fi
}

e2e__log_has() {
    grep -Eq -- "$2" "${E2E_LOG[$1]}" && return 0
    # Read once more after seeing the end: the line may be its last words.
    e2e__exited "${E2E_PID[$1]}" && ! grep -Eq -- "$2" "${E2E_LOG[$1]}" &&
        e2e_fail "$1 ended before \"$2\" appeared in its output"
    return 1
}

# e2e_wait_log NAME REGEX [--timeout S]: a line matching the extended regular
# expression in the program's output. Prints the first matching line.
e2e_wait_log() {
    local name="$1" regex="$2"
    shift 2
    e2e_wait_for "\"$regex\" in the output of $name" "$@" e2e__log_has "$name" "$regex"
    grep -Em1 -- "$regex" "${E2E_LOG[$name]}"
}

# e2e_text FILE: the file as UTF-8 text; UTF-16LE files with a byte-order
# mark (the program's settings files) are converted.
e2e_text() {
    local file="$1"
    if [ "$(head -c2 "$file" | od -An -tx1 | tr -d ' \n')" = "fffe" ]; then
        iconv -f UTF-16 -t UTF-8 "$file"
    else
        cat "$file"
    fi
}

e2e__file_has() { [ -f "$1" ] && e2e_text "$1" | grep -Eq -- "$2"; }

# e2e_wait_file FILE REGEX [--timeout S]: the file exists and a line of its
# text matches.
e2e_wait_file() {
    local file="$1" regex="$2"
    shift 2
    e2e_wait_for "\"$regex\" in $file" "$@" e2e__file_has "$file" "$regex"
}

e2e__exited() {
    local stat state
    stat="$(cat "/proc/$1/stat" 2>/dev/null)" || return 0
    # The state follows the command name, which is in parentheses.
    state="${stat##*) }"
    state="${state%% *}"
    [ "$state" = Z ] || [ "$state" = X ]
}

# e2e_wait_gone NAME [--timeout S]: the program has ended; its exit status is
# then E2E_STATUS[NAME].
e2e_wait_gone() {
    local name="$1" pid="${E2E_PID[$1]}"
    shift
    e2e_wait_for "$name (pid $pid) to end" "$@" e2e__exited "$pid"
    local status=0
    wait "$pid" 2>/dev/null || status=$?
    E2E_STATUS[$name]=$status
}

e2e_running() { ! e2e__exited "${E2E_PID[$1]}"; }

# --- windows ----------------------------------------------------------------

# e2e_windows NAME: the program's visible windows, one id per line.
e2e_windows() { xdotool search --onlyvisible --pid "${E2E_PID[$1]}" 2>/dev/null || true; }

e2e__find_window() {
    local name="$1" title="$2" w
    # Top-level windows only: an icon embedded in the tray is a child of it.
    for w in $(xdotool search --maxdepth 1 --onlyvisible --pid "${E2E_PID[$name]}" 2>/dev/null); do
        if [ -z "$title" ] || xdotool getwindowname "$w" 2>/dev/null | grep -Eq -- "$title"; then
            E2E_FOUND="$w"
            return 0
        fi
    done
    e2e__still_running "$name" "it showed a window"
    return 1
}

# e2e_wait_window NAME [TITLE_REGEX] [--timeout S]: prints the id of a mapped
# top-level window of the program (whose title matches, when given).
e2e_wait_window() {
    local name="$1" title=""
    shift
    if [ $# -gt 0 ] && [ "$1" != "--timeout" ]; then
        title="$1"
        shift
    fi
    e2e_wait_for "a window of $name${title:+ titled /$title/}" "$@" e2e__find_window "$name" "$title"
    printf '%s\n' "$E2E_FOUND"
}

e2e__find_new_window() {
    local name="$1" w
    shift
    for w in $(e2e_windows "$name"); do
        case " $* " in *" $w "*) ;; *) E2E_FOUND="$w"; return 0 ;; esac
    done
    return 1
}

# e2e_wait_new_window NAME KNOWN_IDS...: prints the id of a visible window of
# the program that is not among KNOWN_IDS (a popup menu, a dialog).
e2e_wait_new_window() {
    local name="$1"
    shift
    e2e_wait_for "a new window of $name" e2e__find_new_window "$name" "$@"
    printf '%s\n' "$E2E_FOUND"
}

e2e__window_gone() { ! xdotool search --onlyvisible --pid "${E2E_PID[$1]}" 2>/dev/null | grep -qx "$2"; }

# e2e_wait_unmapped NAME WINDOW [--timeout S]: the window is no longer shown.
e2e_wait_unmapped() {
    local name="$1" window="$2"
    shift 2
    e2e_wait_for "window $window of $name to be hidden" "$@" e2e__window_gone "$name" "$window"
}

# e2e_progress_shown NAME MAIN_WINDOW: 0 when a 429 x 140 window of the
# program besides its main window is shown (the progress bar, or the
# factory-reset dialog of the same size), 1 when none is, 2 when the windows
# could not be read (one went away while they were read). One xdotool call,
# so that a short bar is not missed.
e2e_progress_shown() {
    local geometry
    # A chained search needs a pattern: any class, and (--all) the program's.
    geometry=$(xdotool search --all --onlyvisible --pid "${E2E_PID[$1]}" --class '' \
        getwindowgeometry --shell %@ 2>/dev/null) || return 2
    awk -F= -v main="$2" '$1 == "WINDOW" { w = $2 } $1 == "WIDTH" { width = $2 }
        $1 == "HEIGHT" && w != main && width == 429 && $2 == 140 { found = 1 }
        END { exit !found }' <<<"$geometry"
}
# e2e_progress_gone NAME MAIN_WINDOW: no such window is shown. The main
# window takes no input while the progress bar is up, so a click after a
# write waits for this.
e2e_progress_gone() {
    local status=0
    e2e_progress_shown "$1" "$2" || status=$?
    [ "$status" -eq 1 ]
}

# e2e_settle NAME MAIN_WINDOW: after a write, the progress bar has come and
# gone, so the main window takes input again. The bar maps with the write and
# stays at least half a second; it is looked for during one second at most,
# as a write that shows none leaves nothing to wait for.
e2e_settle() {
    local i
    for i in $(seq 20); do
        e2e_progress_shown "$1" "$2" && break
        sleep 0.05
    done
    e2e_wait_for "the progress bar to go" e2e_progress_gone "$1" "$2"
}

# e2e_geometry WINDOW: sets X, Y (on the screen), WIDTH and HEIGHT.
e2e_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=[0-9-]+$')"
}

# e2e_dismiss_notice NAME WINDOW: clicks the notice's OK button, which sits
# at the notice's foot (a long message makes the notice taller), and waits
# for the notice to go.
e2e_dismiss_notice() {
    local X Y WIDTH HEIGHT
    e2e_geometry "$2"
    e2e_click "$2" 274 $((HEIGHT - 22))
    e2e_wait_unmapped "$1" "$2"
}

# e2e_pixel WINDOW X Y: the colour (RRGGBB) on the screen at (X, Y) inside
# the window.
e2e_pixel() {
    local X Y WIDTH HEIGHT
    e2e_geometry "$1"
    "$E2E_BIN/vantor-xprobe" pixel $((X + $2)) $((Y + $3))
}

e2e__pixel_differs() { [ "$(e2e_pixel "$1" "$2" "$3")" != "$4" ]; }

# e2e_wait_pixel_change WINDOW X Y COLOUR [--timeout S]: waits until the
# colour at (X, Y) inside the window is no longer COLOUR (what e2e_pixel
# printed before an action): the window has drawn the action's result.
e2e_wait_pixel_change() {
    local window="$1" x="$2" y="$3" colour="$4"
    shift 4
    e2e_wait_for "the colour at ($x, $y) in window $window to change from $colour" "$@" \
        e2e__pixel_differs "$window" "$x" "$y" "$colour"
}

# e2e_close WINDOW: asks the window to close, as a window manager's close
# button does (there is no window manager).
e2e_close() { "$E2E_BIN/vantor-xprobe" close "$1"; }

# --- input ------------------------------------------------------------------

# e2e_click WINDOW X Y [BUTTON]: moves the pointer to (X, Y) inside the window
# and clicks (1 left, 2 middle, 3 right). Real pointer events (XTest).
e2e_click() { xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"; }

# e2e_double_click WINDOW X Y: two left clicks well inside the double-click time.
e2e_double_click() { xdotool mousemove --window "$1" "$2" "$3" click --repeat 2 --delay 60 1; }

# e2e_key WINDOW KEY...: focuses the window and types the keys (xdotool names:
# Return, Escape, ctrl+q, ...).
e2e_key() {
    local window="$1"
    shift
    xdotool windowfocus --sync "$window" key --clearmodifiers "$@"
}

# e2e_type WINDOW TEXT: focuses the window and types the text, key by key.
e2e_type() { xdotool windowfocus --sync "$1" type --delay 20 -- "$2"; }

# --- notices ------------------------------------------------------------------

# The programs write each notice they show to their output as
# "notice: TITLE | MESSAGE" (VANTOR_TEST_NOTICES, set by e2e_begin).
e2e__notice_count() { grep -c '^notice: ' "${E2E_LOG[$1]}" || true; }
e2e__new_notice() {
    [ "$(e2e__notice_count "$1")" -gt "${E2E_NOTICES[$1]:-0}" ] && return 0
    e2e__still_running "$1" "it showed a notice"
    return 1
}

# e2e_wait_notice NAME REGEX: the program shows a notice after the ones
# already waited for, and its "TITLE | MESSAGE" matches. Prints the line (and
# leaves it in E2E_FOUND: call it outside $(...), which would forget the wait).
e2e_wait_notice() {
    local name="$1" regex="$2" line
    e2e_wait_for "a notice of $name" e2e__new_notice "$name"
    E2E_NOTICES[$name]=$((${E2E_NOTICES[$name]:-0} + 1))
    line="$(grep '^notice: ' "${E2E_LOG[$name]}" | sed -n "${E2E_NOTICES[$name]}p")"
    printf '%s\n' "$line" | grep -Eq -- "$regex" || e2e_fail "notice \"$line\" is not /$regex/"
    E2E_FOUND="$line"
    printf '%s\n' "$line"
}

# e2e_wait_notice_text NAME TEXT: as e2e_wait_notice, the message being TEXT
# exactly (e2e_language_text gives the program's own words).
e2e_wait_notice_text() {
    e2e_wait_notice "$1" '' >/dev/null
    [ "${E2E_FOUND#* | }" = "$2" ] || e2e_fail "notice \"$E2E_FOUND\" does not say \"$2\""
}

# e2e_language_text N: entry N of the language file the built programs read
# (config/LanSetting.ini beside them: "Language=EN" picks Lan_EN.txt).
e2e_language_text() {
    local dir="$E2E_BIN/config" file=Lan.txt
    [ "$(e2e_text "$dir/LanSetting.ini" | sed -n 's/^Language=//p' | head -n1)" = EN ] &&
        file=Lan_EN.txt
    e2e_text "$dir/$file" | sed -n "s/^$1=//p" | head -n1
}

# e2e_no_new_notice NAME: the program has shown no notice since the last one
# waited for.
e2e_no_new_notice() {
    [ "$(e2e__notice_count "$1")" -eq "${E2E_NOTICES[$1]:-0}" ] ||
        e2e_fail "unexpected notice: $(grep '^notice: ' "${E2E_LOG[$1]}" | tail -n1)"
}

# e2e_screenshot FILE [WINDOW]: the screen, or the part a window covers, as PNG.
e2e_screenshot() { "$E2E_BIN/vantor-xprobe" screenshot "$@"; }

# e2e_artifact FILE_NAME: a path for a file worth keeping (a screenshot to
# look at): in E2E_ARTIFACTS when set, else in the test's folder.
e2e_artifact() {
    local dir="${E2E_ARTIFACTS:-$E2E_DIR}"
    mkdir -p "$dir"
    printf '%s/%s\n' "$dir" "$1"
}

# --- servers and programs ---------------------------------------------------

# e2e_begin: a temporary folder (E2E_DIR) with a private home for the
# programs, an Xvfb on the first free display (DISPLAY), and the exit trap.
e2e_begin() {
    e2e_require Xvfb xdotool "$E2E_BIN/vantor-xprobe"
    e2e__prepare

    # -displayfd makes Xvfb take the first free display number itself, so
    # tests running side by side never race for one.
    local fd_file="$E2E_DIR/display"
    Xvfb -displayfd 5 -screen 0 1920x1080x24 -nolisten tcp -noreset \
        5>"$fd_file" >"$E2E_DIR/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    e2e_wait_for "Xvfb to take a display" e2e__display_ready "$fd_file"
    export DISPLAY=":$(head -n1 "$fd_file")"
    e2e__info "X server $DISPLAY, folder $E2E_DIR"
}

# e2e__prepare: the test's folder (E2E_DIR), the exit trap, and a private
# home and environment for the programs; what every display server's
# library starts with.
e2e__prepare() {
    E2E_DIR="$(mktemp -d "${TMPDIR:-/tmp}/vantor-e2e-$E2E_NAME.XXXXXX")"
    if [ -n "$E2E_ARTIFACTS" ]; then
        rm -f "$E2E_ARTIFACTS"/failure* "$E2E_ARTIFACTS"/*.log
    fi
    trap e2e__cleanup EXIT
    trap 'exit 130' INT TERM
    mkdir -p "$E2E_DIR/home" "$E2E_DIR/runtime"
    chmod 700 "$E2E_DIR/runtime"
    # Settings, sockets and caches of the programs stay inside the test.
    export HOME="$E2E_DIR/home" XDG_RUNTIME_DIR="$E2E_DIR/runtime"
    export XDG_CONFIG_HOME="$E2E_DIR/home/.config" XDG_DATA_HOME="$E2E_DIR/home/.local/share"
    export XDG_CACHE_HOME="$E2E_DIR/home/.cache"
    # Qt on the X server; no session bus, so the tray icon is the XEmbed one.
    export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
    # Notices are also written to the output, for e2e_wait_notice.
    export VANTOR_TEST_NOTICES=1
    unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
}

e2e__display_ready() {
    e2e__exited "$E2E_XVFB_PID" && e2e_fail "Xvfb did not start: $(tail -n3 "$E2E_DIR/xvfb.log")"
    [ -s "$1" ]
}

e2e__tray_owned() {
    e2e__exited "$E2E_TRAY_PID" && e2e_fail "trayer ended: $(tail -n3 "$E2E_DIR/trayer.log")"
    "$E2E_BIN/vantor-xprobe" tray-owner >/dev/null
}

# e2e_start_tray: trayer in the bottom right corner, growing with its icons;
# returns once it owns the system tray selection, so an icon shown from now
# on is embedded.
e2e_start_tray() {
    e2e_require trayer
    trayer --edge bottom --align right --widthtype request --height 28 \
        >"$E2E_DIR/trayer.log" 2>&1 &
    E2E_TRAY_PID=$!
    e2e_wait_for "trayer to own _NET_SYSTEM_TRAY_S0" e2e__tray_owned
}

# e2e_start NAME PROGRAM [ARGS...]: starts the program in the background with
# its standard output and error in E2E_LOG[NAME]; its pid is E2E_PID[NAME].
e2e_start() {
    local name="$1"
    shift
    local log="$E2E_DIR/$name.log"
    "$@" >"$log" 2>&1 </dev/null &
    E2E_PID[$name]=$!
    E2E_LOG[$name]="$log"
    E2E_ORDER+=("$name")
}

# e2e_start_demo CONFIG: starts "app", vantor --demo --trace on the settings
# folder CONFIG, and waits for its main window (E2E_WIN) and for the mouse's
# answer to the first status query, after which the window may show itself.
e2e_start_demo() {
    e2e_start app "$E2E_BIN/vantor" --demo --trace --config-dir "$1"
    E2E_WIN=$(e2e_wait_window app 'Gaming Mouse')
    e2e_wait_log app '^< 0C 01 20 ' >/dev/null
}

e2e__find_tray_icon() {
    E2E_FOUND="$("$E2E_BIN/vantor-xprobe" tray-icon "${E2E_PID[$1]}")" && return 0
    e2e__still_running "$1" "its tray icon was embedded"
    return 1
}

# e2e_wait_tray_icon NAME: prints the id of the program's icon window once the
# tray has embedded it.
e2e_wait_tray_icon() {
    e2e_wait_for "the tray icon of $1 to be embedded" e2e__find_tray_icon "$1"
    printf '%s\n' "$E2E_FOUND"
}

# e2e_stop NAME: ends the program (TERM, then KILL after three seconds).
e2e_stop() { e2e__stop "${E2E_PID[$1]}"; }

e2e__stop() {
    local pid="$1" i
    [ -n "$pid" ] || return 0
    kill -TERM "$pid" 2>/dev/null || return 0
    for i in $(seq 60); do
        e2e__exited "$pid" && break
        sleep 0.05
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# The screen when a test fails, and the servers stopped after the programs;
# a library for another display server defines its own.
e2e__failure_screenshot() {
    if [ -n "${DISPLAY:-}" ] && [ -n "$E2E_XVFB_PID" ] && ! e2e__exited "$E2E_XVFB_PID"; then
        e2e_screenshot "$1" && e2e_log "screen at failure: $1"
    fi
}
e2e__stop_servers() {
    e2e__stop "$E2E_TRAY_PID"
    e2e__stop "$E2E_XVFB_PID"
}

e2e__cleanup() {
    local status=$? i name
    trap - EXIT INT TERM
    set +e
    if [ "$status" -ne 0 ] && [ -n "$E2E_DIR" ]; then
        local keep="${E2E_ARTIFACTS:-$E2E_DIR}"
        mkdir -p "$keep"
        e2e__failure_screenshot "$keep/failure.png"
        for name in "${E2E_ORDER[@]}"; do
            cp "${E2E_LOG[$name]}" "$keep/" 2>/dev/null
            printf -- '--- last lines of %s (%s)\n' "$name" "${E2E_LOG[$name]}" >&2
            tail -n 20 "${E2E_LOG[$name]}" >&2
        done
    fi
    for ((i = ${#E2E_ORDER[@]} - 1; i >= 0; i--)); do
        e2e__stop "${E2E_PID[${E2E_ORDER[$i]}]}"
    done
    e2e__stop_servers
    if [ -n "$E2E_DIR" ]; then
        if [ "$status" -eq 0 ] && [ "${E2E_KEEP:-0}" != 1 ]; then
            rm -rf "$E2E_DIR"
        else
            e2e_log "kept $E2E_DIR"
        fi
    fi
    [ "$status" -eq 0 ] && e2e__info "passed"
    exit "$status"
}
