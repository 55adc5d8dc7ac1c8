#!/bin/sh
# Runs a test on a private session bus (dbus-run-session) with an unlocked gnome-keyring of its own,
# as CI has no secret store. HOME is the private folder before the bus starts, so a keyring the bus
# starts on demand keeps out of the caller's home as well.
set -e
command -v gnome-keyring-daemon >/dev/null || { echo "gnome-keyring is not installed (see scripts/install-deps.sh)" >&2; exit 1; }
command -v secret-tool >/dev/null || { echo "secret-tool is not installed (libsecret-tools)" >&2; exit 1; }
if [ -z "$ORVANE_KEYRING_BUS" ]; then
  dir=$(mktemp -d)
  export HOME="$dir" XDG_DATA_HOME="$dir/share" XDG_RUNTIME_DIR="$dir"
  status=0
  ORVANE_KEYRING_BUS=1 dbus-run-session -- sh "$0" "$@" || status=$?
  rm -rf "$dir"
  exit "$status"
fi
eval "$(printf 'keyring-test\n' | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL
"$@"
