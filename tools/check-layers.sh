#!/usr/bin/env bash
# Checks that the program's folders include only downward: a file of a folder may include
# headers of its own folder and of the folders before it in LAYERS, never of one after it, so no
# two folders can include each other. tests/, bench/ and tools/ stand above all and are not read.
#   tools/check-layers.sh [ROOT]   (default: the source tree)
# Exit 0 when every include points down, 1 when one does not, 2 on a usage error.
set -u

# Lowest first.
LAYERS="resources misc hook probe settings taskbar button sortmode order dialogs app"

root=${1:-$(dirname "$0")/..}
[ -d "$root" ] || { echo "check-layers: no folder $root"; exit 2; }
cd "$root" || exit 2

rank() { # folder -> its place in LAYERS, or nothing
  local i=0 l
  for l in $LAYERS; do
    [ "$l" = "$1" ] && { echo $i; return; }
    i=$((i + 1))
  done
}

bad=0
for dir in $LAYERS; do
  [ -d "$dir" ] || continue
  mine=$(rank "$dir")
  while IFS=: read -r file line target; do
    [ -n "$file" ] || continue
    theirs=$(rank "$target")
    if [ -z "$theirs" ]; then
      echo "check-layers: $file:$line includes $target/, which is no layer"
      bad=1
    elif [ "$theirs" -gt "$mine" ]; then
      echo "check-layers: $file:$line includes $target/ from below it ($dir/)"
      bad=1
    fi
  done < <(grep -rnoE --include='*.cpp' --include='*.h' --include='*.rc' \
             '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(\.\./)?[A-Za-z0-9_]+/' "$dir" |
           sed -E 's/:[[:space:]]*#[[:space:]]*include[[:space:]]*"(\.\.\/)?([A-Za-z0-9_]+)\/$/:\2/')
done
[ $bad -eq 0 ] && echo "check-layers: every include points down ($LAYERS)"
exit $bad
