#!/usr/bin/env bash
# Page switches on a small and a large profile in alternating rounds of the same minutes: bench_pageswitch
# on a 10-page profile, then on a 1,000-page one, three rounds. Prints each pair side by side and the
# ratios large/small.
#   bench/pageswitch_rounds.sh [build folder] [switches] [cores] [small pages] [large pages]
set -euo pipefail

build=${1:-build}
switches=${2:-200}
cores=${3:-12-14}
small=${4:-10}
large=${5:-1000}
rounds=3

bin="$build/bench/bench_pageswitch"
[[ -x $bin ]] || { echo "missing $bin (build the bench targets first)" >&2; exit 1; }

# "p50 p99" and the CPU per switch of a run's output.
figures() { grep -F 'keyUp -> last setImage' | sed -E 's/.*p50 ([0-9.]+) ms +p99 ([0-9.]+) ms.*/\1 \2/'; }
cpu() { grep -F 'CPU per switch' | sed -E 's/.*switch: ([0-9.]+) ms.*/\1/'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2fx", a / b; else print "-" }'; }

printf '%-6s %-26s %-26s %s\n' round "p50/p99 $small pages" "p50/p99 $large pages" "CPU/switch $small, $large"
for round in $(seq 1 $rounds); do
    a=$(taskset -c "$cores" "$bin" "$switches" "$small")
    b=$(taskset -c "$cores" "$bin" "$switches" "$large")
    read -r a50 a99 <<<"$(figures <<<"$a")"
    read -r b50 b99 <<<"$(figures <<<"$b")"
    printf '%-6s %-26s %-26s %s ms, %s ms\n' "$round" "$a50 / $a99" "$b50 / $b99" "$(cpu <<<"$a")" "$(cpu <<<"$b")"
    echo "       ratios: p50 $(ratio "$b50" "$a50") (target <= 1.2x), p99 $(ratio "$b99" "$a99") (<= 1.5x)"
done
