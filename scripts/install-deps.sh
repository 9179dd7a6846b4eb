#!/usr/bin/env bash
# Installs the Debian packages Veltrana builds and tests with.
# Quick when everything is present: apt-get runs only for what is missing.
set -euo pipefail

PACKAGES=(
  # toolkit, graphics, fonts
  libwxgtk3.2-dev libgdiplus libfontconfig-dev libcairo2-dev
  # window tests read the screen back through Xlib
  libx11-dev
  # model libraries
  libpolyclipping-dev libtinyxml2-dev libexpat1-dev libagg-dev
  libgeographiclib-dev libshp-dev uuid-dev librsvg2-dev
  # raster export: TIFF written through libtiff, the PNG resolution chunk's checksum through zlib;
  # the export tests read PNG and JPEG back through libpng and libjpeg
  libtiff-dev zlib1g-dev libpng-dev libjpeg-dev
  # the update check's web request
  libcurl4-openssl-dev
  # fonts the maps name
  fonts-liberation fonts-liberation2
  # build, tests, benchmarks, fuzzing
  cmake ninja-build g++ lld pkg-config ccache libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth clang libclang-rt-14-dev
  # tests: a decimal-comma locale built with localedef, SVG exports rendered for comparison (the
  # export benchmark's reference too)
  locales librsvg2-bin
  # the export benchmark measures libspng's PNG encoder beside ours, and rsvg-convert's peak
  # memory through time(1)
  libspng-dev time
  # printing: the toolkit's printer list, and printed PDFs counted and rendered in tests
  libgtk-3-dev poppler-utils
  # the print test presses Print in the toolkit's print dialog
  xdotool
  # a window manager for the test of the frame's first show under one
  openbox
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=()
if [ "$(id -u)" -ne 0 ]; then SUDO=(sudo -E); fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
