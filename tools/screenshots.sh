#!/usr/bin/env bash
# Every picture, as PNG files in OUTDIR (default $KESTREL_BUILD/screenshots, KESTREL_BUILD
# defaulting to build): a real sort mode over the test taskbar and the overlay's buttons alone,
# each in the classic look and the three colour schemes, horizontal and vertical; the start-up
# warnings, the option pages and the About box in Japanese and English; the same under a
# Japanese system (code page 932) with Japanese titles and folder names. Builds first. Each part
# runs under Wine with a prefix and a virtual display of its own and ends by itself.
# usage: tools/screenshots.sh [OUTDIR]
set -u
cd "$(dirname "$0")/.."
export KESTREL_BUILD=${KESTREL_BUILD:-build}
tools/build.sh || exit 1
source tools/buildroot.sh
SHOTS_BUILD=$KESTREL_BUILD_ROOT
SHOTS_BIN=$SHOTS_BUILD/win/bin
out=${1:-$SHOTS_BUILD/screenshots}
mkdir -p "$out"
out=$(cd "$out" && pwd)
source tools/winenv.sh
for part in common sortmode buttons warnings options japanese; do source "tools/shots/$part.sh"; done

rc=0
for part in sortmode buttons warnings options japanese; do
  # A subshell per part: its prefix, display and traps end with it.
  ( "shots_$part" "$out" ) || { echo "screenshots: the $part pictures are incomplete" >&2; rc=1; }
done
exit $rc
