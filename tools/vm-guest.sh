# Run by the emulated machine's init (tools/vm.sh), as root inside it: the host's tree is at
# /host/tree (read-only) and its build/logs at /host/logs. Copies the tree onto the guest's own
# disk at the host's path, so that the build trees' absolute paths hold, runs the requested
# units there side by side, and leaves their output in the host's build/logs.
set -u
# The request names KESTREL_ROOT, KESTREL_BUILD_ROOT, KESTREL_VM_JOBS, UNITS and the variables
# that steer the suites.
set -a
source /host/logs/vm.request
set +a
ip link set lo up # the probe's scenarios talk to a server of their own on 127.0.0.1
hostname kestrel-vm
export HOME=/root USER=root LANG=C.UTF-8 KESTREL_HOST32=1
start=$SECONDS
rel=${KESTREL_BUILD_ROOT#"$KESTREL_ROOT"/}
mkdir -p "$KESTREL_ROOT"
# Sources, scripts and the three build trees; not what the host's runs left.
tar -C /host/tree --exclude=./.git --exclude="./$rel/run" --exclude="./$rel/logs" --exclude="./$rel/vm" \
  --exclude="./$rel/wineprefix-template*" --exclude="./$rel/package" --exclude=./dist -cf - . |
  tar -C "$KESTREL_ROOT" -xpf -
mkdir -p "$KESTREL_BUILD_ROOT/logs"
mount --bind /host/logs "$KESTREL_BUILD_ROOT/logs"
cd "$KESTREL_ROOT" || exit 1
echo "vm: $(nproc) processors, $(awk '/^MemTotal:/ { print int($2 / 1024) }' /proc/meminfo) MB, the tree copied in $((SECONDS - start)) s" >/dev/console
source tools/suites.sh
# shellcheck disable=SC2086
units_run "$KESTREL_VM_JOBS" $UNITS
echo "vm: the units ran in $((SECONDS - start)) s" >/dev/console
touch "$KESTREL_BUILD_ROOT/logs/vm.finished"
sync
umount "$KESTREL_BUILD_ROOT/logs"
