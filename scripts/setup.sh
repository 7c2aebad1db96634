#!/usr/bin/env bash
# Installs the Debian packages Quillary needs (only those missing), then configures and builds.
# Usage: scripts/setup.sh [Debug|Release|packages]   (build folder: build/ for Debug, build-release/ for
# Release; "packages" only installs)
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-tools-dev qt6-tools-dev-tools
          qt6-l10n-tools qt6-translations-l10n
          libgl-dev libsqlcipher-dev libsimpleini-dev libicu-dev libchm-dev fp-utils fonts-dejavu-core
          poppler-utils fonts-urw-base35 libcsv-dev
          xvfb xauth desktop-file-utils appstream lintian)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -q
  $sudo_cmd apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

build_type=${1:-Debug}
[ "$build_type" = "packages" ] && exit 0
build_dir=build
[ "$build_type" = "Release" ] && build_dir=build-release
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type"
fi
cmake --build "$build_dir"
