#!/usr/bin/env bash
# Installs what building and testing need on a Debian machine (apt-get as root, sudo otherwise).
# `tools/deps.sh --list` prints the packages, one a line (the emulated machine of tools/vm.sh
# gets the same). A machine that runs no 32-bit code (tools/host32.sh) also gets what makes and
# boots that machine.
set -eu
source "$(dirname "$0")/host32.sh"
packages=(cmake g++ make python3 googletest mingw-w64 g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine wine32:i386
          # 64-bit prefixes (the 64-bit editions): the 64-bit loader beside the 32-bit one.
          wine64
          xvfb xauth x11-utils xdotool imagemagick fonts-ipafont-gothic fp-utils nsis locales
          # The formatter of tools/format.sh and tools/check-format.sh (14 on Debian 12).
          clang-format
          # X libraries Wine loads at run time; without libXi it refuses ClipCursor.
          libxi6:i386 libxrandr2:i386 libxinerama1:i386 libxcursor1:i386 libxfixes3:i386
          libxrender1:i386 libxext6:i386 libxcomposite1:i386
          # The same for the 64-bit Wine.
          libxi6:amd64 libxrandr2:amd64 libxinerama1:amd64 libxcursor1:amd64 libxfixes3:amd64
          libxrender1:amd64 libxext6:amd64 libxcomposite1:amd64
          # A desktop of two monitors (tests/scenarios/multimon.sh): Xorg's dummy driver.
          xserver-xorg-core xserver-xorg-video-dummy)
if [ "${1:-}" = --list ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi
# The emulated machine that runs the 32-bit programs where this one cannot (tools/vm.sh).
[ "$KESTREL_HOST32" = 1 ] || packages+=(debootstrap qemu-system-x86 e2fsprogs)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if ! dpkg --print-foreign-architectures | grep -q i386; then
    $SUDO dpkg --add-architecture i386
  fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# Wine speaks code page 932 only when the Linux locale ja_JP.UTF-8 exists; the Japanese tests
# run under it.
if ! locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8'; then
  echo "Generating the locale ja_JP.UTF-8"
  $SUDO sed -i 's/^# *\(ja_JP\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ja_JP\.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi
