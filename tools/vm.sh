#!/usr/bin/env bash
# The emulated machine: a Debian 12 amd64 system under qemu's full emulation, which runs 32-bit
# x86 programs on a machine whose processor does not (tools/host32.sh). Everything in it comes
# from Debian's packages: debootstrap's minimal system, a kernel, and the packages of
# tools/deps.sh.
#   tools/vm.sh image       makes $KESTREL_BUILD/vm/root.img unless it is there for the present
#                           package list (2 to 4 minutes, 4.5 GB of disk)
#   tools/vm.sh run UNIT... boots it and runs the suites' units in it (tools/suites.sh), side
#                           by side on its processors; their output comes to build/logs as if
#                           they had run here. KESTREL_VM_CPUS and KESTREL_VM_MEM (MB) size it
#                           (default: from this machine's processors and free memory).
# The guest's disk is the image under -snapshot: nothing a run writes there stays. The tree
# reaches it read-only through 9p and is copied onto its disk at the same path; build/logs is
# shared writable.
set -eu
cd "$(dirname "$0")/.."
source tools/buildroot.sh
vm=$KESTREL_BUILD_ROOT/vm
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
die() { echo "vm: $*" >&2; exit 1; }

# What the guest has beside tools/deps.sh's packages: a kernel that boots from a virtio disk
# and mounts 9p, the loopback's tool, the machine's init.
extra=(linux-image-amd64 udev kmod procps iproute2)

# The first program of the guest, baked into the image: it mounts the tree's share and hands on
# to tools/vm-guest.sh there, so that what the guest does can change without a new image.
guest_init() {
  cat <<'EOF'
#!/bin/sh
export PATH=/usr/sbin:/usr/bin:/sbin:/bin
mountpoint -q /proc || mount -t proc proc /proc
mountpoint -q /sys || mount -t sysfs sys /sys
mountpoint -q /dev || mount -t devtmpfs dev /dev
mkdir -p /dev/pts /dev/shm /host/tree /host/logs
mount -t devpts devpts /dev/pts
mount -t tmpfs shm /dev/shm
modprobe -a virtio_pci 9pnet_virtio 9p 2>/dev/null
mount -t 9p -o trans=virtio,version=9p2000.L,ro,msize=1048576 tree /host/tree &&
  mount -t 9p -o trans=virtio,version=9p2000.L,msize=1048576,cache=none logs /host/logs &&
  /bin/bash /host/tree/tools/vm-guest.sh
echo "vm: the guest ends" >/dev/console
sync
echo o >/proc/sysrq-trigger
sleep 60
EOF
}

image_sum() {
  { tools/deps.sh --list; printf '%s\n' "${extra[@]}"; guest_init; } | sha256sum | cut -d' ' -f1
}

make_image() {
  local sum root size
  sum=$(image_sum)
  [ -f "$vm/root.img" ] && [ "$(cat "$vm/root.sum" 2>/dev/null)" = "$sum" ] && return 0
  command -v debootstrap >/dev/null && command -v qemu-system-x86_64 >/dev/null ||
    die "debootstrap and qemu-system-x86 are needed (tools/deps.sh installs them on such a machine)"
  mkdir -p "$vm"
  exec 8>"$vm/image.lock"
  flock 8
  [ -f "$vm/root.img" ] && [ "$(cat "$vm/root.sum" 2>/dev/null)" = "$sum" ] && return 0
  echo "vm: making the emulated machine's image in $vm (once per package list)"
  rm -f "$vm/root.img" "$vm/root.sum" "$vm/vmlinuz" "$vm/initrd.img"
  root=$vm/root
  umount_root
  ! grep -qF " $root/" /proc/mounts || die "$root still has file systems mounted in it"
  $SUDO rm -rf "$root"
  local start=$SECONDS mirror=${KESTREL_VM_MIRROR:-http://deb.debian.org/debian}
  $SUDO debootstrap --variant=minbase --include="$(IFS=,; echo "${extra[*]}")" bookworm "$root" "$mirror" \
    >"$vm/debootstrap.log" 2>&1 || { tail -20 "$vm/debootstrap.log"; die "debootstrap failed ($vm/debootstrap.log)"; }
  trap umount_root EXIT
  for d in proc sys dev dev/pts; do $SUDO mount --bind "/$d" "$root/$d"; done
  echo "deb $mirror bookworm-updates main" | $SUDO tee -a "$root/etc/apt/sources.list" >/dev/null
  $SUDO chroot "$root" dpkg --add-architecture i386
  # The packages as the host's tools/deps.sh names them, the locale it generates.
  # shellcheck disable=SC2046
  $SUDO chroot "$root" sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
      --no-install-recommends "$@" && apt-get clean' sh $(tools/deps.sh --list) >"$vm/apt.log" 2>&1 ||
    { tail -20 "$vm/apt.log"; die "the packages did not install ($vm/apt.log)"; }
  $SUDO sed -i 's/^# *\(ja_JP\.UTF-8 UTF-8\)/\1/' "$root/etc/locale.gen"
  $SUDO chroot "$root" locale-gen >>"$vm/apt.log" 2>&1
  guest_init | $SUDO tee "$root/sbin/kestrel-init" >/dev/null
  $SUDO chmod 755 "$root/sbin/kestrel-init"
  umount_root
  trap - EXIT
  ! grep -qF " $root/" /proc/mounts || die "$root still has file systems mounted in it"
  cp "$(ls "$root"/boot/vmlinuz-* | tail -1)" "$vm/vmlinuz"
  $SUDO cp "$(ls "$root"/boot/initrd.img-* | tail -1)" "$vm/initrd.img"
  $SUDO chmod a+r "$vm/vmlinuz" "$vm/initrd.img"
  # Room for the runs' prefixes beside the system; the file is sparse.
  size=$(($($SUDO du -sm "$root" | cut -f1) + 24576))
  rm -f "$vm/root.img.new"
  $SUDO mkfs.ext4 -q -F -L kestrel -d "$root" "$vm/root.img.new" "${size}M" || die "mkfs.ext4 failed"
  $SUDO rm -rf "$root"
  mv "$vm/root.img.new" "$vm/root.img"
  echo "$sum" >"$vm/root.sum"
  echo "vm: image made in $((SECONDS - start)) s ($(du -sh "$vm/root.img" | cut -f1) on disk)"
}

umount_root() {
  local d
  for d in dev/pts dev sys proc; do
    mountpoint -q "$vm/root/$d" 2>/dev/null && $SUDO umount -l "$vm/root/$d"
  done
  return 0
}

# The guest's size: its processors and memory, from this machine's, leaving room for the
# 64-bit suites that run here beside it (four fifths of the processors, a gigabyte each and
# one more, at most three fifths of the free memory).
vm_size() {
  local cpus mem avail
  cpus=${KESTREL_VM_CPUS:-$(($(nproc) * 4 / 5))}
  # On two processors the guest takes both: the 64-bit suites here need little beside it.
  [ "$cpus" -ge 2 ] || cpus=$(($(nproc) < 2 ? 1 : 2))
  avail=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo)
  mem=${KESTREL_VM_MEM:-$((cpus * 1024 + 1024))}
  [ "$mem" -le $((avail * 3 / 5)) ] || mem=$((avail * 3 / 5))
  [ "$mem" -ge 2048 ] || mem=2048
  echo "$cpus $mem"
}

# run UNIT...: boots the guest for these units and waits until it ends.
run_units() {
  local cpus mem logs=$KESTREL_BUILD_ROOT/logs
  make_image
  read -r cpus mem < <(vm_size)
  mkdir -p "$logs"
  # On few processors everything would not end within CI's 90 minutes: the scenario suites
  # run a share of their scenarios there (the GoogleTest runs stay whole).
  local share=${KESTREL_SCENARIO_SHARE:-}
  if [ -z "$share" ] && [ "$cpus" -lt 4 ]; then
    share=4
    export KESTREL_SCENARIO_SHARE_WHY="the emulated machine has $cpus processors: one scenario in $share runs there"
  fi
  [ -n "$share" ] && export KESTREL_SCENARIO_SHARE=$share
  {
    echo "KESTREL_ROOT=$(printf %q "$KESTREL_ROOT")"
    echo "KESTREL_BUILD_ROOT=$(printf %q "$KESTREL_BUILD_ROOT")"
    echo "KESTREL_VM_JOBS=${KESTREL_VM_JOBS:-$cpus}"
    for v in KESTREL_VERBOSE KESTREL_SCENARIOS KESTREL_KEEP_PREFIX KESTREL_SCENARIO_SHARE KESTREL_SCENARIO_SHARE_WHY; do
      [ -n "${!v:-}" ] && echo "$v=$(printf %q "${!v}")"
    done
    echo "UNITS=\"$*\""
  } >"$logs/vm.request"
  rm -f "$logs/vm.finished"
  # The overlay of -snapshot, as large as what the guest writes, lies beside the image.
  TMPDIR=$vm timeout "${KESTREL_VM_TIMEOUT:-7200}" qemu-system-x86_64 \
    -accel tcg,thread=multi -cpu max,-smap,-smep -smp "$cpus" -m "$mem" \
    -nographic -no-reboot -snapshot \
    -kernel "$vm/vmlinuz" -initrd "$vm/initrd.img" \
    -drive file="$vm/root.img",format=raw,if=virtio,discard=unmap,detect-zeroes=unmap \
    -virtfs local,path="$KESTREL_ROOT",mount_tag=tree,security_model=none,readonly=on,id=tree \
    -virtfs local,path="$logs",mount_tag=logs,security_model=none,id=logs \
    -append "root=/dev/vda rw rootflags=discard console=ttyS0 quiet panic=-1 init=/sbin/kestrel-init" \
    </dev/null >"$logs/vm.console" 2>&1
  [ -f "$logs/vm.finished" ] || { tail -20 "$logs/vm.console" >&2; return 1; }
}

case ${1:-} in
  image) make_image ;;
  run) shift; run_units "$@" ;;
  size) vm_size ;;
  *) die "usage: tools/vm.sh image | run UNIT... | size" ;;
esac
