# The C and C++ sources are formatted as .clang-format says (tools/check-format.sh), and the
# check itself names a file the formatter would change.
cd "$(dirname "$0")/../.."
case ${KESTREL_BUILD:-build} in /*) build=$KESTREL_BUILD ;; *) build=$PWD/${KESTREL_BUILD:-build} ;; esac
passed=0 failed=0
ok() { passed=$((passed + 1)); }
fail() { failed=$((failed + 1)); echo "FAIL $*"; }

out=$(tools/check-format.sh 2>&1)
rc=$?
if [ $rc -eq 0 ]; then ok; else fail "the tree (exit code $rc):"; echo "$out"; fi

# A fixture with a brace and an indentation out of place: it must be named, with exit code 1.
work=$build/format
mkdir -p "$work"
printf 'int Twice(int n) {\n  return 2 * n;\n}\n' >"$work/Misformatted.cpp"
out=$(tools/check-format.sh "$work/Misformatted.cpp" 2>&1)
rc=$?
if [ $rc -eq 1 ] && grep -qF "Misformatted.cpp"  <<<"$out"; then ok
else fail "fixture: exit code $rc, expected 1 and its name in:"; echo "$out"; fi
echo "format: $passed passed, $failed failed"
