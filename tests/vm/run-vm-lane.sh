#!/usr/bin/env bash
# The kernel lane: boots Debian's own kernel under QEMU with an initramfs made
# from the build tree and runs the scenarios of guest/ inside it, where every
# frame goes through the kernel's HID core, hidraw and uhid to
# vantor-uhid-mouse. Fails with the guest's log when a scenario fails; exits
# 77 (skipped) only when QEMU or the kernel cannot be had on this machine.
#   run-vm-lane.sh BUILD_DIR [SCENARIO,...]
#   VANTOR_VM_ACCEL      tcg (the default) or kvm
#   VANTOR_VM_TIMEOUT    seconds the guest may run (default 240)
#   VANTOR_VM_CACHE      the kernel cache (scripts/fetch-vm-kernel.sh)
#   VANTOR_VM_IDLE       seconds the idle scenario measures (default 60)
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"
build="${1:?usage: run-vm-lane.sh BUILD_DIR [SCENARIO,...]}"
scenarios="${2:-}"
accel="${VANTOR_VM_ACCEL:-tcg}"
limit="${VANTOR_VM_TIMEOUT:-240}"

skip() {
  echo "vm-lane: SKIPPED: $*"
  exit 77
}

qemu="$(command -v qemu-system-x86_64)" ||
  skip "qemu-system-x86_64 is not installed (scripts/install-deps.sh test installs qemu-system-x86)"
command -v busybox >/dev/null ||
  skip "busybox is not installed (scripts/install-deps.sh test installs busybox-static)"
kernel="$("$source_dir/scripts/fetch-vm-kernel.sh")" ||
  skip "Debian's kernel package could not be fetched (scripts/fetch-vm-kernel.sh)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$here/make-initramfs.sh" "$build" "$kernel" "$work/initramfs.cpio" || {
  echo "vm-lane: FAILED: the initramfs could not be built"
  exit 1
}

append="console=ttyS0 panic=-1 quiet loglevel=3"
[ -z "$scenarios" ] || append+=" vantor.scenarios=$scenarios"
[ -z "${VANTOR_VM_IDLE:-}" ] || append+=" vantor.idle=$VANTOR_VM_IDLE"
# The idle scenario reads each thread's processor time from schedstat, which
# the kernel fills only with delay accounting on.
case ",$scenarios," in *,idle,*) append+=" delayacct" ;; esac
# One emulated CPU per host thread, so the guest's two CPUs really run at once.
accel_option="$accel"
[ "$accel" != tcg ] || accel_option="tcg,thread=multi"
start=$(date +%s%N)
timeout --foreground -k 5 "$limit" "$qemu" \
  -accel "$accel_option" -m 1024 -smp 2 -nographic -no-reboot -vga none -net none \
  -kernel "$kernel/vmlinuz" -initrd "$work/initramfs.cpio" \
  -append "$append" </dev/null >"$work/guest.log" 2>&1
status=$?
seconds=$(awk -v ns=$(($(date +%s%N) - start)) 'BEGIN { printf "%.1f", ns / 1e9 }')
# The console's text without carriage returns and the firmware's escapes.
sed 's/\x1b\[[0-9;?]*[A-Za-z]//g; s/\x1bc//g; s/\r$//' "$work/guest.log" >"$work/guest.txt"

if ! grep -q '^vm-lane: init after' "$work/guest.txt"; then
  # No word from the emulated firmware: QEMU itself could not run here.
  if [ "$status" -ne 124 ] && ! grep -q 'SeaBIOS\|Booting from' "$work/guest.txt"; then
    cat "$work/guest.txt"
    skip "QEMU could not start the guest here (exit $status)"
  fi
  echo "vm-lane: FAILED: the guest never reached its init (exit $status)"
  cat "$work/guest.txt"
  exit 1
fi

grep '^vm-lane: ' "$work/guest.txt"
echo "vm-lane: figure accelerator $accel, kernel $(cat "$kernel/package")"
echo "vm-lane: figure whole run ${seconds} s (limit ${limit} s)"
result="$(grep -E '^vm-lane: [0-9]+ passed, [0-9]+ failed$' "$work/guest.txt" | tail -n 1)"
if [ -z "$result" ]; then
  echo "vm-lane: FAILED: the guest stopped before its scenarios ended (exit $status); its log:"
  cat "$work/guest.txt"
  exit 1
fi
if ! grep -q ' 0 failed$' <<<"$result"; then
  echo "vm-lane: FAILED; the guest's log:"
  cat "$work/guest.txt"
  exit 1
fi
exit 0
