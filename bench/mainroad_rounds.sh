#!/usr/bin/env bash
# The main road against its floor in alternating rounds of the same minutes: bench_relayfloor, then
# bench_mainroad, three rounds with the cores idle and three beside four busy loops on the same
# cores. Prints each pair side by side and the ratios program/floor.
#   bench/mainroad_rounds.sh [build folder] [presses] [cores]
set -euo pipefail

build=${1:-build}
presses=${2:-1000}
cores=${3:-12-14}
rounds=3

floor_bin="$build/bench/bench_relayfloor"
road_bin="$build/bench/bench_mainroad"
for program in "$floor_bin" "$road_bin"; do
    [[ -x $program ]] || { echo "missing $program (build the bench targets first)" >&2; exit 1; }
done

busy=()
stop_busy() {
    for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
    busy=()
}
trap stop_busy EXIT

# "p50 p99" of the line that starts with the text.
figures() { grep -F "$1" | sed -E 's/.*p50 ([0-9.]+) ms +p99 ([0-9.]+) ms.*/\1 \2/'; }
cpu() { grep -F "CPU per press" | sed -E 's/.*press: ([0-9.]+) ms.*/\1/'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2fx", a / b; else print "-" }'; }

run_rounds() {
    local load=$1
    echo "== $load"
    printf '%-6s %-28s %-28s %-28s %-28s %s\n' round "keyDown p50/p99 floor" "keyDown p50/p99 program" \
        "picture p50/p99 floor" "picture p50/p99 program" "CPU/press floor, program"
    for round in $(seq 1 $rounds); do
        local floor road
        floor=$(taskset -c "$cores" "$floor_bin" "$presses")
        road=$(taskset -c "$cores" "$road_bin" "$presses")
        read -r fk50 fk99 <<<"$(figures 'keyDown -> plugin keyDown' <<<"$floor")"
        read -r rk50 rk99 <<<"$(figures 'keyDown -> plugin keyDown' <<<"$road")"
        read -r fp50 fp99 <<<"$(figures 'setImage -> device setImage' <<<"$floor")"
        read -r rp50 rp99 <<<"$(figures 'setImage -> device setImage' <<<"$road")"
        printf '%-6s %-28s %-28s %-28s %-28s %s ms, %s ms\n' "$round" "$fk50 / $fk99" "$rk50 / $rk99" \
            "$fp50 / $fp99" "$rp50 / $rp99" "$(cpu <<<"$floor")" "$(cpu <<<"$road")"
        echo "       ratios: keyDown p50 $(ratio "$rk50" "$fk50") (target <= 1.15x), p99 $(ratio "$rk99" "$fk99")" \
             "(<= 1.5x); picture p50 $(ratio "$rp50" "$fp50") (<= 1.3x), p99 $(ratio "$rp99" "$fp99") (<= 1.5x)"
    done
}

run_rounds "idle"
for _ in 1 2 3 4; do
    taskset -c "$cores" sh -c 'while :; do :; done' &
    busy+=("$!")
done
run_rounds "four busy loops on cores $cores"
stop_busy
