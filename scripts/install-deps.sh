#!/usr/bin/env bash
# Installs the Debian 12 packages a step of the build needs:
#   install-deps.sh run    building the programs and running them (`make run`)
#   install-deps.sh test   also the tests, fuzzers, benchmarks, the Xvfb
#                          window tests and the headless sway tests
#                          (`make test`; the default)
# Does nothing when every package is already present.
set -euo pipefail

step="${1:-test}"

run_packages=(
  build-essential cmake ninja-build pkg-config ccache
  libgtest-dev libgmock-dev
  qt6-base-dev qt6-base-dev-tools libqt6svg6 qt6-wayland
  libhidapi-dev libudev-dev
  libxcb1-dev libxcb-xinput-dev libfontconfig-dev
  fonts-dejavu-core fonts-wqy-zenhei
)
test_packages=(
  libbenchmark-dev
  clang-14 libclang-rt-14-dev clang-format
  xvfb xauth xdotool x11-utils trayer
  sway grim wtype xwayland x11-xserver-utils libwayland-dev
  appstream desktop-file-utils lintian
  python3
  dbus dbus-daemon at-spi2-core python3-dbus
  qemu-system-x86 busybox-static udev
)

case "$step" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: install-deps.sh [run|test]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# The kernel the virtual-machine tests boot: fetched once into a cache.
fetch_vm_kernel() {
  if [ "$step" = test ]; then
    "$(dirname "$0")/fetch-vm-kernel.sh" >/dev/null
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  fetch_vm_kernel
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    cat >&2 <<MESSAGE
install-deps: these packages are missing for \`make $step\`:
  ${missing[*]}
and this script is not running as root, while sudo is not installed. Install them as
root, then run \`make $step\` again:
  su -c 'apt-get update && apt-get install -y --no-install-recommends ${missing[*]}'
MESSAGE
    exit 1
  fi
  sudo="sudo"
fi

echo "install-deps: installing for \`make $step\`: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fetch_vm_kernel
