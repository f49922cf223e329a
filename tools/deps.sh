#!/usr/bin/env bash
# Installs what building and testing need on a Debian machine (apt-get as root, sudo otherwise).
set -eu
packages=(cmake g++ make python3 googletest mingw-w64 g++-mingw-w64-i686 wine wine32:i386
          xvfb xauth x11-utils xdotool imagemagick fonts-ipafont-gothic fp-utils nsis
          # X libraries Wine loads at run time; without libXi it refuses ClipCursor.
          libxi6:i386 libxrandr2:i386 libxinerama1:i386 libxcursor1:i386 libxfixes3:i386
          libxrender1:i386 libxext6:i386 libxcomposite1:i386
          # A desktop of two monitors (tests/scenarios/multimon.sh): Xorg's dummy driver.
          xserver-xorg-core xserver-xorg-video-dummy)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
if ! dpkg --print-foreign-architectures | grep -q i386; then
  $SUDO dpkg --add-architecture i386
fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
