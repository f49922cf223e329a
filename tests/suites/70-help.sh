# The help files Kestrel.chm and Kestrel_EN.chm: each a compiled help file whose contents,
# index, pages and picture are in it, in its language's code page, quoting the program's texts;
# and the readmes name every tray command of their language.
# builds: win32
cd "$(dirname "$0")/../.."
source tools/suites.sh
suite_build "$0" "$@"
source tools/buildroot.sh
build=$KESTREL_BUILD_ROOT/win
passed=0 failed=0
tally() { # the output of one check run
  local line=$1
  printf '%s\n' "$line" | head -n -1
  if [[ "$(printf '%s\n' "$line" | tail -1)" =~ ([0-9]+)\ passed,\ ([0-9]+)\ failed ]]; then
    passed=$((passed + BASH_REMATCH[1])); failed=$((failed + BASH_REMATCH[2]))
  else
    echo "FAIL: no result"; failed=$((failed + 1))
  fi
}
for language in ja:Kestrel.chm en:Kestrel_EN.chm; do
  lang=${language%%:*} chm=$build/bin/${language#*:}
  tally "$(python3 -B tests/help/check_help.py "$chm" "$build/help/$lang" "$lang" "$PWD" "$build/CMakeCache.txt" 2>&1)"
done

# The readmes name every tray command of their language, as the resources write it.
tally "$(python3 -B tests/help/check_readmes.py "$PWD" 2>&1)"

# The reader must refuse what the help viewer could not open.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
src=$build/bin/Kestrel_EN.chm
cp "$src" "$work/signature.chm" && printf 'ITSX' | dd of="$work/signature.chm" conv=notrunc status=none
head -c 200 "$src" >"$work/truncated.chm"
# Directory chunk 0 renamed: the listing chain no longer starts with a listing chunk.
cp "$src" "$work/chunk.chm" && python3 - "$work/chunk.chm" <<'PY'
import struct, sys
d = bytearray(open(sys.argv[1], "rb").read())
base = struct.unpack_from("<Q", d, 0x48)[0]
first = base + struct.unpack_from("<I", d, base + 8)[0]
d[first:first + 4] = b"XXXX"
open(sys.argv[1], "wb").write(d)
PY
for bad in "signature:a damaged signature" "truncated:only its first 200 bytes" "chunk:a damaged directory chunk"; do
  if python3 -B -c "import sys; sys.path.insert(0, 'tests/help'); import chmreader; chmreader.ChmFile(sys.argv[1])" \
      "$work/${bad%%:*}.chm" 2>/dev/null; then
    echo "FAIL: the reader accepts a file with ${bad#*:}"; failed=$((failed + 1))
  else
    echo "PASS: the reader refuses a file with ${bad#*:}"; passed=$((passed + 1))
  fi
done

# Wine's help viewer, which decodes the compressed part on its own: each file opens in a window
# with its title, the Japanese one under a Japanese locale. A picture of each stays beside the
# project for a look at the contents pane (the page pane stays blank: Wine runs without its
# HTML engine here).
source tools/winenv.sh
if winenv_start "$build/help/wine"; then
  winenv_version winxp
  if [ ! -f "$WINEPREFIX/drive_c/windows/hh.exe" ]; then
    echo "SKIP: no hh.exe in this Wine"
  else
    for language in ja:Kestrel.chm:ja_JP.UTF-8 en:Kestrel_EN.chm:C.UTF-8; do
      IFS=: read -r lang chm locale <<<"$language"
      title=$(python3 -c 'import re, sys
text = open(sys.argv[1], "rb").read().decode(sys.argv[2])
print(re.search(r"^Title=(.*)$", text, re.M).group(1).strip())' "$build/help/$lang/project.hhp" \
        "$([ "$lang" = ja ] && echo cp932 || echo cp1252)")
      LC_ALL=$locale wine hh.exe "Z:${build//\//\\}\\bin\\$chm" >/dev/null 2>&1 &
      pid=$!
      found=
      for _ in $(seq 1 60); do
        # Compared here, not as xdotool's pattern, which does not match Japanese in every locale.
        xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | grep -Fxq "$title" &&
          { found=1; break; }
        sleep 0.25
      done
      if [ -n "$found" ]; then
        sleep 1
        import -window root -display "$DISPLAY" "$build/help/viewer-$lang.png" 2>/dev/null
        echo "PASS: $chm opens in Wine's help viewer as \"$title\""; passed=$((passed + 1))
      else
        echo "FAIL: $chm: no window \"$title\" from Wine's help viewer"; failed=$((failed + 1))
      fi
      kill "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
    done
  fi
  winenv_stop
  rm -rf "$build/help/wine"
else
  echo "FAIL: no Wine environment"; failed=$((failed + 1))
fi
echo "help: $passed passed, $failed failed"
