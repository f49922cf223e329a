# Sourced: does this machine run 32-bit x86 programs? KESTREL_HOST32 holds the answer, 1 or 0,
# found once and exported, so that the scripts and suites a run starts ask no further.
# KESTREL_HOST32=0 set beforehand gives "no" on any machine (the path of a 64-bit-only one can be
# tried anywhere); 1 claims "yes" without asking.
#
# The question is asked of the processor and the kernel, not of Wine: a 96-byte 32-bit ELF that
# only exits with code 42. Some processors (and many virtual machines) run 64-bit code only, and
# a kernel may lack its 32-bit entry; either way the exec fails with "Exec format error". A
# 32-bit ELF that runs through a user-mode emulator registered with binfmt_misc counts as no:
# Wine's 32-bit half does not get through its start there.
host32_probe() {
  local dir elf rc
  [ -r /proc/sys/fs/binfmt_misc/status ] &&
    grep -lsx 'magic 7f454c4601010100000000000000000002000300' /proc/sys/fs/binfmt_misc/* |
    xargs -r grep -lsx enabled | grep -q . && return 1
  dir=$(dirname "${BASH_SOURCE[0]}")/../build
  mkdir -p "$dir" 2>/dev/null || dir=${TMPDIR:-/tmp}
  elf=$(mktemp "$dir/host32-probe.XXXXXX") || return 1
  # ELF header, one loadable segment at 0x08048000, then mov eax,1; mov ebx,42; int 0x80.
  printf '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08\x60\x00\x00\x00\x60\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00\xb8\x01\x00\x00\x00\xbb\x2a\x00\x00\x00\xcd\x80' >"$elf"
  chmod +x "$elf"
  "$elf" 2>/dev/null
  rc=$?
  rm -f "$elf"
  [ $rc -eq 42 ]
}

if [ "${KESTREL_HOST32:-}" != 0 ] && [ "${KESTREL_HOST32:-}" != 1 ]; then
  if host32_probe; then KESTREL_HOST32=1; else KESTREL_HOST32=0; KESTREL_HOST32_FOUND=1; fi
fi
export KESTREL_HOST32 KESTREL_HOST32_FOUND

# host32_say WHAT: the one line a run prints about it; WHAT says what the run does without.
host32_say() {
  if [ "$KESTREL_HOST32" = 1 ]; then
    echo "This machine runs 32-bit x86 programs."
  elif [ -n "${KESTREL_HOST32_FOUND:-}" ]; then
    echo "This machine runs no 32-bit x86 programs: $1."
  else
    echo "KESTREL_HOST32=0, as on a machine that runs no 32-bit x86 programs: $1."
  fi
}

# host32_wine: on a machine without 32-bit code, every wine command of the scripts (wine,
# wineboot, winepath, also through timeout, exec or sh -c) goes to the 64-bit loader, never
# through /usr/bin/wine, which starts the 32-bit one whenever wine32 is installed.
host32_wine() {
  [ "$KESTREL_HOST32" = 1 ] && return 0
  local shims
  shims=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/wine64
  case ":$PATH:" in *":$shims:"*) ;; *) export PATH=$shims:$PATH ;; esac
  export WINELOADER=${KESTREL_WINE64:-/usr/lib/wine/wine64}
}
