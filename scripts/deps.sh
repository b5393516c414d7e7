#!/usr/bin/env bash
# Installs the Debian packages the suite needs to build, run and test; only what is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 qt6-translations-l10n qt6-qpa-plugins
  libwmf-dev libical-dev
  libpoppler-qt6-dev qt6-svg-dev libjpeg-dev
  libarchive-dev zlib1g-dev libgsf-1-dev
  libgtest-dev libbenchmark-dev
  fonts-liberation2 fonts-dejavu-core fonts-lato
  poppler-utils
  libqpdf-dev qpdf
  libxcb1-dev
  xvfb xdotool x11-utils
  at-spi2-core dbus python3-pyatspi python3-pil qt6ct
  librsvg2-bin
  dpkg-dev fakeroot file desktop-file-utils appstream lintian
  shared-mime-info xdg-utils libfile-mimeinfo-perl
  clang-14 libclang-rt-14-dev clang-format
  python3-icalendar todoman
)
# Printing on a real queue: the desktop suite starts a CUPS scheduler of its own
# with a cups-pdf printer.
packages+=(cups cups-bsd printer-driver-cups-pdf)
# The archiver's tests read archives made by other tools.
packages+=(python3 zip p7zip-full libarchive-tools)
# Encrypted copies keep their password in the desktop's keyring; the tests run a
# GNOME Keyring of their own on a private session bus.
packages+=(qtkeychain-qt6-dev libsecret-1-0 gnome-keyring libsecret-tools dbus-x11)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
