#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs, only those that are missing.
# Usage: scripts/setup.sh [extra package...]
set -euo pipefail

packages=(cmake g++ make qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
          fonts-dejavu-core scdoc imagemagick librsvg2-bin ccache lld nettle-dev pkg-config strace clang-format zlib1g-dev
          "$@")
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
