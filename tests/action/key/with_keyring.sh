#!/bin/sh
# Runs a test on a private session bus (dbus-run-session) with an unlocked gnome-keyring of its own,
# as CI has no secret store. HOME is the private folder before the bus starts, so a keyring the bus
# starts on demand keeps out of the caller's home as well.
#   with_keyring.sh [--locked] TEST [ARGUMENTS...]
# With --locked the keyring's collection is locked again once it exists, and no display is given to
# the bus, so the keyring's prompter cannot ask: every write and read is refused, as a locked keyring
# with nobody to unlock it refuses them.
set -e
command -v gnome-keyring-daemon >/dev/null || { echo "gnome-keyring is not installed (see scripts/install-deps.sh)" >&2; exit 1; }
command -v secret-tool >/dev/null || { echo "secret-tool is not installed (libsecret-tools)" >&2; exit 1; }
if [ -z "$ORVANE_KEYRING_BUS" ]; then
  dir=$(mktemp -d)
  export HOME="$dir" XDG_DATA_HOME="$dir/share" XDG_RUNTIME_DIR="$dir"
  if [ "$1" = "--locked" ]; then
    unset DISPLAY WAYLAND_DISPLAY
  fi
  status=0
  ORVANE_KEYRING_BUS=1 dbus-run-session -- sh "$0" "$@" || status=$?
  rm -rf "$dir"
  exit "$status"
fi
eval "$(printf 'keyring-test\n' | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL
if [ "$1" = "--locked" ]; then
  shift
  printf 'made' | secret-tool store --label=made service keyring-test account made
  dbus-send --session --print-reply=literal --dest=org.freedesktop.secrets /org/freedesktop/secrets \
    org.freedesktop.Secret.Service.Lock array:objpath:/org/freedesktop/secrets/collection/login >/dev/null
  if printf 'x' | secret-tool store --label=probe service keyring-test account probe 2>/dev/null; then
    echo "the keyring did not lock" >&2
    exit 1
  fi
  export ORVANE_KEYRING_LOCKED=1
fi
"$@"
