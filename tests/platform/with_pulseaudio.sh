#!/bin/sh
# Runs a test against a private PulseAudio daemon whose default sink is a null sink, as CI has no
# sound server of its own.
set -e
command -v pulseaudio >/dev/null || { echo "pulseaudio is not installed (see scripts/install-deps.sh)" >&2; exit 1; }
dir=$(mktemp -d)
export XDG_RUNTIME_DIR="$dir" PULSE_SERVER="unix:$dir/native" PULSE_COOKIE="$dir/cookie"
HOME="$dir" pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=stderr \
  -L "module-null-sink sink_name=orvanetest" \
  -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1" 2>"$dir/log" &
daemon=$!
trap 'kill $daemon 2>/dev/null; wait $daemon 2>/dev/null; rm -rf "$dir"' EXIT
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || { echo "PulseAudio did not start:" >&2; cat "$dir/log" >&2; exit 1; }
pactl set-default-sink orvanetest
"$@"
