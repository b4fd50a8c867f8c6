#!/usr/bin/env bash
# Side by side: Cardora's Freecell solver and Debian's fc-solve (package freecell-solver-bin,
# run as a black box) over the same classic deals in the same run, four free cells, one thread
# each. Prints each one's total time and every deal whose verdicts differ.
#
#   bench/solver/compare_with_fc_solve.sh CARDORA [FIRST LAST] [PRESET...]
#
# CARDORA is the built program (e.g. build-release/app/cardora); deals default to 1-32000 and
# the fc-solve presets to "lg" (its fast one) and "gi" (its reliable one). Installs the package
# when its range solver is missing. By hand only: it takes a minute and wants a quiet machine.
set -euo pipefail

if [[ $# -lt 1 || ! -x "$1" ]]; then
    echo "usage: $0 CARDORA [FIRST LAST] [PRESET...]" >&2
    exit 2
fi
cardora=$1
first=${2:-1}
last=${3:-32000}
shift $(($# < 3 ? $# : 3))
presets=("$@")
[[ ${#presets[@]} -gt 0 ]] || presets=(lg gi)

range_solver=freecell-solver-range-parallel-solve
if ! command -v "$range_solver" > /dev/null; then
    sudo_prefix=()
    [[ $(id -u) -eq 0 ]] || sudo_prefix=(sudo)
    "${sudo_prefix[@]}" apt-get install -y freecell-solver-bin > /dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs a command with its output to the file $1 and sets `took` to its wall and processor
# seconds (the processor time is the fairer figure on a busy machine).
timed() {
    local out=$1
    shift
    local TIMEFORMAT='%R %U %S'
    local times
    times=$({ time "$@" > "$out"; } 2>&1)
    took=$(awk '{ printf "%.2f s wall, %.2f s processor", $1, $2 + $3 }' <<< "$times")
}

# Cardora: one process for the whole range; a deal is lost or undecided unless its line says won.
timed "$work/cardora.jsonl" "$cardora" solve freecell --deals "$first-$last"
sed -n 's/^{"deal":\([0-9]*\),"verdict":"\([a-z]*\)".*/\1 \2/p' "$work/cardora.jsonl" |
    awk '$2 != "won" { print $1 }' | sort -n > "$work/cardora.notwon"
won=$(grep -c '"verdict":"won"' "$work/cardora.jsonl" || true)
echo "cardora solve --deals $first-$last: $took, $won won," \
    "not won: $(tr '\n' ' ' < "$work/cardora.notwon")"

status=0
for preset in "${presets[@]}"; do
    timed "$work/fc-$preset.txt" "$range_solver" "$first" "$last" "$((last - first + 1))" \
        -l "$preset"
    # The range solver names only the deals it did not solve ("Unsolved" or "Intractable").
    sed -n 's/^\(Unsolved\|Intractable\) Board No\. \([0-9]*\).*/\2/p' "$work/fc-$preset.txt" |
        sort -n > "$work/fc-$preset.notwon"
    echo "fc-solve -l $preset: $took, not won: $(tr '\n' ' ' < "$work/fc-$preset.notwon")"
    differing=$(comm -3 "$work/cardora.notwon" "$work/fc-$preset.notwon" | tr -d '\t' | tr '\n' ' ')
    if [[ -n $differing ]]; then
        echo "  verdicts differ on deals: $differing"
        status=1
    else
        echo "  the same verdict on every deal"
    fi
done
exit $status
