#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the replica need. Idempotent:
# installs only what is missing, and needs the network only then.
set -euo pipefail

packages=(
  # build and unit tests
  g++ cmake make libgtest-dev libgmock-dev libbenchmark-dev libpng-dev nlohmann-json3-dev libcli11-dev
  # the compiler cache every build uses when it is there
  ccache
  # the fuzz targets: libFuzzer and the sanitizers of Debian's clang
  clang libclang-rt-14-dev
  # checks of written pictures with decoders we did not write
  python3 python3-pil
  # the benchmark's peer
  libopencv-dev
  # Windows build (GoogleTest built from Debian's sources) and its tests under Wine
  g++-mingw-w64-x86-64-posix googletest wine wine64
  # the Windows backend's test on two monitors: an X server of two outputs (Xorg's dummy
  # driver, arranged with xrandr)
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
  # the Windows program's installer (makensis)
  nsis
  # the replica in a real browser
  chromium fonts-dejavu-core xvfb xauth
  # the live runs: the display scale set as a desktop sets it (xprop)
  x11-utils
  # the live end-to-end runs: a player holding the mouse button down
  xdotool
  # the X11 backend of the Linux program
  libx11-dev libxtst-dev libxext-dev libxrandr-dev
  # the Linux program's window (Qt 6 widgets, its X11 and offscreen platforms) and its package
  qt6-base-dev qt6-qpa-plugins dpkg-dev
  # a real notification area for the program's tray icon test
  trayer
  # the Wayland backend: the desktop portals over sd-bus (libsystemd), the shared
  # monitor through PipeWire's C API, Qt's Wayland platform for the program's window
  libsystemd-dev libpipewire-0.3-dev libwayland-dev qt6-wayland
  # the headless Wayland session of the live runs: sway without a GPU, the portals with
  # their wlroots backend, PipeWire and WirePlumber on a private session bus
  sway xdg-desktop-portal xdg-desktop-portal-wlr pipewire wireplumber dbus fuse3 grim
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# Node.js may come from elsewhere than Debian (with its own npm); take Debian's only
# when there is none.
command -v node >/dev/null && command -v npm >/dev/null || missing+=(nodejs npm)

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
