#!/bin/sh
# Runs a command on an X server of its own, as xvfb-run does, but Xvfb picks the free display itself
# (-displayfd): tests of one run and of other runs beside it never race for a display number. Only
# clients holding the run's cookie connect.
#   with_xvfb.sh [-a] [-s "<server arguments>"] command [arguments...]
# (-a is taken for xvfb-run's sake: a free display is always picked.)
set -e
server_arguments="-screen 0 1280x1024x24"
while [ $# -gt 0 ]; do
  case "$1" in
    -a) shift ;;
    -s) server_arguments=$2; shift 2 ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: $0 [-a] [-s \"<server arguments>\"] command [arguments...]" >&2; exit 2; }
for tool in Xvfb xauth; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (xvfb, xauth; see scripts/install-deps.sh)" >&2; exit 1; }
done

dir=$(mktemp -d)
server=""
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
: >"$dir/server"
: >"$dir/client"
# The server takes every cookie of its file, whatever display the entry names.
xauth -q -f "$dir/server" add :0 . "$cookie"
# shellcheck disable=SC2086 # the server arguments are words, as xvfb-run takes them
Xvfb -displayfd 3 -auth "$dir/server" -nolisten tcp $server_arguments 3>"$dir/display" 2>"$dir/log" &
server=$!
waited=0
while [ ! -s "$dir/display" ]; do
  if ! kill -0 "$server" 2>/dev/null || [ "$waited" -ge 600 ]; then
    echo "Xvfb did not start:" >&2
    cat "$dir/log" >&2
    exit 1
  fi
  sleep 0.1
  waited=$((waited + 1))
done
# The number is followed by a newline once it is written whole.
while [ "$(tail -c 1 "$dir/display" | od -An -c | tr -d ' ')" != '\n' ]; do sleep 0.05; done
display=":$(tr -d '\n' < "$dir/display")"
xauth -q -f "$dir/client" add "$display" . "$cookie"
status=0
DISPLAY=$display XAUTHORITY=$dir/client "$@" || status=$?
exit "$status"
