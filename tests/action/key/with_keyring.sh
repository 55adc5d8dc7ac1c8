#!/bin/sh
# Runs a test on a private session bus (dbus-run-session) with an unlocked gnome-keyring of its own,
# as CI has no secret store. HOME is the private folder before the bus starts, so a keyring the bus
# starts on demand keeps out of the caller's home as well.
#   with_keyring.sh [--locked|--prompting] TEST [ARGUMENTS...]
# With --locked the keyring's collection is locked again once it exists, and no display is given to
# the bus, so the keyring's prompter cannot ask: every write and read is refused, as a locked keyring
# with nobody to unlock it refuses them. With --prompting it is locked the same way but the bus keeps
# the display: every read and write waits on an unlock prompt that nobody answers.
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
if [ "$1" = "--locked" ] || [ "$1" = "--prompting" ]; then
  mode="$1"
  shift
  printf 'made' | secret-tool store --label=made service keyring-test account made
  dbus-send --session --print-reply=literal --dest=org.freedesktop.secrets /org/freedesktop/secrets \
    org.freedesktop.Secret.Service.Lock array:objpath:/org/freedesktop/secrets/collection/login >/dev/null
  if [ "$mode" = "--locked" ]; then
    if printf 'x' | secret-tool store --label=probe service keyring-test account probe 2>/dev/null; then
      echo "the keyring did not lock" >&2
      exit 1
    fi
  fi
  export ORVANE_KEYRING_LOCKED=1
fi
"$@"
