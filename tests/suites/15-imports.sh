# The shipped binaries import only what Windows 2000 SP4 has (tools/check-imports.sh), and the
# check itself refuses a program that imports more; the source folders include only downward.
cd "$(dirname "$0")/../.."
source tools/buildroot.sh
build=$KESTREL_BUILD_ROOT
bin=$build/win/bin
passed=0 failed=0
ok() { passed=$((passed + 1)); if [ "${KESTREL_VERBOSE:-}" = 1 ]; then echo "ok $*"; fi; }
fail() { failed=$((failed + 1)); echo "FAIL $*"; }

for f in Kestrel.exe Kestrel.dll UpdateProbe.exe; do
  out=$(tools/check-imports.sh "$bin/$f" 2>&1)
  if [ $? -eq 0 ]; then ok "$f"; else fail "$f:"; echo "$out"; fi
  out=$(tools/check-imports.sh "$build/win64/bin/$f" 2>&1)
  if [ $? -eq 0 ]; then ok "x64 $f"; else fail "x64 $f:"; echo "$out"; fi
done

# A fixture with a Vista function, a DLL outside the set, an import by ordinal and a Vista
# subsystem version: each must be named.
work=$build/imports
mkdir -p "$work"
if i686-w64-mingw32-dlltool -d tests/imports/comctl32-ordinal.def -l "$work/libcomctl32ord.a" &&
   i686-w64-mingw32-gcc -Wall -Wextra -Werror -mwindows -o "$work/NewerImports.exe" \
     tests/imports/NewerImports.c -L"$work" -lcomctl32ord -lws2_32 \
     -Wl,--major-subsystem-version,6,--minor-subsystem-version,0; then
  out=$(tools/check-imports.sh "$work/NewerImports.exe" 2>&1)
  rc=$?
  if [ $rc -eq 1 ]; then ok "fixture: exit code 1"; else fail "fixture: exit code $rc, expected 1"; fi
  while IFS= read -r want; do
    if grep -qF -- "$want" <<<"$out"; then ok "fixture: \"$want\""; else fail "fixture: no \"$want\" in:"; echo "$out"; fi
  done <<'LINES'
not in imports-windows2000.txt: kernel32 GetTickCount64
DLL outside the allowed set: ws2_32
not in imports-windows2000.txt: comctl32 #17
Subsystem version 6.0
LINES
else
  fail "fixture does not build"
fi
# The same fixture as a 64-bit image, read against the 64-bit list.
if x86_64-w64-mingw32-dlltool -d tests/imports/comctl32-ordinal64.def -l "$work/libcomctl32ord64.a" &&
   x86_64-w64-mingw32-gcc -Wall -Wextra -Werror -mwindows -o "$work/NewerImports64.exe" \
     tests/imports/NewerImports.c -L"$work" -lcomctl32ord64 -lws2_32 \
     -Wl,--major-subsystem-version,6,--minor-subsystem-version,0; then
  out=$(tools/check-imports.sh "$work/NewerImports64.exe" 2>&1)
  rc=$?
  if [ $rc -eq 1 ]; then ok; else fail "64-bit fixture: exit code $rc, expected 1"; fi
  while IFS= read -r want; do
    if grep -qF -- "$want" <<<"$out"; then ok; else fail "64-bit fixture: no \"$want\" in:"; echo "$out"; fi
  done <<'LINES'
not in imports-x64.txt: kernel32 GetTickCount64
DLL outside the allowed set: ws2_32
not in imports-x64.txt: comctl32 #17
Subsystem version 6.0, XP x64 and Server 2003 x64 are 5.2
LINES
else
  fail "64-bit fixture does not build"
fi

# The folders include only downward (tools/check-layers.sh), and the check names an include that
# points up and one of a folder outside the layers.
out=$(tools/check-layers.sh 2>&1)
if [ $? -eq 0 ]; then ok "layers"; else fail "layers:"; echo "$out"; fi
layers=$work/layers
rm -rf "$layers" && mkdir -p "$layers/misc" "$layers/app" "$layers/dialogs"
printf '#include "app/Main.h"\n' >"$layers/misc/Up.h"
printf '#include "misc/Up.h"\n#include "dialogs/Fine.h"\n' >"$layers/app/Down.cpp"
printf '#include "tests/Helper.h"\n' >"$layers/dialogs/Fine.h"
out=$(tools/check-layers.sh "$layers" 2>&1)
rc=$?
if [ $rc -eq 1 ]; then ok "layers fixture: exit code 1"; else fail "layers fixture: exit code $rc, expected 1"; fi
while IFS= read -r want; do
  if grep -qF -- "$want" <<<"$out"; then ok "layers fixture: \"$want\""; else fail "layers fixture: no \"$want\" in:"; echo "$out"; fi
done <<'LINES'
misc/Up.h:1 includes app/ from below it (misc/)
dialogs/Fine.h:1 includes tests/, which is no layer
LINES
if grep -q 'app/Down.cpp' <<<"$out"; then fail "layers fixture: a downward include was named:"; echo "$out"; else ok "layers fixture: the downward include not named"; fi
echo "imports: $passed passed, $failed failed"
