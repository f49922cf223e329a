#!/usr/bin/env bash
# Builds the release: dist/Kestrel-<version>.zip and dist/Kestrel-<version>-setup.exe (NSIS).
# KESTREL_BUILD picks the build tree as for tools/build.sh (built first, incrementally);
# KESTREL_DIST the output folder: dist/, or <KESTREL_BUILD>/dist for a build tree of one's own.
# The version comes from resources/Version.h.
set -eu
cd "$(dirname "$0")/.."
root=$PWD
source tools/buildroot.sh
build=$KESTREL_BUILD_ROOT
default_dist=dist
[ -n "${KESTREL_BUILD:-}" ] && default_dist=$build/dist
case ${KESTREL_DIST:-$default_dist} in /*) dist=${KESTREL_DIST:-$default_dist} ;; *) dist=$root/${KESTREL_DIST:-$default_dist} ;; esac
die() { echo "package: $*" >&2; exit 1; }

define() { sed -n "s/^#define $1 \"\(.*\)\".*/\1/p" resources/Version.h; }
version=$(define KESTREL_VERSION_TEXT)
fileversion=$(define KESTREL_VER_FILEVERSION_STR)
[ -n "$version" ] && [ -n "$fileversion" ] || die "no version in resources/Version.h"

# One packaging at a time: the suites that install the release may run side by side, and
# both write the same stage and the same files.
mkdir -p "$build"
exec 9>"$build/package.lock"
flock 9
tools/build.sh || die "build failed"
bin=$build/win/bin
bin64=$build/win64/bin
for f in Kestrel.exe Kestrel.dll UpdateProbe.exe; do
  [ -f "$bin/$f" ] || die "missing $bin/$f after the build"
  [ -f "$bin64/$f" ] || die "missing $bin64/$f after the build"
done
ids=$build/win/ids.nsh
[ -f "$ids" ] || die "missing $ids after the build"
missing=
for f in Kestrel.chm Kestrel_EN.chm; do
  [ -f "$bin/$f" ] || missing="$missing $f"
done
[ -z "$missing" ] || die "help files missing in $bin:$missing (the Windows build compiles them from help/)"
command -v makensis >/dev/null || die "makensis not found (Debian package nsis; tools/deps.sh installs it)"

stage=$build/package/stage
rm -rf "$stage"
mkdir -p "$stage/x64" "$dist"
# Symbols and debug sections only: the code is the code the tests ran. The 64-bit build goes
# to x64/ (in the zip; the installer picks one of the two), with the help files beside it.
for f in Kestrel.exe Kestrel.dll UpdateProbe.exe; do
  i686-w64-mingw32-strip --strip-all -o "$stage/$f" "$bin/$f"
  x86_64-w64-mingw32-strip --strip-all -o "$stage/x64/$f" "$bin64/$f"
done
cp "$bin/Kestrel.chm" "$bin/Kestrel_EN.chm" "$stage/"
cp "$bin/Kestrel.chm" "$bin/Kestrel_EN.chm" "$stage/x64/"
# Texts with CRLF line ends; the Japanese readme in Shift_JIS (code page 932), which Notepad
# on a Japanese Windows 2000 or XP reads without a byte-order mark.
python3 - "$version" "$stage" <<'EOF' || die "could not write the readmes"
import sys
version, stage = sys.argv[1], sys.argv[2]
for src, dst, codec in (("installer/Readme.txt", "Readme.txt", "cp932"),
                        ("installer/Readme_EN.txt", "Readme_EN.txt", "ascii"),
                        ("LICENSE.txt", "LICENSE.txt", "ascii")):
    text = open(src, encoding="utf-8").read().replace("@VERSION@", version)
    text = text.replace("\r\n", "\n").replace("\n", "\r\n")
    with open(f"{stage}/{dst}", "wb") as out:
        out.write(text.encode(codec))  # strict: a character outside the code page stops here
EOF

files=(Kestrel.exe Kestrel.dll UpdateProbe.exe Kestrel.chm Kestrel_EN.chm Readme.txt Readme_EN.txt LICENSE.txt
       x64/Kestrel.exe x64/Kestrel.dll x64/UpdateProbe.exe x64/Kestrel.chm x64/Kestrel_EN.chm)
# Each file is written under a name of its own and then renamed into place in one step: a
# suite running side by side may be unzipping or running the one an earlier run made.
zipfile=$dist/Kestrel-$version.zip
python3 - "$zipfile.$$.tmp" "$stage" "${files[@]}" <<'EOF' || die "could not write $zipfile"
import sys, zipfile
path, stage, names = sys.argv[1], sys.argv[2], sys.argv[3:]
with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
    for name in names:
        z.write(f"{stage}/{name}", name)
EOF
mv -f "$zipfile.$$.tmp" "$zipfile" || die "could not write $zipfile"

setup=$dist/Kestrel-$version-setup.exe
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DFILEVERSION="$fileversion" \
  -DSTAGE="$stage" -DOUTFILE="$setup.$$.tmp" -DIDS="$ids" installer/Kestrel.nsi >"$build/package/makensis.log" 2>&1 ||
  { rm -f "$setup.$$.tmp"; cat "$build/package/makensis.log" >&2; die "makensis failed"; }
mv -f "$setup.$$.tmp" "$setup" || die "could not write $setup"
echo "$zipfile"
echo "$setup"
