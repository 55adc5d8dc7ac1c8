#!/usr/bin/env bash
# The main road against its floor in alternating rounds of the same minutes: bench_relayfloor, then
# bench_mainroad, nine rounds with the cores idle and nine beside four busy loops on the same cores.
# Prints each pair side by side with the ratios program/floor, and for each load the median and the
# spread of every ratio over its rounds against its target.
# With 3 floor lines the floor writes the device the lines a press the program writes it (the key's
# pressed look, the plugin's picture, the plain look) instead of the plugin's picture alone.
#   bench/mainroad_rounds.sh [build folder] [presses] [cores] [rounds] [floor lines: 1 or 3]
set -euo pipefail

build=${1:-build}
presses=${2:-1000}
cores=${3:-12-14}
rounds=${4:-9}
floor_lines=${5:-1}
# The CPU-per-press target: 1.5x against the one-line floor, 1.6x against the three-line one.
cpu_target=1.5
[[ $floor_lines == 3 ]] && cpu_target=1.6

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
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
# "median (lowest-highest), met in n of m" of the numbers on standard input against the target.
summary() {
    sort -g | awk -v target="$1" '{ v[NR] = $1; if ($1 <= target) met++ }
        END { if (NR == 0) { print "-"; exit }
              m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
              printf "median %.2fx (%.2f-%.2f), at or under %.2fx in %d of %d\n", m, v[1], v[NR], target, met, NR }'
}

run_rounds() {
    local load=$1
    local keydown=() picture=() keydown99=() picture99=() perpress=()
    echo "== $load, the floor writing $floor_lines device line(s) a press ($(uptime | sed -E 's/.*(load average)/\1/'))"
    printf '%-6s %-24s %-24s %-24s %-24s %s\n' round "keyDown p50/p99 floor" "keyDown p50/p99 program" \
        "picture p50/p99 floor" "picture p50/p99 program" "CPU/press floor, program"
    for round in $(seq 1 "$rounds"); do
        local floor road
        floor=$(taskset -c "$cores" "$floor_bin" "$presses" 30 "$floor_lines")
        road=$(taskset -c "$cores" "$road_bin" "$presses")
        read -r fk50 fk99 <<<"$(figures 'keyDown -> plugin keyDown' <<<"$floor")"
        read -r rk50 rk99 <<<"$(figures 'keyDown -> plugin keyDown' <<<"$road")"
        read -r fp50 fp99 <<<"$(figures 'setImage -> device setImage' <<<"$floor")"
        read -r rp50 rp99 <<<"$(figures 'setImage -> device setImage' <<<"$road")"
        local fc rc
        fc=$(cpu <<<"$floor")
        rc=$(cpu <<<"$road")
        keydown+=("$(ratio "$rk50" "$fk50")")
        keydown99+=("$(ratio "$rk99" "$fk99")")
        picture+=("$(ratio "$rp50" "$fp50")")
        picture99+=("$(ratio "$rp99" "$fp99")")
        perpress+=("$(ratio "$rc" "$fc")")
        printf '%-6s %-24s %-24s %-24s %-24s %s ms, %s ms\n' "$round" "$fk50 / $fk99" "$rk50 / $rk99" \
            "$fp50 / $fp99" "$rp50 / $rp99" "$fc" "$rc"
        echo "       ratios: keyDown p50 ${keydown[-1]}x, p99 ${keydown99[-1]}x; picture p50 ${picture[-1]}x," \
             "p99 ${picture99[-1]}x; CPU per press ${perpress[-1]}x"
    done
    echo "   keyDown p50:   $(printf '%s\n' "${keydown[@]}" | summary 1.15)"
    echo "   picture p50:   $(printf '%s\n' "${picture[@]}" | summary 1.3)"
    echo "   CPU per press: $(printf '%s\n' "${perpress[@]}" | summary "$cpu_target")"
    echo "   keyDown p99:   $(printf '%s\n' "${keydown99[@]}" | summary 1.5)"
    echo "   picture p99:   $(printf '%s\n' "${picture99[@]}" | summary 1.5)"
}

run_rounds "idle"
for _ in 1 2 3 4; do
    taskset -c "$cores" sh -c 'while :; do :; done' &
    busy+=("$!")
done
run_rounds "four busy loops on cores $cores"
stop_busy
