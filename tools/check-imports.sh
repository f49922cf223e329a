#!/usr/bin/env bash
# Checks that shipped binaries load on Windows 2000 SP4: every imported function must be in the
# reviewed list tools/imports-windows2000.txt, every DLL in the fixed set below, no delay-load
# directory (its imports would escape the check), and the PE header must not ask for a newer
# system than 5.0.
#   tools/check-imports.sh [--list FILE] [BINARY...]   (default: the three shipped binaries)
# Exit 0 when all pass, 1 when one fails, 2 on a usage or tool error.
set -u
list=$(cd "$(dirname "$0")" && pwd)/imports-windows2000.txt
if [ "${1:-}" = "--list" ]; then list=$(realpath -m "$2"); shift 2; fi
files=()
for f in "$@"; do files+=("$(realpath -m "$f")"); done
set -- "${files[@]}"
cd "$(dirname "$0")/.."
source tools/buildroot.sh
build=$KESTREL_BUILD_ROOT
bin=$build/win/bin
[ $# -gt 0 ] || set -- "$bin/Kestrel.exe" "$bin/Kestrel.dll" "$bin/UpdateProbe.exe"
objdump=i686-w64-mingw32-objdump

# The system DLLs of Windows 2000 that Kestrel may use, and its own hook library.
dlls=" kernel32 user32 gdi32 comctl32 comdlg32 shell32 ole32 advapi32 psapi winmm wininet msvcrt version kestrel "

# The list: "dll function" per line, "#" starts a comment.
allowed=$(sed 's/#.*//' "$list" | awk 'NF' ) || { echo "check-imports: cannot read $list"; exit 2; }
bad=$(awk -v dlls="$dlls" 'NF != 2 || index(dlls, " " $1 " ") == 0 { print "  " $0 }' <<<"$allowed")
dups=$(awk '{ print $1, $2 }' <<<"$allowed" | sort | uniq -d)
if [ -n "$bad$dups" ]; then
  echo "check-imports: malformed or duplicate entries in $list:"
  [ -n "$bad" ] && echo "$bad"
  [ -n "$dups" ] && sed 's/^/  duplicate: /' <<<"$dups"
  exit 2
fi
allowed=$(awk '{ print $1, $2 }' <<<"$allowed" | sort)

# imports FILE: "dll function" per imported function ("dll #N" for an import by ordinal).
imports() {
  "$objdump" -p "$1" | awk '
    /^The Import Tables/ { on = 1; next }
    /^The / || /^PE File Base Relocations/ { on = 0 }
    on && /DLL Name:/ { dll = tolower($3); sub(/\.dll$/, "", dll); next }
    on && dll != "" && /^\t[0-9a-f]+\t/ {
      if ($NF == "<none>") print dll, "#" $2; else print dll, $NF
    }' | sort -u
}

status=0
for f in "$@"; do
  name=$(basename "$f")
  if [ ! -f "$f" ]; then echo "$name: missing ($f)"; status=2; continue; fi
  header=$("$objdump" -p "$f" 2>&1) || { echo "$name: objdump failed: $header"; status=2; continue; }
  grep -q 'file format pei-i386' <<<"$header" || { echo "$name: not a 32-bit Windows image"; status=1; }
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
  if [ -n "$delay" ] && [ "$delay" != "0000000000000000" ]; then
    echo "$name: has delay-loaded imports, which this check cannot see"; fail=1
  fi
  for what in OSystem Subsystem; do
    major=$(awk -v k="Major${what}Version" '$1 == k { print $2 }' <<<"$header")
    minor=$(awk -v k="Minor${what}Version" '$1 == k { print $2 }' <<<"$header")
    if [ -z "$major" ] || [ $((major * 100 + minor)) -gt 500 ]; then
      echo "$name: header asks for ${what} version ${major:-?}.${minor:-?}, Windows 2000 is 5.0"; fail=1
    fi
  done
  [ $fail -eq 0 ] && echo "$name: $(wc -l <<<"$found") imports, all allowed"
  [ $fail -ne 0 ] && [ $status -eq 0 ] && status=1
done
exit $status
