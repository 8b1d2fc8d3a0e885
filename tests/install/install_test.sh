#!/usr/bin/env bash
# Checks what an install and the Debian package put on a system, on the real
# files: every file where the system looks for it and nothing else, stripped
# executables, compressed man pages, valid desktop entries and metainfo, and
# an installed vantorctl that finds its shipped files.
#
#   install_test.sh install   install the build tree into a temporary root
#   install_test.sh package   build the .deb with CPack, list it, unpack it
#
# (Output is captured before it is searched: with pipefail, "cmd | grep -q"
# fails whenever grep stops reading early.)
#
# Settings come from the environment (the CTest registration sets them):
# BUILD_DIR, APP_ID, ICON_NAME, AUTOSTART_DIR (absolute, or relative to the
# prefix), HAVE_PROGRAM (1 when the desktop program is built), VERSION.
set -euo pipefail

mode="${1:?usage: install_test.sh install|package}"
: "${BUILD_DIR:?}" "${APP_ID:?}" "${ICON_NAME:?}" "${AUTOSTART_DIR:?}" "${HAVE_PROGRAM:?}" "${VERSION:?}"
prefix=usr
icon_sizes=(16 22 24 32 48 64 128 256 512)

work="$(mktemp -d "${TMPDIR:-/tmp}/vantor-install-test-XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The autostart folder relative to the root of the installed tree.
if [[ "$AUTOSTART_DIR" == /* ]]; then
  autostart="${AUTOSTART_DIR#/}"
else
  autostart="$prefix/$AUTOSTART_DIR"
fi

# Every file the install must hold (relative to the root).
required_files() {
  echo "$prefix/bin/vantorctl"
  echo "$prefix/bin/vantor-demo"
  echo "$prefix/share/man/man1/vantorctl.1.gz"
  echo "$prefix/share/bash-completion/completions/vantorctl"
  echo "$prefix/share/zsh/site-functions/_vantorctl"
  echo "$prefix/share/vantor/udev/70-vantor-plugdev.rules"
  echo "$prefix/share/vantor/config/Lan_EN.txt"
  echo "$prefix/share/vantor/config/Lan.txt"
  echo "$prefix/share/vantor/config/LanSetting.ini"
  echo "$prefix/share/vantor/skins/resources/128.png"
  echo "$prefix/share/vantor/skins/resources/364.bmp"
  echo "$prefix/share/vantor/skins/resources/364@2x.bmp"
  if [ "$HAVE_PROGRAM" = 1 ]; then
    echo "$prefix/bin/vantor"
    echo "$prefix/share/man/man1/vantor.1.gz"
    echo "$prefix/share/applications/vantor.desktop"
    echo "$prefix/share/metainfo/$APP_ID.metainfo.xml"
    echo "$autostart/vantor-autostart.desktop"
    for s in "${icon_sizes[@]}"; do
      echo "$prefix/share/icons/hicolor/${s}x${s}/apps/$ICON_NAME.png"
    done
  fi
}

required="$(required_files)"

# Whether a file may be installed at all: a build tool, a test program or a
# stray folder ending up in the tree is a fault.
allowed() {
  local f="$1"
  case "$f" in
    "$prefix"/share/vantor/skins/*.png | "$prefix"/share/vantor/skins/*.bmp) return 0 ;;
    */udev/rules.d/70-vantor.rules)
      case "$f" in
        "$prefix"/lib/udev/rules.d/* | lib/udev/rules.d/* | etc/udev/rules.d/*) return 0 ;;
      esac
      return 1
      ;;
  esac
  if [ "$HAVE_PROGRAM" = 1 ]; then
    case "$f" in
      "$prefix"/share/doc/vantor/screenshots/*.png) return 0 ;;
    esac
  fi
  grep -qxF -- "$f" <<<"$required"
}

# The checks shared by the install and the unpacked package.
check_tree() {
  local root="$1"
  local listing
  listing="$(cd "$root" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort)"

  while read -r f; do
    [ -e "$root/$f" ] || fail "missing: $f"
  done <<<"$required"
  while read -r f; do
    [ -n "$f" ] && ! allowed "$f" && fail "installed but not expected: $f"
  done <<<"$listing"
  [ "$(grep -c '/udev/rules.d/70-vantor.rules$' <<<"$listing")" = 1 ] ||
    fail "the udev rule must be installed exactly once in a folder udev reads"

  local exe
  for exe in "$root/$prefix"/bin/*; do
    [ -x "$exe" ] || fail "not executable: ${exe#"$root"/}"
    if grep -qE '\.symtab|\.debug_' <<<"$(readelf -S "$exe")"; then
      fail "not stripped: ${exe#"$root"/}"
    fi
  done

  local page
  for page in "$root/$prefix"/share/man/man1/*.1.gz; do
    local name
    name="$(basename "$page" .1.gz)"
    grep -q "^\.TH ${name^^} 1 " <<<"$(zcat "$page")" || fail "$name.1.gz is not the man page of $name"
  done

  # The installed command line finds the shipped language files relative to
  # itself: a default button's name comes from them.
  local out
  if ! out="$("$root/$prefix/bin/vantorctl" --config-dir "$work/user-$RANDOM" --device sim show 2>&1)"; then
    fail "the installed vantorctl failed: $out"
  elif ! grep -q 'name: Left Click' <<<"$out"; then
    fail "the installed vantorctl did not find share/vantor/config"
  fi

  if [ "$HAVE_PROGRAM" = 1 ]; then
    local entry
    for entry in "$root/$prefix/share/applications/vantor.desktop" \
      "$root/$autostart/vantor-autostart.desktop"; do
      [ -f "$entry" ] || continue
      desktop-file-validate "$entry" || fail "invalid desktop entry: ${entry#"$root"/}"
      local icon program
      icon="$(sed -n 's/^Icon=//p' "$entry")"
      program="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")"
      [ "$icon" = "$ICON_NAME" ] || fail "${entry#"$root"/} names icon '$icon'"
      [ -x "$root/$prefix/bin/$program" ] ||
        fail "${entry#"$root"/} runs '$program', which is not installed"
    done
    grep -q '^Exec=vantor --minimized$' "$root/$autostart/vantor-autostart.desktop" ||
      fail "the autostart entry does not start the program in the notification area"
    # The installed tree as a software centre reads it: the metainfo with the
    # desktop entry it launches.
    appstreamcli validate-tree --no-net "$root" >"$work/validate-tree.log" 2>&1 ||
      fail "appstreamcli validate-tree: $(cat "$work/validate-tree.log")"
  fi
}

case "$mode" in
  install)
    root="$work/root"
    DESTDIR="$root" cmake --install "$BUILD_DIR" --prefix "/$prefix" --strip >"$work/install.log" ||
      { cat "$work/install.log" >&2; exit 1; }
    check_tree "$root"
    ;;

  package)
    # A copy of the CPack configuration writing into the temporary folder,
    # so the test leaves the build tree's package folder alone.
    cpack -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
      { cat "$work/cpack.log" >&2; exit 1; }
    shopt -s nullglob
    debs=("$work"/out/vantor_*.deb)
    [ ${#debs[@]} = 1 ] || { echo "FAIL: expected one vantor_*.deb, found ${#debs[@]}" >&2; exit 1; }
    deb="${debs[0]}"
    echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

    [ "$(dpkg-deb -f "$deb" Package)" = vantor ] || fail "package name"
    [ "$(dpkg-deb -f "$deb" Version)" = "$VERSION" ] || fail "version $(dpkg-deb -f "$deb" Version)"
    [ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture"
    depends="$(dpkg-deb -f "$deb" Depends)"
    for lib in libc6 libstdc++6 libhidapi-hidraw0 libudev1; do
      grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib: $depends"
    done
    if [ "$HAVE_PROGRAM" = 1 ]; then
      grep -q '\blibqt6widgets6\b' <<<"$depends" || fail "Depends lacks Qt: $depends"
    fi

    # apt accepts the file as it stands: its dependencies resolve on this
    # machine (apt-get only simulates; no root needed, nothing installed).
    if ! apt_out="$(apt-get install -s "$deb" 2>&1)" || ! grep -q '^Inst vantor ' <<<"$apt_out"; then
      fail "apt would not install the package: $(tail -5 <<<"$apt_out")"
    fi

    # The listing names the same files the unpacked tree holds, owned by root.
    dpkg-deb -c "$deb" >"$work/listing"
    not_root="$(grep -v '^[-dl]\S* root/root ' "$work/listing" || true)"
    [ -z "$not_root" ] || fail "files not owned by root: $(head -3 <<<"$not_root")"
    dpkg-deb -x "$deb" "$work/root"
    listed="$(awk '$1 !~ /^d/ {print $6}' "$work/listing" | sed 's#^\./##' | LC_ALL=C sort)"
    unpacked="$(cd "$work/root" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort)"
    [ "$listed" = "$unpacked" ] || fail "dpkg -c and dpkg -x disagree"
    check_tree "$work/root"

    # Maintainer scripts: the udev rule is reloaded and applied to the
    # plugged-in mouse where udev runs, skipped where it does not, and a
    # failing udevadm never fails the installation.
    dpkg-deb -e "$deb" "$work/control"
    if [ "$HAVE_PROGRAM" = 1 ]; then
      grep -qx "/$autostart/vantor-autostart.desktop" "$work/control/conffiles" ||
        fail "the autostart entry is not a conffile"
    fi
    mkdir -p "$work/fake-bin" "$work/run/udev"
    cat >"$work/fake-bin/udevadm" <<FAKE
#!/bin/sh
echo "\$*" >>"$work/udevadm.calls"
exit \${UDEVADM_EXIT:-0}
FAKE
    chmod +x "$work/fake-bin/udevadm"
    for script in postinst postrm; do
      [ -x "$work/control/$script" ] || { fail "$script missing or not executable"; continue; }
      sh -n "$work/control/$script" || fail "$script: syntax"
      action=configure
      [ "$script" = postrm ] && action=remove
      sed "s#/run/udev#$work/run/udev#g" "$work/control/$script" >"$work/$script.here"
      rm -f "$work/udevadm.calls"
      PATH="$work/fake-bin:$PATH" sh "$work/$script.here" "$action" || fail "$script $action failed"
      calls="$(cat "$work/udevadm.calls" 2>/dev/null || true)"
      grep -qx 'control --reload-rules' <<<"$calls" || fail "$script does not reload the rules"
      grep -q '^trigger .*--subsystem-match=hidraw' <<<"$calls" || fail "$script does not trigger hidraw"
      rm -f "$work/udevadm.calls"
      UDEVADM_EXIT=1 PATH="$work/fake-bin:$PATH" sh "$work/$script.here" "$action" ||
        fail "$script fails when udevadm fails"
      rm -f "$work/udevadm.calls"
      sed "s#/run/udev#$work/run/no-udev#g" "$work/control/$script" >"$work/$script.chroot"
      PATH="$work/fake-bin:$PATH" sh "$work/$script.chroot" "$action" || fail "$script in a chroot"
      [ ! -e "$work/udevadm.calls" ] || fail "$script calls udevadm where no udev runs"
    done
    ;;

  *)
    echo "usage: install_test.sh install|package" >&2
    exit 2
    ;;
esac

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
