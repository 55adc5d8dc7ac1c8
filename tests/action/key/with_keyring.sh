#!/bin/sh
# Runs a test on a private session bus (dbus-run-session) with an unlocked gnome-keyring of its own,
# as CI has no secret store.
set -e
command -v gnome-keyring-daemon >/dev/null || { echo "gnome-keyring is not installed (see scripts/install-deps.sh)" >&2; exit 1; }
command -v secret-tool >/dev/null || { echo "secret-tool is not installed (libsecret-tools)" >&2; exit 1; }
if [ -z "$ORVANE_KEYRING_BUS" ]; then
  ORVANE_KEYRING_BUS=1 exec dbus-run-session -- sh "$0" "$@"
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export HOME="$dir" XDG_DATA_HOME="$dir/share" XDG_RUNTIME_DIR="$dir"
eval "$(printf 'keyring-test\n' | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL
"$@"
