#!/bin/sh
# Installs what is missing on a Debian 12 machine (run as root, or with sudo present).
set -eu

# The game's message boxes draw with the scalable fonts below (fontconfig), not the X
# server's core fonts; xfonts-base is only the tests' X server's own.
PACKAGES="build-essential cmake ninja-build ccache mold pkg-config git
  clang libclang-rt-14-dev
  libsdl2-dev liblua5.2-dev libluabind-dev
  libboost-dev libboost-thread-dev libboost-system-dev libboost-date-time-dev libboost-filesystem-dev
  libpugixml-dev zlib1g-dev libpng-dev libjpeg-dev libwebp-dev libvpx-dev
  libtheora-dev libogg-dev libvorbis-dev libcurl4-openssl-dev libssl-dev libopenjp2-7-dev
  liblz4-dev libfreetype-dev libfontconfig-dev fonts-liberation fonts-dejavu-core
  uuid-dev libmpg123-dev libopenmpt-dev
  vorbis-tools lame vpx-tools libtheora-bin
  libgtest-dev libgmock-dev googletest libbenchmark-dev libpixman-1-dev xvfb xfonts-base xauth xdotool libxtst-dev imagemagick python3 openssl
  desktop-file-utils appstream lintian dpkg-dev fakeroot file"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

if [ -n "$missing" ]; then
  SUDO=""
  if [ "$(id -u)" != "0" ]; then SUDO="sudo"; fi
  echo "Installing:$missing"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi
