#!/usr/bin/env bash
# Builds the guest's initramfs from the build tree: the programs with the
# shared libraries they load, the offscreen Qt platform, busybox, udevd, the
# kernel's HID modules and the scenarios. Written uncompressed (the kernel
# unpacks it faster than it could inflate it under emulation).
#   make-initramfs.sh BUILD_DIR KERNEL_CACHE OUTPUT
set -euo pipefail

build="$(cd "$1" && pwd)"
kernel="$2"
output="$3"
here="$(cd "$(dirname "$0")" && pwd)"

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
chmod 755 "$root"

# Merged /usr, as on the host, so every library lands at the path ldd names.
mkdir -p "$root"/usr/{bin,sbin,lib,lib64} "$root"/{proc,sys,dev,run,tmp,etc,root,home/user}
ln -s usr/bin "$root/bin"
ln -s usr/sbin "$root/sbin"
ln -s usr/lib "$root/lib"
ln -s usr/lib64 "$root/lib64"
chmod 1777 "$root/tmp"

# Copies a file to the same path in the guest, following symbolic links of
# the file itself but keeping its name.
put() {
  local file="$1" dir
  dir="$(readlink -f "$(dirname "$file")")"
  mkdir -p "$root$dir"
  [ -e "$root$dir/$(basename "$file")" ] || cp -L "$file" "$root$dir/"
}

# Every shared library a program or plugin loads.
put_libraries() {
  local file="$1" lib
  while read -r lib; do
    put "$lib"
  done < <(ldd "$file" | awk '/=> \// { print $3 } /^\t\/.*ld-linux/ { print $1 }')
}

programs=(vantorctl vantor vantor-demo vantor-uhid-mouse)
mkdir -p "$root/vantor/bin"
for p in "${programs[@]}"; do
  [ -x "$build/bin/$p" ] || { echo "make-initramfs: $build/bin/$p is not built" >&2; exit 1; }
  # Without debug information: the guest unpacks every byte of it.
  strip --strip-debug -o "$root/vantor/bin/$p" "$build/bin/$p"
  put_libraries "$build/bin/$p"
done
# The shipped files the desktop program finds beside itself.
cp -rL "$build/bin/skins" "$build/bin/config" "$root/vantor/bin/"
mkdir -p "$root/vantor/rules"
cp -L "$build"/data/udev/*.rules "$root/vantor/rules/"

# Qt's offscreen platform, from the plugin folder beside the QtCore it loads.
qt_core="$(ldd "$build/bin/vantor" | awk '/libQt6Core/ { print $3 }')"
if [ -n "$qt_core" ]; then
  plugin="$(dirname "$(readlink -f "$qt_core")")/qt6/plugins/platforms/libqoffscreen.so"
  put "$plugin"
  put_libraries "$plugin"
fi
# Fonts for the offscreen platform's text layout.
mkdir -p "$root/etc/fonts" "$root/usr/share/fonts/truetype"
cp -r /etc/fonts/. "$root/etc/fonts/"
cp -r /usr/share/fonts/truetype/dejavu "$root/usr/share/fonts/truetype/"

# udevd for hotplug and for applying the rule (udevadm is both programs).
udevadm="$(command -v udevadm)"
put "$udevadm"
put_libraries "$udevadm"
real_udevadm="$(readlink -f "$udevadm")"
[ -e "$root/usr/bin/udevadm" ] || ln -s "$real_udevadm" "$root/usr/bin/udevadm"
ln -s "$real_udevadm" "$root/usr/sbin/systemd-udevd"

busybox="$(command -v busybox)"
case "$(ldd "$busybox" 2>&1)" in *"not a dynamic"*) ;; *) false ;; esac ||
  { echo "make-initramfs: $busybox is not the static busybox (install busybox-static)" >&2; exit 1; }
cp "$busybox" "$root/usr/bin/busybox"

mkdir -p "$root/lib/modules/vantor"
cp "$kernel"/modules/*.ko "$kernel/modules/order" "$root/lib/modules/vantor/"

cat >"$root/etc/passwd" <<'PASSWD'
root:x:0:0:root:/root:/bin/sh
user:x:1000:1000:user:/home/user:/bin/sh
guest:x:1001:1001:guest:/tmp:/bin/sh
PASSWD
cat >"$root/etc/group" <<'GROUP'
root:x:0:
plugdev:x:46:user
user:x:1000:
guest:x:1001:
GROUP
chown 1000:1000 "$root/home/user" 2>/dev/null || true

cp "$here/guest/init" "$root/init"
mkdir -p "$root/vantor/scenarios"
cp "$here"/guest/*.sh "$root/vantor/scenarios/"
# The idle scenario counts wake-ups as the window benchmark does.
cp "$here/../../scripts/bench-threads.sh" "$root/vantor/scenarios/"
chmod 755 "$root/init"

(cd "$root" && find . | sort | busybox cpio -o -H newc 2>/dev/null) >"$output"
