#!/usr/bin/env bash
# Fetches Debian's own kernel (the linux-image-amd64 package) once into a cache
# for the virtual-machine tests (tests/vm): `apt-get download` and `dpkg -x`,
# never installed. Keeps only the kernel and the HID modules the guest loads,
# and prints the cache folder. Does nothing when the cache is complete.
#   VANTOR_VM_CACHE   the cache folder (default ~/.cache/vantor/vm-kernel)
set -euo pipefail

cache="${VANTOR_VM_CACHE:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/vantor/vm-kernel}"
# The modules the guest loads, in load order (each needs those before it).
modules=(hid uhid hid-generic)

if [ -f "$cache/complete" ]; then
  echo "$cache"
  exit 0
fi

for tool in apt-get apt-cache dpkg; do
  command -v "$tool" >/dev/null || { echo "fetch-vm-kernel: $tool is missing (Debian only)" >&2; exit 1; }
done

# The versioned image package the metapackage points at.
image_package() {
  apt-cache depends linux-image-amd64 2>/dev/null |
    awk '/Depends: linux-image-[0-9]/ { print $2; exit }'
}
update_lists() {
  if [ "$(id -u)" -eq 0 ]; then apt-get update -qq >&2; else sudo apt-get update -qq >&2; fi
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
chmod 0755 "$work" && chown _apt "$work" 2>/dev/null || true  # apt downloads as _apt when it can
download() {
  package="$(image_package)"
  [ -n "$package" ] && (cd "$work" && apt-get download -q "$package" >&2)
}
# The package lists may never have been read here, or name a version the
# archive no longer has: read them again once.
download || { update_lists && download; } ||
  { echo "fetch-vm-kernel: apt-get download of Debian's kernel package failed" >&2; exit 1; }
dpkg -x "$work"/*.deb "$work/root"

mkdir -p "$cache/modules"
cp "$work"/root/boot/vmlinuz-* "$cache/vmlinuz"
for m in "${modules[@]}"; do
  file="$(find "$work/root/lib/modules" -name "$m.ko*" | head -n 1)"
  [ -n "$file" ] || { echo "fetch-vm-kernel: $package has no $m.ko" >&2; exit 1; }
  case "$file" in
    *.ko.xz) xz -dc "$file" >"$cache/modules/$m.ko" ;;
    *.ko.zst) zstd -qdc "$file" >"$cache/modules/$m.ko" ;;
    *) cp "$file" "$cache/modules/$m.ko" ;;
  esac
done
printf '%s\n' "${modules[@]}" >"$cache/modules/order"
echo "$package" >"$cache/package"
touch "$cache/complete"
echo "$cache"
