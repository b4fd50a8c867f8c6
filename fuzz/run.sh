#!/usr/bin/env bash
# Runs every libFuzzer program of a fuzz build (CARDORA_FUZZ=ON) for a fixed time each, as many
# at once as there are cores. Each runs in BUILD/fuzz-runs/NAME/ on a copy of its seeds
# (fuzz/corpus/NAME) and saved reproducers (fuzz/regressions/NAME), so the repository's corpus
# is never written. Any crash, leak, sanitizer report, broken promise or per-input timeout
# fails the run: the script names each such target and leaves its log and the input that did
# it in its folder. Exits 0 when every target came through.
#
#   fuzz/run.sh BUILD [SECONDS_PER_TARGET]
#
# Without SECONDS_PER_TARGET, 30 s each when the cores run every target at once, less on a
# smaller machine so that the whole run takes about 90 s (never less than 10 s a target).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: fuzz/run.sh BUILD [SECONDS_PER_TARGET]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
programs=("$build"/fuzz/cardora_fuzz_*)
if [ ! -x "${programs[0]}" ]; then
  echo "No fuzz programs in $build/fuzz: configure with clang and -DCARDORA_FUZZ=ON, then" \
       "build the target cardora_fuzz." >&2
  exit 2
fi
names=()
for program in "${programs[@]}"; do
  names+=("${program##*/cardora_fuzz_}")
done

cores=$(nproc)
seconds=${2:-}
if [ -z "$seconds" ]; then
  seconds=$(( 90 * cores / ${#names[@]} ))
  [ "$seconds" -gt 30 ] && seconds=30
  [ "$seconds" -lt 10 ] && seconds=10
fi

# Reports name the source lines when the symbolizer is installed (Debian package llvm-14).
if [ -x /usr/lib/llvm-14/bin/llvm-symbolizer ]; then
  export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
fi
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1
export CARDORA_FUZZ_SOURCE=$PWD/fuzz CARDORA_FUZZ_BUILD=$build CARDORA_FUZZ_SECONDS=$seconds

run_one() {
  local name=$1
  local folder=$CARDORA_FUZZ_BUILD/fuzz-runs/$name
  rm -rf "$folder"
  mkdir -p "$folder/corpus"
  cp "$CARDORA_FUZZ_SOURCE/corpus/$name/"* "$folder/corpus/"
  if [ -d "$CARDORA_FUZZ_SOURCE/regressions/$name" ]; then
    cp "$CARDORA_FUZZ_SOURCE/regressions/$name/"* "$folder/corpus/" 2>/dev/null || true
  fi
  local status=0
  # libFuzzer stops by itself after the time; the outer limit only catches a run that hangs
  # outside any one input.
  (cd "$folder" && timeout $((CARDORA_FUZZ_SECONDS + 120)) \
     "$CARDORA_FUZZ_BUILD/fuzz/cardora_fuzz_$name" -max_total_time="$CARDORA_FUZZ_SECONDS" \
     -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 -artifact_prefix=./ corpus \
     >log.txt 2>&1) || status=$?
  echo "$status" >"$folder/status"
}
export -f run_one

at_once=$(( cores < ${#names[@]} ? cores : ${#names[@]} ))
echo "Fuzzing ${#names[@]} targets for ${seconds} s each, ${at_once} at a time"
printf '%s\n' "${names[@]}" | xargs -P "$cores" -I{} bash -c 'run_one "$@"' _ {}

failed=()
for name in "${names[@]}"; do
  folder=$build/fuzz-runs/$name
  status=$(cat "$folder/status")
  runs=$(grep -a -m1 'stat::number_of_executed_units' "$folder/log.txt" | awk '{print $2}')
  speed=$(grep -a -m1 'stat::average_exec_per_sec' "$folder/log.txt" | awk '{print $2}')
  if [ "$status" = 0 ]; then
    echo "  $name: ${runs:-?} inputs, ${speed:-?} a second"
  else
    failed+=("$name")
    echo "  $name: FAILED (exit $status); log and input in $folder"
  fi
done
for name in "${failed[@]}"; do
  echo
  echo "=== $name: the end of its log"
  grep -a -v -E '^#[0-9]+|^INFO:|NEW_FUNC' "$build/fuzz-runs/$name/log.txt" | tail -40
done
echo
echo "fuzz: $(( ${#names[@]} - ${#failed[@]} )) passed, ${#failed[@]} failed"
if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzzing found problems in: ${failed[*]}"
  exit 1
fi
