#!/usr/bin/env bash
# Follows the two walk-throughs of docs/testing.md as written, the recording back end and the test device by
# hand, in a home and a folder of its own: their commands are read from that page, with only the
# fixed ports, /tmp and the build folder replaced, and what the page says they show is checked.
#   tst_readmewalk.sh <source folder> <build folder>
set -euo pipefail
source_dir="$1"
build_dir="$2"
walks="$source_dir/docs/testing.md"
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -TERM -- "-$pid" 2>/dev/null || true; done
  sleep 0.5
  for pid in "${pids[@]}"; do kill -KILL -- "-$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; for f in "$work"/*.out; do [ -f "$f" ] && { echo "--- $f"; tail -20 "$f"; }; done; exit 1; }

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
device_port="$(free_port)"
list_port="$(free_port)"

export HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
logs="$HOME/.local/share/Verrow/Orvane/logs"

# The page's commands with this run's ports and folders.
localise() {
  sed -e "s#/tmp/#$work/#g" -e "s#18619#$device_port#g" -e "s#18700#$list_port#g" \
      -e "s#build/src/#$build_dir/src/#g" -e "s#tests/tools/#$source_dir/tests/tools/#g"
}

# The indented block after the line that starts the recording walk-through.
recording="$(awk '/^The recording back end also drives the real program/ {found=1; next}
                  found && /^    / {print substr($0, 5); started=1; next}
                  found && started {exit}' "$walks" | localise)"
[ -n "$recording" ] || fail "docs/testing.md has no recording walk-through"
# The sh block of the test device section.
testdevice="$(awk '/^## The TCP test device by hand/ {found=1}
                   found && /^```sh/ {inside=1; next}
                   inside && /^```/ {exit}
                   inside {print}' "$walks" | localise)"
[ -n "$testdevice" ] || fail "docs/testing.md has no test device walk-through"

waitfor() { # seconds, command...
  local left=$(( $1 * 10 )); shift
  until "$@"; do
    left=$((left - 1)); [ "$left" -gt 0 ] || return 1
    sleep 0.1
  done
}
logged() { grep -q "$1" "$logs"/log-*.txt 2>/dev/null; }
stop_all() {
  for pid in "${pids[@]}"; do kill -TERM -- "-$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do waitfor 20 bash -c "! kill -0 -- -$pid 2>/dev/null" || true; done
  pids=()
}

# 1. The recording back end: the program starts, hands the key-pad its records and reads the FIFO.
starts_program="$(grep -v '^echo' <<<"$recording")"
presses="$(grep '^echo' <<<"$recording")"
[ -n "$presses" ] || fail "the recording walk-through presses no key"
setsid bash -c "$starts_program"$'\nwait' > "$work/recording.out" 2>&1 &
pids+=($!)
waitfor 60 logged "Run a.exec()." || fail "the program did not start"
waitfor 20 grep -q '^step SN1 ' "$work/records.txt" || fail "nothing was handed to the key-pad"
bash -c "$presses" || fail "the key reports could not be written"
grep -q "13 1" <<<"$presses" || fail "the walk-through does not press the first key (13)"
kill -0 -- "-${pids[0]}" 2>/dev/null || fail "the program ended after the key reports"
stop_all

# 2. The test device by hand: the allow-list served, the test-device program started, the script's
#    device greeted and handed the keys; a press is taken.
fifo="$work/commands"
mkfifo "$fifo"
setsid bash -c "$testdevice < '$fifo'" > "$work/testdevice.out" 2>&1 &
pids+=($!)
exec 3> "$fifo"
waitfor 60 grep -q '"event": *"passHello"' "$work/testdevice.out" || fail "the test device was not greeted"
waitfor 20 grep -q '"event": *"clearAllDisplay"' "$work/testdevice.out" || fail "the keys were not cleared"
echo "down 13" >&3
echo "up 13" >&3
# The program takes the press and keeps the device: the script is still connected.
pgrep -g "${pids[0]}" -f testdevice.py > /dev/null || fail "the test device script ended"
! grep -q "connection closed" "$work/testdevice.out" || fail "the program closed the test device"
exec 3>&-
stop_all
echo "PASS: the walk-throughs of docs/testing.md"
