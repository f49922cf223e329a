#!/usr/bin/env bash
# Formats the C and C++ sources in place after .clang-format: every tracked *.c, *.cpp, *.h not
# matched by .clang-format-ignore, or the files named.
#   tools/format.sh [FILE...]
set -eu
files=()
for f in "$@"; do files+=("$(realpath -m "$f")"); done
cd "$(dirname "$0")/.."
[ ${#files[@]} -gt 0 ] || mapfile -t files < <(tools/check-format.sh --list)
clang_format=${CLANG_FORMAT:-clang-format}
command -v "$clang_format" >/dev/null || { echo "$clang_format not found (tools/deps.sh installs it)" >&2; exit 2; }
# Batches keep the command line short.
printf '%s\0' "${files[@]}" | xargs -0 -n 50 "$clang_format" --style="file:$PWD/.clang-format" -i
