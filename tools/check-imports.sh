#!/usr/bin/env bash
# Checks that shipped binaries load on the oldest system of their architecture: a 32-bit image
# (PE32) on Windows 2000 SP4, a 64-bit one (PE32+) on Windows XP Professional x64 Edition and
# Server 2003 x64 SP1. Every imported function must be in the reviewed list of the architecture
# (tools/imports-windows2000.txt, tools/imports-x64.txt), every DLL in the fixed set below, no
# delay-load directory (its imports would escape the check), and the PE header must not ask for
# a newer system than 5.0 (5.2 for a 64-bit image).
#   tools/check-imports.sh [--list FILE] [BINARY...]   (default: the six shipped binaries)
# --list replaces the list of both architectures. Exit 0 when all pass, 1 when one fails, 2 on
# a usage or tool error.
set -u
here=$(cd "$(dirname "$0")" && pwd)
list32=$here/imports-windows2000.txt list64=$here/imports-x64.txt
if [ "${1:-}" = "--list" ]; then list32=$(realpath -m "$2") list64=$list32; shift 2; fi
files=()
for f in "$@"; do files+=("$(realpath -m "$f")"); done
set -- "${files[@]}"
cd "$(dirname "$0")/.."
source tools/buildroot.sh
build=$KESTREL_BUILD_ROOT
bin=$build/win/bin bin64=$build/win64/bin
[ $# -gt 0 ] || set -- "$bin/Kestrel.exe" "$bin/Kestrel.dll" "$bin/UpdateProbe.exe" \
  "$bin64/Kestrel.exe" "$bin64/Kestrel.dll" "$bin64/UpdateProbe.exe"
# objdump of either architecture reads both formats' headers and import tables.
objdump=x86_64-w64-mingw32-objdump

# The system DLLs of Windows 2000 that Kestrel may use, and its own hook library.
dlls=" kernel32 user32 gdi32 comctl32 comdlg32 shell32 ole32 advapi32 psapi winmm wininet msvcrt version kestrel "

# read_list FILE: the list's "dll function" lines, sorted; "#" starts a comment.
read_list() {
  local allowed bad dups
  allowed=$(sed 's/#.*//' "$1" | awk 'NF') || { echo "check-imports: cannot read $1" >&2; return 2; }
  [ -n "$allowed" ] || return 0
  bad=$(awk -v dlls="$dlls" 'NF != 2 || index(dlls, " " $1 " ") == 0 { print "  " $0 }' <<<"$allowed")
  dups=$(awk '{ print $1, $2 }' <<<"$allowed" | sort | uniq -d)
  if [ -n "$bad$dups" ]; then
    echo "check-imports: malformed or duplicate entries in $1:" >&2
    [ -n "$bad" ] && echo "$bad" >&2
    [ -n "$dups" ] && sed 's/^/  duplicate: /' <<<"$dups" >&2
    return 2
  fi
  awk '{ print $1, $2 }' <<<"$allowed" | sort
}
allowed32=$(read_list "$list32") || exit 2
allowed64=$(read_list "$list64") || exit 2

# imports FILE: "dll function" per imported function ("dll #N" for an import by ordinal).
imports() {
  "$objdump" -p "$1" | awk '
    /^The Import Tables/ { on = 1; next }
    /^The / || /^PE File Base Relocations/ { on = 0 }
    on && /DLL Name:/ { dll = tolower($3); sub(/\.dll$/, "", dll); next }
    on && dll != "" && /^\t[0-9a-f]+\t/ {
      if ($NF != "<none>") { print dll, $NF; next }
      # An ordinal: decimal in a PE32 image, nine hex digits in a PE32+ one.
      ord = $2
      if (length(ord) == 9) {
        n = 0
        for (i = 1; i <= 9; i++) n = n * 16 + index("0123456789abcdef", tolower(substr(ord, i, 1))) - 1
        ord = n
      }
      print dll, "#" ord
    }' | sort -u
}

status=0
for f in "$@"; do
  name=$(basename "$f")
  if [ ! -f "$f" ]; then echo "$name: missing ($f)"; status=2; continue; fi
  header=$("$objdump" -p "$f" 2>&1) || { echo "$name: objdump failed: $header"; status=2; continue; }
  if grep -q 'file format pei-i386' <<<"$header"; then
    allowed=$allowed32 list=$list32 limit=500 system="Windows 2000 is 5.0"
  elif grep -q 'file format pei-x86-64' <<<"$header"; then
    allowed=$allowed64 list=$list64 limit=502 system="XP x64 and Server 2003 x64 are 5.2"
  else
    echo "$name: not a Windows image of x86 or x64"; status=1; continue
  fi
  found=$(imports "$f")
  if [ -z "$found" ]; then echo "$name: no imports read (objdump output changed?)"; status=2; continue; fi
  fail=0
  while read -r dll; do
    echo "$name: DLL outside the allowed set: $dll"; fail=1
  done < <(awk -v dlls="$dlls" 'index(dlls, " " $1 " ") == 0 { print $1 }' <<<"$found" | sort -u)
  while read -r entry; do
    echo "$name: not in $(basename "$list"): $entry"; fail=1
  done < <(comm -23 <(echo "$found") <(echo "$allowed"))
  delay=$(awk '/Delay Import Directory/ { print $3 $4 }' <<<"$header")
  if [ -n "$delay" ] && [ -n "$(tr -d 0 <<<"$delay")" ]; then
    echo "$name: has delay-loaded imports, which this check cannot see"; fail=1
  fi
  for what in OSystem Subsystem; do
    major=$(awk -v k="Major${what}Version" '$1 == k { print $2 }' <<<"$header")
    minor=$(awk -v k="Minor${what}Version" '$1 == k { print $2 }' <<<"$header")
    if [ -z "$major" ] || [ $((major * 100 + minor)) -gt $limit ]; then
      echo "$name: header asks for ${what} version ${major:-?}.${minor:-?}, $system"; fail=1
    fi
  done
  [ $fail -eq 0 ] && echo "$name: $(wc -l <<<"$found") imports, all allowed"
  [ $fail -ne 0 ] && [ $status -eq 0 ] && status=1
done
exit $status
