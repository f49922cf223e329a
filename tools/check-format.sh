#!/usr/bin/env bash
# Checks that the C and C++ sources are as tools/format.sh leaves them (.clang-format) and names
# each file the formatter would change.
#   tools/check-format.sh [FILE...]   (default: every tracked *.c, *.cpp, *.h not matched by
#                                      .clang-format-ignore)
#   tools/check-format.sh --list      prints that default list, for tools/format.sh
# Exit 0 when all pass, 1 when a file would change, 2 on a tool error. CLANG_FORMAT names another
# clang-format than the one on PATH; another major version than 14 lays out differently.
set -u
files=()
for f in "$@"; do [ "$f" = --list ] || files+=("$(realpath -m "$f")"); done
cd "$(dirname "$0")/.." || exit 2
root=$PWD

# clang-format 14 reads no ignore file; later versions read the same one with the same patterns.
ignored() {
  local pattern
  while IFS= read -r pattern; do
    pattern=${pattern%%#*}
    pattern=${pattern%"${pattern##*[![:space:]]}"}
    [ -n "$pattern" ] || continue
    # shellcheck disable=SC2053
    [[ $1 == $pattern || $1 == $pattern/* ]] && return 0
  done <.clang-format-ignore
  return 1
}
tracked() {
  local f
  git ls-files -- '*.c' '*.cpp' '*.h' | while IFS= read -r f; do ignored "$f" || echo "$f"; done
}
if [ "${1:-}" = --list ]; then tracked; exit 0; fi

clang_format=${CLANG_FORMAT:-clang-format}
if ! command -v "$clang_format" >/dev/null; then
  echo "$clang_format not found (tools/deps.sh installs it)" >&2
  exit 2
fi
[ ${#files[@]} -gt 0 ] || mapfile -t files < <(tracked)
[ ${#files[@]} -gt 0 ] || { echo "no files to check" >&2; exit 2; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
changed=0
for f in "${files[@]}"; do
  if ! "$clang_format" --style="file:$root/.clang-format" "$f" >"$out"; then
    echo "$clang_format failed on $f" >&2
    exit 2
  fi
  if ! cmp -s "$f" "$out"; then
    echo "would change: ${f#"$root"/} ($(diff "$f" "$out" | grep -c '^[<>]') lines)"
    changed=$((changed + 1))
  fi
done
if [ "$changed" -gt 0 ]; then
  echo "$changed of ${#files[@]} files are not formatted ($("$clang_format" --version)); tools/format.sh formats them"
  exit 1
fi
