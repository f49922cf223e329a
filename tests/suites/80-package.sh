# The release: tools/package.sh makes the zip and the installer; the zip's contents and texts
# are checked, then under Wine the installer runs silently into a test folder, Kestrel runs from
# there, a second install replaces a running Kestrel, and the silent uninstaller closes Kestrel
# and removes what was installed but the user's Kestrel.ini.
# builds: win32
cd "$(dirname "$0")/../.."
source tools/suites.sh
suite_build "$0" "$@"
source tests/scenarios/lib.sh
version=$(sed -n 's/^#define KESTREL_VERSION_TEXT "\(.*\)".*/\1/p' resources/Version.h)
fileversion=$(sed -n 's/^#define KESTREL_VER_FILEVERSION_STR "\(.*\)".*/\1/p' resources/Version.h)
SC_NAME=package
SC_DIR=$SC_BUILD/run/package
rm -rf "$SC_DIR"
mkdir -p "$SC_DIR"
shipped=(Kestrel.exe Kestrel.dll UpdateProbe.exe Kestrel.chm Kestrel_EN.chm Readme.txt Readme_EN.txt LICENSE.txt)
# The zip also carries the 64-bit build, in x64/.
shipped64=(Kestrel.exe Kestrel.dll UpdateProbe.exe Kestrel.chm Kestrel_EN.chm)
binaries=(Kestrel.exe Kestrel.dll UpdateProbe.exe)
# pe_kind FILE: PE32 or PE32+, from the optional header's magic.
pe_kind() {
  local off magic
  off=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
  magic=$(od -An -tx2 -j$((off + 24)) -N2 "$1" | tr -d ' ')
  case $magic in 010b) echo PE32 ;; 020b) echo PE32+ ;; *) echo "?" ;; esac
}

# Into dist/, or <KESTREL_BUILD>/dist; package.sh names the two files it made.
if ! tools/package.sh >"$SC_DIR/package.out" 2>&1; then
  cat "$SC_DIR/package.out"
  echo "package: 0 passed, 1 failed"
  exit 0
fi
zip=$(tail -2 "$SC_DIR/package.out" | head -1)
setup=$(tail -1 "$SC_DIR/package.out")
check "zip and installer named after the version $version" test -s "$zip" -a -s "$setup" -a \
  "$(basename "$zip") $(basename "$setup")" = "Kestrel-$version.zip Kestrel-$version-setup.exe"

# zip_check WHAT PYTHON-EXPRESSION: z is the open zip, names its sorted file names.
zip_check() {
  check "zip: $1" python3 -c "
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1]); names = sorted(z.namelist())
sys.exit(0 if ($2) else 1)" "$zip"
}
zip_check "exactly the shipped files, at the top and the 64-bit ones in x64/" \
  "names == sorted('${shipped[*]}'.split() + ['x64/' + n for n in '${shipped64[*]}'.split()])"
for f in Readme.txt Readme_EN.txt LICENSE.txt; do
  zip_check "$f has CRLF line ends only" \
    "b'\r\n' in z.read('$f') and b'\n' not in z.read('$f').replace(b'\r\n', b'')"
done
zip_check "Japanese readme in Shift_JIS with the version" \
  "'タスクバー' in z.read('Readme.txt').decode('cp932') and 'Kestrel $version' in z.read('Readme.txt').decode('cp932')"
zip_check "English readme in ASCII with the version" \
  "z.read('Readme_EN.txt').decode('ascii').startswith('Kestrel $version\r\n')"
zip_check "MIT licence of the Kestrel developers" \
  "b'MIT License' in z.read('LICENSE.txt') and b'The Kestrel developers' in z.read('LICENSE.txt')"
mkdir -p "$SC_DIR/unzipped"
python3 -c "import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])" "$zip" "$SC_DIR/unzipped"
check "zip: the binaries pass the import check" tools/check-imports.sh \
  "$SC_DIR/unzipped/Kestrel.exe" "$SC_DIR/unzipped/Kestrel.dll" "$SC_DIR/unzipped/UpdateProbe.exe"
check "zip: the 64-bit binaries pass the import check" tools/check-imports.sh \
  "$SC_DIR/unzipped/x64/Kestrel.exe" "$SC_DIR/unzipped/x64/Kestrel.dll" "$SC_DIR/unzipped/x64/UpdateProbe.exe"
for f in "${binaries[@]}"; do
  check "zip: $f is PE32, x64/$f PE32+" \
    test "$(pe_kind "$SC_DIR/unzipped/$f") $(pe_kind "$SC_DIR/unzipped/x64/$f")" = "PE32 PE32+"
done

# Under Wine.
winenv_start "$SC_DIR" || { echo "package: $SC_PASSED passed, $((SC_FAILED + 1)) failed"; exit 0; }
winenv_version winxp
KPID=
SHELLPID=
INSTWIN='C:\KestrelTest'
APPDIR=$WINEPREFIX/drive_c/KestrelTest
TRACE=$APPDIR/Kestrel_log.txt
INI=$APPDIR/Kestrel.ini
UNINST_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrel'
shell_folder() { # NAME: the Unix path of one of the user's shell folders
  local win
  win=$(wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' /v "$1" 2>/dev/null |
        tr -d '\r' | sed -n "s/^ *$1 *REG_SZ *//p")
  [ -n "$win" ] && winepath -u "$win" 2>/dev/null
}
# lnk_points_to LNK FILE: the shortcut names FILE (as ANSI or UTF-16 text).
lnk_points_to() {
  python3 -c "
import sys
data, target = open(sys.argv[1], 'rb').read().lower(), sys.argv[2].lower()
sys.exit(0 if target.encode('latin-1') in data or target.encode('utf-16-le') in data else 1)" "$1" "$2"
}
wait_gone() { # SECONDS PATH...: waits until none of the paths exists
  local limit=$(( $1 * 10 )) i p left; shift
  for ((i = 0; i < limit; i++)); do
    left=0
    for p in "$@"; do [ -e "$p" ] && left=1; done
    [ $left -eq 0 ] && return 0
    sleep 0.1
  done
  return 1
}
reg_has_key() { wine reg query "$UNINST_KEY" >/dev/null 2>&1; }
# The silent uninstaller copies itself to the temporary folder and returns at once; its key
# goes last, so wait for that.
wait_uninstalled() {
  local i
  for i in $(seq 300); do
    reg_has_key || return 0
    sleep 0.1
  done
  return 1
}
kestrel_start_installed() { # from another folder: the program must find its files beside itself
  (cd "$SC_DIR" && exec wine "$INSTWIN\\Kestrel.exe") >"$SC_DIR/kestrel.out" 2>&1 &
  KPID=$!
}

# timeout bounds the installer; "wine" returns its exit code.
timeout 120 wine "$setup" /S "/D=$INSTWIN" >"$SC_DIR/setup.out" 2>&1
check "silent install ends with exit code 0" test $? -eq 0
for f in "${shipped[@]}" Uninstall.exe; do
  check "installed: $f" test -f "$APPDIR/$f"
done
for f in "${binaries[@]}"; do
  check "installed $f is the zip's 32-bit one (PE32) in a 32-bit prefix" \
    eval 'cmp "$APPDIR/$f" "$SC_DIR/unzipped/$f" && test "$(pe_kind "$APPDIR/$f")" = PE32'
done
check "no x64 folder installed" test ! -e "$APPDIR/x64"
programs=$(shell_folder Programs)
startup=$(shell_folder Startup)
check "the user's Start menu and Startup folders are known" test -d "$programs" -a -d "$startup"
menu=$programs/Kestrel
check "Start menu: Kestrel" lnk_points_to "$menu/Kestrel.lnk" "$INSTWIN\\Kestrel.exe"
check "Start menu: Japanese help" sh -c "grep -l -a -i 'Kestrel.chm' '$menu'/*.lnk"
check "Start menu: English help" sh -c "grep -l -a -i 'Kestrel_EN.chm' '$menu'/*.lnk"
check "Start menu: uninstaller" sh -c "grep -l -a -i 'Uninstall.exe' '$menu'/*.lnk"
check "Start menu: four entries" test "$(ls "$menu"/*.lnk 2>/dev/null | wc -l)" -eq 4
check "started at logon (on by default)" lnk_points_to "$startup/Kestrel.lnk" "$INSTWIN\\Kestrel.exe"
check "uninstall entry of the user" sh -c "wine reg query '$UNINST_KEY' /v InstallLocation | grep -qiF '$INSTWIN'"
check "the installer carries the version" python3 -c "
import sys; sys.exit(0 if sys.argv[2].encode('utf-16-le') in open(sys.argv[1], 'rb').read() else 1)" "$setup" "$fileversion"

check "test taskbar up" testshell_start --windows 2
write_ini "[TRACE]" "TraceLevel=3" "[GENERAL]" "Language=1" # the user's settings, to be kept
kestrel_start_installed
check "Kestrel runs from the install folder" wait_trace "Message loop start" 20
check "trace header names the installed program's version" has_trace "Kestrel.exe  Ver.$fileversion"
check "trace header finds the installed hook library" has_trace "Kestrel.dll  Ver.$fileversion"
check "Kestrel.ini beside the program read and saved" grep -q '^\[GUI\]' "$INI"

# Installing again over a running Kestrel closes it and replaces its files.
timeout 120 wine "$setup" /S "/D=$INSTWIN" >"$SC_DIR/setup2.out" 2>&1
check "install over a running Kestrel ends with exit code 0" test $? -eq 0
check "the running Kestrel was closed" kestrel_wait 20
check "closed by its Exit command (exit code 0)" test "${KRC:-x}" = 0
check "files in place after the second install" test -f "$APPDIR/Kestrel.exe" -a -f "$APPDIR/Kestrel.dll"
check "the second install kept Kestrel.ini" grep -q 'Language=1' "$INI"

kestrel_start_installed
check "Kestrel runs again" wait_trace "Message loop start" 20
timeout 60 wine "$APPDIR/Uninstall.exe" /S >"$SC_DIR/uninstall.out" 2>&1
check "the uninstaller closes the running Kestrel" kestrel_wait 20
check "closed by its Exit command (exit code 0)" test "${KRC:-x}" = 0
check "the uninstall finishes" wait_uninstalled
removed=()
for f in "${shipped[@]}" Uninstall.exe Kestrel_log.txt; do removed+=("$APPDIR/$f"); done
check "installed files and the trace removed" wait_gone 10 "${removed[@]}"
check "Kestrel.ini kept by a silent uninstall" grep -q 'Language=1' "$INI"
check "Start menu folder removed" test ! -e "$menu"
check "logon shortcut removed" test ! -e "$startup/Kestrel.lnk"

# Without /D the program goes into the user's own local application data.
local_appdata=$(shell_folder 'Local AppData')
timeout 120 wine "$setup" /S >"$SC_DIR/setup3.out" 2>&1
check "default install into the user's local application data" test -f "$local_appdata/Kestrel/Kestrel.exe"
timeout 60 wine "$local_appdata/Kestrel/Uninstall.exe" /S >/dev/null 2>&1
check "default install uninstalled" wait_uninstalled
check "default install folder removed" wait_gone 10 "$local_appdata/Kestrel"

[ -n "$KPID" ] && kill -0 "$KPID" 2>/dev/null && kill "$KPID"
[ -n "$SHELLPID" ] && shell_send quit >/dev/null 2>&1
winenv_stop
rm -rf "$SC_DIR/prefix"

# The same installer in a 64-bit prefix (XP x64): the 64-bit files under the same names, the
# 64-bit Kestrel run from there against the 64-bit test taskbar, closed by the uninstaller.
winenv_arch win64
BIN=$SC_BUILD/win64/bin
KPID= SHELLPID=
if winenv_start "$SC_DIR"; then
  winenv_version winxp64
  timeout 120 wine "$setup" /S "/D=$INSTWIN" >"$SC_DIR/setup64.out" 2>&1
  check "x64: silent install ends with exit code 0" test $? -eq 0
  for f in "${binaries[@]}"; do
    check "x64: installed $f is the zip's x64/$f (PE32+)" \
      eval 'cmp "$APPDIR/$f" "$SC_DIR/unzipped/x64/$f" && test "$(pe_kind "$APPDIR/$f")" = PE32+'
  done
  check "x64: the help files installed" test -f "$APPDIR/Kestrel.chm" -a -f "$APPDIR/Kestrel_EN.chm"
  check "x64: test taskbar up" testshell_start --windows 2
  write_ini "[TRACE]" "TraceLevel=3" "[GENERAL]" "Language=1"
  kestrel_start_installed
  check "x64: Kestrel runs from the install folder" wait_trace "Message loop start" 20
  check "x64: it is the 64-bit one" grep -q "OS: .* 64-bit" "$TRACE"
  timeout 60 wine "$APPDIR/Uninstall.exe" /S >"$SC_DIR/uninstall64.out" 2>&1
  check "x64: the uninstaller closes the running Kestrel" kestrel_wait 20
  check "x64: the uninstall finishes" wait_uninstalled
  check "x64: installed files removed, Kestrel.ini kept" \
    eval 'wait_gone 10 "$APPDIR/Kestrel.exe" "$APPDIR/Kestrel.dll" && grep -q "Language=1" "$INI"'
  [ -n "$KPID" ] && kill -0 "$KPID" 2>/dev/null && kill "$KPID"
  [ -n "$SHELLPID" ] && shell_send quit >/dev/null 2>&1
  winenv_stop
  rm -rf "$SC_DIR/prefix"
else
  check "x64: a 64-bit prefix" false
fi
echo "package: $SC_PASSED passed, $SC_FAILED failed"
