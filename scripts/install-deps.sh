#!/usr/bin/env bash
# Installs the Debian 12 packages the application needs, with --tests also those of the tests and with
# --fuzz those of the fuzzers (scripts/fuzz.sh); does nothing for those already present, and never
# upgrades installed packages (apt-get install --no-upgrade).
set -euo pipefail

# What the application needs to build and run.
packages=(
  cmake ninja-build ccache g++ pkg-config mold
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev-tools qt6-websockets-dev qt6-multimedia-dev qt6-5compat-dev
  qt6-svg-dev libqt6sql6-sqlite libqt6opengl6-dev
  qt6-webengine-dev qt6-webengine-dev-tools qt6-webchannel-dev qt6-networkauth-dev
  libssl-dev libavformat-dev libavcodec-dev libavfilter-dev libavutil-dev libswscale-dev
  libhidapi-dev libarchive-dev libmicrohttpd-dev nlohmann-json3-dev libsimdjson-dev
  libudev-dev libxtst-dev libx11-dev libxcb1-dev libpulse-dev libgl-dev
  nodejs fonts-dejavu-core
  fonts-noto-core fonts-noto-cjk fonts-quicksand fonts-comfortaa fonts-arphic-ukai fonts-arphic-uming fonts-wqy-zenhei
  qtkeychain-qt6-dev
  libxi-dev linux-libc-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-pulseaudio gstreamer1.0-libav
  qt6-image-formats-plugins qt6-translations-l10n
)
# What the tests build against and run (scripts/install-deps.sh --tests).
test_packages=(
  xvfb xauth node-ws sqlite3 openssl
  xdotool pulseaudio pulseaudio-utils mpv mpv-mpris playerctl dbus python3-dbusmock
  umockdev libumockdev-dev trayer obs-studio
  zip libarchive-tools gnome-keyring libsecret-tools openbox xcompmgr x11-utils
  sox gifsicle ffmpeg
  desktop-file-utils crudini
  dpkg-dev file lintian
  imagemagick icoutils
  xterm x11-apps jq
  curl iproute2
  gdb
)
# What the fuzzers build with (scripts/install-deps.sh --fuzz); not needed by the tests.
fuzz_packages=(clang libfuzzer-14-dev libclang-rt-14-dev) # the last holds the sanitizer runtimes
tests=false
for option in "$@"; do
  case "$option" in
    --tests) packages+=("${test_packages[@]}"); tests=true ;;
    --fuzz) packages+=("${fuzz_packages[@]}") ;;
    *) echo "unknown option '$option'; --tests and --fuzz are known" >&2; exit 2 ;;
  esac
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
updated=false
apt_install() {
  if [ "$updated" = false ]; then $sudo apt-get update -q; updated=true; fi
  $sudo apt-get install -y -q --no-install-recommends --no-upgrade "$@"
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  apt_install "${missing[@]}"
fi

# The tests' npm packages (the MCP clients' SDK), as their lock file pins them; a folder installed from
# the same lock file is kept. Debian's nodejs comes without npm, which its own package brings.
if [ "$tests" = true ]; then
  node_folder="$(cd "$(dirname "$0")/.." && pwd)/tests/mcp/node"
  installed="$node_folder/node_modules/.installed-lock.json"
  if ! cmp -s "$node_folder/package-lock.json" "$installed"; then
    command -v npm >/dev/null || apt_install npm
    (cd "$node_folder" && npm ci --no-audit --no-fund --loglevel=error)
    cp "$node_folder/package-lock.json" "$installed"
  fi
fi
