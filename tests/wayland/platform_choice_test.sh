#!/usr/bin/env bash
# The program's own choice of window system in a Wayland session that also
# has Xwayland (headless sway): with nothing requested it runs on Wayland
# itself; on a system without Qt's Wayland plugin (the plugin folder is
# replaced, in a mount namespace of the program's own, by a copy without it)
# a request for Wayland does not abort: the program says why and runs on
# Xwayland, and so does a start with nothing requested.
source "$(dirname "$0")/wayland.sh"

wl_begin xcb
e2e_require qtpaths6 unshare
config="$E2E_DIR/config"
shell_of() { wl_windows "$1" | awk -v id="$2" '$1 == id { print $8 }'; }

# Nothing requested: Wayland itself.
unset QT_QPA_PLATFORM
e2e_start native "$E2E_BIN/vantor" --demo --trace --config-dir "$config"
win=$(e2e_wait_window native 'Gaming Mouse')
[ "$(shell_of native "$win")" = xdg_shell ] ||
    e2e_fail "with nothing requested the program runs on $(shell_of native "$win"), not Wayland"
e2e_wait_log native '^# platform: wayland ' >/dev/null
swaymsg "[con_id=$win] kill" >/dev/null
e2e_wait_gone native

# The plugin folder without Qt's Wayland plugin, seen only by the program.
platforms="$(qtpaths6 --query QT_INSTALL_PLUGINS)/platforms"
[ -e "$platforms/libqwayland-generic.so" ] || e2e_fail "no Wayland plugin in $platforms to hide"
mkdir "$E2E_DIR/platforms"
cp -a "$platforms"/. "$E2E_DIR/platforms/"
rm -f "$E2E_DIR"/platforms/libqwayland*
# unshare and sh end in exec: the started process is the program itself.
without_wayland=(unshare --mount)
[ "$(id -u)" -eq 0 ] || without_wayland=(unshare --map-root-user --mount)
without_wayland+=(sh -c 'mount --bind "$1" "$2" && shift 2 && exec "$@"' sh
    "$E2E_DIR/platforms" "$platforms")

export QT_QPA_PLATFORM=wayland
e2e_start requested "${without_wayland[@]}" "$E2E_BIN/vantor" --demo --trace --config-dir "$config"
win=$(e2e_wait_window requested 'Gaming Mouse')
[ "$(shell_of requested "$win")" = xwayland ] ||
    e2e_fail "without the Wayland plugin the program runs on $(shell_of requested "$win")"
e2e_wait_log requested 'cannot use "wayland" from QT_QPA_PLATFORM: .*not installed' >/dev/null
e2e_wait_log requested '^# platform: xcb ' >/dev/null
if grep -n 'Could not find the Qt platform plugin\|could not be initialized' \
    "${E2E_LOG[requested]}" >&2; then
    e2e_fail "Qt's own platform error was printed"
fi
swaymsg "[con_id=$win] kill" >/dev/null
e2e_wait_gone requested
[ "${E2E_STATUS[requested]}" -eq 0 ] || e2e_fail "exit status ${E2E_STATUS[requested]}"

unset QT_QPA_PLATFORM
e2e_start unrequested "${without_wayland[@]}" "$E2E_BIN/vantor" --demo --trace --config-dir "$config"
win=$(e2e_wait_window unrequested 'Gaming Mouse')
[ "$(shell_of unrequested "$win")" = xwayland ] ||
    e2e_fail "without the Wayland plugin an unrequested start runs on $(shell_of unrequested "$win")"
e2e_wait_log unrequested 'cannot start on Wayland: .*not installed.*XWayland' >/dev/null
