# The C and C++ sources are formatted as .clang-format says (tools/check-format.sh), and the
# check itself names each file the formatter would change and only those.
cd "$(dirname "$0")/../.."
case ${KESTREL_BUILD:-build} in /*) build=$KESTREL_BUILD ;; *) build=$PWD/${KESTREL_BUILD:-build} ;; esac
passed=0 failed=0
ok() { passed=$((passed + 1)); if [ "${KESTREL_VERBOSE:-}" = 1 ]; then echo "ok $*"; fi; }
fail() { failed=$((failed + 1)); echo "FAIL $*"; }

out=$(tools/check-format.sh 2>&1)
rc=$?
if [ $rc -eq 0 ]; then ok "the tree"; else fail "the tree (exit code $rc):"; echo "$out"; fi

# Fixtures: one formatted, one with a brace and an indentation out of place, one with CRLF.
work=$build/format
mkdir -p "$work"
printf 'int Twice(int n)\n{\n    return 2 * n;\n}\n' >"$work/Formatted.cpp"
printf 'int Twice(int n) {\n  return 2 * n;\n}\n' >"$work/Brace.cpp"
printf 'int Twice(int n)\r\n{\r\n    return 2 * n;\r\n}\r\n' >"$work/Crlf.cpp"
out=$(tools/check-format.sh "$work/Formatted.cpp" "$work/Brace.cpp" "$work/Crlf.cpp" 2>&1)
rc=$?
if [ $rc -eq 1 ]; then ok "fixtures: exit code 1"; else fail "fixtures: exit code $rc, expected 1"; fi
for name in Brace.cpp Crlf.cpp; do
  if grep -q "^would change: .*/$name " <<<"$out"; then ok "fixtures: $name named"; else fail "fixtures: $name not named in:"; echo "$out"; fi
done
if ! grep -q "Formatted.cpp" <<<"$out"; then ok "fixtures: Formatted.cpp not named"; else fail "fixtures: Formatted.cpp named in:"; echo "$out"; fi
echo "format: $passed passed, $failed failed"
