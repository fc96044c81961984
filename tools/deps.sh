#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
set -euo pipefail
packages=(cmake ninja-build g++ lld pkg-config libgtest-dev libgmock-dev libbenchmark-dev libbullet-dev libsqlite3-dev
          nlohmann-json3-dev libglm-dev libfmt-dev libcli11-dev libsdl2-dev libasound2-dev libepoxy-dev libstb-dev
          fonts-dejavu-core libgl1-mesa-dri libegl1 libegl-mesa0 xvfb xauth)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then apt=(apt-get); else apt=(sudo apt-get); fi
"${apt[@]}" update -qq
DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq "${missing[@]}"
