#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Idempotent and quick when everything is present: apt is only touched for what is missing.
# With the preset's name as argument, `arm64` adds the aarch64 cross compiler, qemu's user-mode
# emulator and the arm64 builds of the libraries (Debian multiarch); other presets need nothing more.
set -euo pipefail
preset=${1:-default}

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libgtest-dev libgmock-dev libbenchmark-dev libclang-rt-14-dev clang
  libsdl2-dev libsdl2-ttf-dev
  libsqlite3-dev nlohmann-json3-dev libglm-dev libpugixml-dev libbullet-dev
  libspng-dev zlib1g-dev libdeflate-dev libstb-dev
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-tools
  fonts-dejavu-core fonts-wqy-microhei librsvg2-bin python3 xdg-utils desktop-file-utils
  xvfb xauth xdotool xclip imagemagick
)

# The libraries the arm64 build links and its tests load under emulation. Headers-only packages
# (glm, nlohmann-json) serve every architecture from the list above, and so does
# libgstreamer-plugins-base1.0-dev, which cannot be installed for two architectures at once: its
# arm64 form would remove the host's (the toolchain's pkg-config files link the arm64 libraries).
arm64_packages=(
  crossbuild-essential-arm64 qemu-user
  libgtest-dev:arm64 libgmock-dev:arm64 libbenchmark-dev:arm64
  libsdl2-dev:arm64 libsdl2-ttf-dev:arm64
  libsqlite3-dev:arm64 libpugixml-dev:arm64 libbullet-dev:arm64
  libspng-dev:arm64 zlib1g-dev:arm64 libdeflate-dev:arm64 libstb-dev:arm64
  libgstreamer1.0-dev:arm64 libgstreamer-plugins-base1.0-0:arm64
  gstreamer1.0-plugins-base:arm64 gstreamer1.0-plugins-good:arm64
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

if [ "$preset" = arm64 ]; then
  packages+=("${arm64_packages[@]}")
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    echo "Adding the arm64 architecture to dpkg for the cross build"
    "${sudo_cmd[@]}" dpkg --add-architecture arm64
  fi
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q ' ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
# Never by removing a package: a library of another architecture may stand in for the host's.
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends --no-remove "${missing[@]}"
