#!/usr/bin/env bash
# Follows the two walk-throughs of docs/testing.md as written, the recording back end and the test device by
# hand, twice at once as two users of one computer would (each with a home and a runtime folder of its
# own): their commands are read from that page, with only the build folder and the tests' folder
# replaced, and what the page says they show is checked for both.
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

# The page's commands with this checkout's build folder and tests.
localise() { sed -e "s#build/src/#$build_dir/src/#g" -e "s#tests/tools/#$source_dir/tests/tools/#g"; }

# The indented block after the line that starts the recording walk-through.
recording="$(awk '/^The recording back end also drives the real program/ {found=1; next}
                  found && /^    / {print substr($0, 5); started=1; next}
                  found && started {exit}' "$walks")"
[ -n "$recording" ] || fail "docs/testing.md has no recording walk-through"
# The sh block of the test device section.
testdevice="$(awk '/^## The TCP test device by hand/ {found=1}
                   found && /^```sh/ {inside=1; next}
                   inside && /^```/ {exit}
                   inside {print}' "$walks")"
[ -n "$testdevice" ] || fail "docs/testing.md has no test device walk-through"
# The page's own words, before the checkout's folders stand in them (a checkout may sit in /tmp).
! grep -qE '/tmp/|18619|18700' <<<"$recording$testdevice" \
  || fail "the walk-throughs use the shared temporary folder or fixed ports"
recording="$(localise <<<"$recording")"
testdevice="$(localise <<<"$testdevice")"

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
# User N's environment: a home and a runtime folder of its own.
user_env() {
  local home="$work/user$1"
  echo "HOME=$home XDG_RUNTIME_DIR=$home/run XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache"
}
for user in 1 2; do
  mkdir -p "$work/user$user/run"
  chmod 700 "$work/user$user/run"
done

waitfor() { # seconds, command...
  local left=$(( $1 * 10 )); shift
  until "$@"; do
    left=$((left - 1)); [ "$left" -gt 0 ] || return 1
    sleep 0.1
  done
}
logged() { grep -q "$2" "$work/user$1/.local/share/Verrow/Orvane/logs"/log-*.txt 2>/dev/null; }
stop_all() {
  for pid in "${pids[@]}"; do kill -TERM -- "-$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do waitfor 20 bash -c "! kill -0 -- -$pid 2>/dev/null" || true; done
  pids=()
}

# 1. The recording back end: each program starts, hands its key-pad records and reads its FIFO.
starts_program="$(grep -v '^echo' <<<"$recording")"
presses="$(grep '^echo' <<<"$recording")"
settings="$(grep -E '^[a-z_]+=' <<<"$recording" || true)"
[ -n "$presses" ] || fail "the recording walk-through presses no key"
grep -q "13 1" <<<"$presses" || fail "the walk-through does not press the first key (13)"
for user in 1 2; do
  setsid env $(user_env $user) bash -c "$starts_program"$'\nwait' > "$work/recording$user.out" 2>&1 &
  pids+=($!)
done
for user in 1 2; do
  waitfor 60 logged $user "Run a.exec()." || fail "user $user's program did not start"
  waitfor 20 grep -q '^step SN1 ' "$work/user$user/run/orvane-try/records.txt" \
    || fail "nothing was handed to user $user's key-pad"
  env $(user_env $user) bash -c "$settings"$'\n'"$presses" || fail "user $user's key reports could not be written"
done
for user in 1 2; do
  kill -0 -- "-${pids[$((user - 1))]}" 2>/dev/null || fail "user $user's program ended after the key reports"
done
stop_all

# 2. The test device by hand: the allow-list served, the test-device program started, the script's
#    device greeted and handed the keys; a press is taken.
for user in 1 2; do
  mkfifo "$work/commands$user"
  setsid env $(user_env $user) bash -c "$testdevice < '$work/commands$user'" > "$work/testdevice$user.out" 2>&1 &
  pids+=($!)
done
exec 3> "$work/commands1" 4> "$work/commands2"
for user in 1 2; do
  waitfor 60 grep -q '"event": *"passHello"' "$work/testdevice$user.out" || fail "user $user's test device was not greeted"
  waitfor 20 grep -q '"event": *"clearAllDisplay"' "$work/testdevice$user.out" || fail "user $user's keys were not cleared"
done
for fd in 3 4; do
  echo "down 13" >&$fd
  echo "up 13" >&$fd
done
# Each program takes the press and keeps its device: both scripts are still connected.
for user in 1 2; do
  pgrep -g "${pids[$((user - 1))]}" -f testdevice.py > /dev/null || fail "user $user's test device script ended"
  ! grep -q "connection closed" "$work/testdevice$user.out" || fail "user $user's program closed the test device"
done
exec 3>&- 4>&-
stop_all
echo "PASS: the walk-throughs of docs/testing.md, for two users at once"
