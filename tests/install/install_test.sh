#!/usr/bin/env bash
# Checks what an install and the Debian package put on a system, on the real
# files: every file where the system looks for it and nothing else, stripped
# executables, compressed man pages, the licence and changelog, valid desktop
# entries and metainfo, and an installed vantorctl that finds its shipped files.
#
#   install_test.sh install         install the build tree to /usr in a temporary root
#   install_test.sh install-other   the same to another prefix (/opt/vantor)
#   install_test.sh package         build the .deb with CPack, list it, unpack it,
#                                   check it with lintian, install and purge it
#                                   with dpkg in an empty root
#
# (Output is captured before it is searched: with pipefail, "cmd | grep -q"
# fails whenever grep stops reading early.)
#
# Settings come from the environment (the CTest registration sets them):
# BUILD_DIR, SOURCE_DIR, APP_ID, ICON_NAME, HAVE_PROGRAM (1 when the desktop
# program is built), VERSION, LINTIAN (the lintian command, empty when the
# machine lacks it), and the folders
# configured to override the layout, empty when the prefix chooses:
# AUTOSTART_DIR (absolute, or relative to the prefix), UDEV_RULES_DIR.
set -euo pipefail

mode="${1:?usage: install_test.sh install|install-other|package}"
: "${BUILD_DIR:?}" "${SOURCE_DIR:?}" "${APP_ID:?}" "${ICON_NAME:?}" "${HAVE_PROGRAM:?}" "${VERSION:?}"
: "${LINTIAN?}" "${AUTOSTART_DIR?}" "${UDEV_RULES_DIR?}"
icon_sizes=(16 22 24 32 48 64 128 256 512)

work="$(mktemp -d "${TMPDIR:-/tmp}/vantor-install-test-XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Where an install to the prefix /$1 puts the files the system reads at fixed
# places (relative to the root): the autostart entry in /etc/xdg/autostart for
# the system prefixes, the udev rule with the system's rules for /usr and
# with the administrator's in /etc for any other prefix.
layout_for() {
  prefix="$1"
  if [[ "$AUTOSTART_DIR" == /* ]]; then
    autostart="${AUTOSTART_DIR#/}"
  elif [ -n "$AUTOSTART_DIR" ]; then
    autostart="$prefix/$AUTOSTART_DIR"
  elif [[ "$prefix" =~ ^usr(/local)?$ ]]; then
    autostart=etc/xdg/autostart
  else
    autostart="$prefix/etc/xdg/autostart"
  fi
  if [ -n "$UDEV_RULES_DIR" ]; then
    udev_rules="${UDEV_RULES_DIR#/}"
  elif [ "$prefix" = usr ]; then
    udev_rules=usr/lib/udev/rules.d
  else
    udev_rules=etc/udev/rules.d
  fi
}

# Every file the install must hold (relative to the root).
required_files() {
  echo "$prefix/bin/vantorctl"
  echo "$prefix/bin/vantor-demo"
  echo "$prefix/share/man/man1/vantorctl.1.gz"
  echo "$prefix/share/man/man1/vantor-demo.1.gz"
  echo "$prefix/share/doc/vantor/copyright"
  echo "$prefix/share/doc/vantor/changelog.gz"
  echo "$udev_rules/70-vantor.rules"
  echo "$prefix/share/bash-completion/completions/vantorctl"
  echo "$prefix/share/zsh/site-functions/_vantorctl"
  echo "$prefix/share/vantor/udev/70-vantor-plugdev.rules"
  echo "$prefix/share/vantor/config/Lan_EN.txt"
  echo "$prefix/share/vantor/config/Lan.txt"
  echo "$prefix/share/vantor/config/LanSetting.ini"
  echo "$prefix/share/vantor/skins/resources/128.png"
  echo "$prefix/share/vantor/skins/resources/364.bmp"
  echo "$prefix/share/vantor/skins/resources/364@2x.bmp"
  # Debian's package checker reads its overrides from /usr only.
  if [ "$prefix" = usr ]; then
    echo "$prefix/share/lintian/overrides/vantor"
  fi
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

# Whether a file may be installed at all: a build tool, a test program or a
# stray folder ending up in the tree is a fault.
allowed() {
  local f="$1"
  case "$f" in
    "$prefix"/share/vantor/skins/*.png | "$prefix"/share/vantor/skins/*.bmp) return 0 ;;
  esac
  if [ "$HAVE_PROGRAM" = 1 ]; then
    case "$f" in
      "$prefix"/share/doc/vantor/screenshots/*.png) return 0 ;;
    esac
  fi
  grep -qxF -- "$f" <<<"$required"
}

# The licence and the changelog in the documentation folder $1: the copyright
# file in Debian's machine-readable format holds LICENSE's full text, and the
# changelog's newest entry is this version.
check_docs() {
  local doc="$1" license_paragraph
  head -1 "$doc/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "copyright is not in the machine-readable format"
  # The stand-alone "License: MIT" paragraph, unindented, as LICENSE has it
  # below its copyright line.
  license_paragraph="$(awk 'BEGIN { RS = ""; FS = "\n" } $1 == "License: MIT" && NF > 1' "$doc/copyright" |
    tail -n +2 | sed 's/^ //; s/^\.$//')"
  [ "$license_paragraph" = "$(tail -n +5 "$SOURCE_DIR/LICENSE")" ] ||
    fail "copyright does not hold the text of LICENSE"
  grep -qx "Copyright: $(sed -n 's/^Copyright (c) //p' "$SOURCE_DIR/LICENSE")" "$doc/copyright" ||
    fail "copyright does not name LICENSE's holder"
  local changelog
  changelog="$(zcat "$doc/changelog.gz")" || fail "changelog.gz is not gzip"
  grep -qx "vantor ($VERSION) unstable; urgency=medium" <<<"$(head -1 <<<"$changelog")" ||
    fail "the changelog does not begin with version $VERSION: $(head -1 <<<"$changelog")"
}

# The checks shared by the installs and the unpacked package: the tree at
# $1 as installed to the prefix /$2.
check_tree() {
  local root="$1" listing
  layout_for "$2"
  required="$(required_files)"
  listing="$(cd "$root" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort)"

  while read -r f; do
    [ -e "$root/$f" ] || fail "missing: $f"
  done <<<"$required"
  while read -r f; do
    [ -n "$f" ] && ! allowed "$f" && fail "installed but not expected: $f"
  done <<<"$listing"

  local exe
  for exe in "$root/$prefix"/bin/*; do
    [ -x "$exe" ] || fail "not executable: ${exe#"$root"/}"
    if grep -qE '\.symtab|\.debug_' <<<"$(readelf -S "$exe")"; then
      fail "not stripped: ${exe#"$root"/}"
    fi
  done

  check_docs "$root/$prefix/share/doc/vantor"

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
    grep -q '<project_license>MIT</project_license>' "$root/$prefix/share/metainfo/$APP_ID.metainfo.xml" ||
      fail "the metainfo does not name the licence"
    # The installed tree as a software centre reads it: the metainfo with the
    # desktop entry it launches (looked for under /usr only).
    if [ "$prefix" = usr ]; then
      appstreamcli validate-tree --no-net "$root" >"$work/validate-tree.log" 2>&1 ||
        fail "appstreamcli validate-tree: $(cat "$work/validate-tree.log")"
    fi
  fi
}

# Debian's package checker on the .deb at $1: no error and no warning that
# the package's overrides do not explain, and every override with its reason
# (a comment above it) and still needed.
check_lintian() {
  local deb="$1" out status=0
  if [ -z "$LINTIAN" ]; then
    fail "lintian not found: scripts/install-deps.sh installs lintian"
    return
  fi
  out="$("$LINTIAN" --fail-on error,warning --display-info \
    --tag-display-limit 0 "$deb" 2>&1)" || status=$?
  echo "lintian: ${out:-no tags}"
  [ "$status" = 0 ] || fail "lintian reports errors or warnings (exit $status)"
  if grep -E '^[EWIX]: vantor: (unused-override|mismatched-override) ' <<<"$out"; then
    fail "the lintian overrides do not match what lintian reports"
  fi
  local overrides="$work/root/usr/share/lintian/overrides/vantor"
  awk '/^#/ { reason = 1; next } /^$/ { reason = 0; next }
       !reason { print "override without a reason: " $0; bad = 1 }
       END { exit bad }' "$overrides" || fail "lintian overrides need a comment that gives the reason"
}

# dpkg itself installs the .deb at $1 into an empty root, and purges it
# again: it accepts the control files and conffiles, and the maintainer
# scripts run (chrooted) where no udev runs and udevadm does not exist. The
# root holds only the shell the scripts start with; the libraries the
# package depends on are not there (--force-depends).
check_dpkg_root() {
  local deb="$1" root="$work/dpkg-root"
  local admin="$root/var/lib/dpkg" dpkg=(dpkg)
  mkdir -p "$admin/info" "$admin/updates" "$admin/triggers" "$root/bin"
  : >"$admin/status"
  cp -L /bin/sh "$root/bin/sh"
  local lib
  for lib in $(ldd /bin/sh | grep -o '/[^ ]*'); do
    mkdir -p "$root$(dirname "$lib")"
    cp -L "$lib" "$root$lib"
  done
  # dpkg chroots into the root to run the scripts: root may, anyone else
  # within a user namespace of their own.
  if [ "$(id -u)" != 0 ]; then
    unshare --map-root-user true 2>/dev/null ||
      { fail "installing into a root needs root or user namespaces (unshare --map-root-user)"; return; }
    dpkg=(unshare --map-root-user dpkg)
  fi
  # dpkg's log is not under --root: it gets one there, so the machine's stays untouched.
  dpkg+=(--root="$root" --log="$root/dpkg.log")
  local out
  out="$("${dpkg[@]}" --force-depends --force-unsafe-io -i "$deb" 2>&1)" ||
    { fail "dpkg --root -i failed: $out"; return; }
  [ "$("${dpkg[@]}" -s vantor 2>/dev/null | sed -n 's/^Status: //p')" = "install ok installed" ] ||
    fail "dpkg --root did not configure the package: $out"
  [ -f "$root/usr/lib/udev/rules.d/70-vantor.rules" ] || fail "dpkg --root: the udev rule is not installed"
  out="$("${dpkg[@]}" --purge vantor 2>&1)" || { fail "dpkg --root --purge failed: $out"; return; }
  local left
  left="$(cd "$root" && find usr etc \( -type f -o -type l \) 2>/dev/null || true)"
  [ -z "$left" ] || fail "files left after purge: $(head -3 <<<"$left")"
  echo "dpkg --root: installed, configured and purged without udev"
}

# Installs the build tree to the prefix /$1 in a temporary root and checks it.
install_and_check() {
  local root="$work/root"
  DESTDIR="$root" cmake --install "$BUILD_DIR" --prefix "/$1" --strip >"$work/install.log" ||
    { cat "$work/install.log" >&2; exit 1; }
  check_tree "$root" "$1"
}

case "$mode" in
  install) install_and_check usr ;;
  install-other) install_and_check opt/vantor ;;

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
      # Native Wayland is recommended; without it the program uses XWayland.
      recommends="$(dpkg-deb -f "$deb" Recommends)"
      grep -q '\bqt6-wayland\b' <<<"$recommends" || fail "Recommends lacks qt6-wayland: $recommends"
      ! grep -q '\bqt6-wayland\b' <<<"$depends" || fail "qt6-wayland is required: $depends"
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
    check_tree "$work/root" usr

    # Depends asks for a C library as new as every version the programs
    # name, also the bare GLIBC_ABI_DT_RELR of packed relocations (2.36),
    # which dpkg-shlibdeps does not see.
    needed_libc="$(find "$work/root/usr/bin" -type f -exec readelf -V {} + 2>/dev/null |
      sed -n 's/.*Name: GLIBC_ABI_DT_RELR.*/2.36/p; s/.*Name: GLIBC_\([0-9][0-9.]*\).*/\1/p' |
      sort -V | tail -n1)"
    libc_floor="$(grep -o 'libc6 (>= [0-9.]*)' <<<"$depends" | grep -o '[0-9.]*)' | tr -d ')' |
      sort -V | tail -n1)"
    dpkg --compare-versions "${libc_floor:-0}" ge "${needed_libc:-0}" ||
      fail "the programs need glibc $needed_libc, Depends allows $libc_floor: $depends"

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

    check_lintian "$deb"
    check_dpkg_root "$deb"
    ;;

  *)
    echo "usage: install_test.sh install|install-other|package" >&2
    exit 2
    ;;
esac

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
