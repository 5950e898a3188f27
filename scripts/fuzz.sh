#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for SECONDS (default
# 600) in WORKERS processes (default 1), seeded with the project's markup files. Crashes
# land in out/fuzz/<target>/.
#   scripts/fuzz.sh [-j JOBS] [SECONDS] [WORKERS]
# JOBS: how many compile jobs the build runs at once (default: one per core).
set -euo pipefail
usage="scripts/fuzz.sh [-j JOBS] [SECONDS] [WORKERS]"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
read_jobs "$@"
shift "$jobs_args"
seconds=${1:-600}
workers=${2:-1}
"$root/scripts/setup.sh" --for test

build="$root/build-fuzz"
configure "$build" RelWithDebInfo VONK_FUZZ -DCMAKE_C_COMPILER="$(command -v clang)" -DCMAKE_CXX_COMPILER="$(command -v clang++)"
say "building the fuzzers with $jobs jobs"
cmake --build "$build" -j"$jobs"

for target in "$build"/bin/fuzz_*; do
  name=$(basename "$target")
  out="$root/out/fuzz/$name"
  corpus="$out/corpus"
  mkdir -p "$corpus"
  # Seeds: every markup file of the project; the corpus grows across runs. fuzz_markup's
  # inputs begin with two bytes that choose a call-out to delete at: its seeds delete nothing.
  prefix=''
  [ "$name" = fuzz_markup ] && prefix='\0\0'
  while IFS= read -r -d '' seed; do
    [ -e "$corpus/$(basename "$seed")" ] || { printf "$prefix"; cat "$seed"; } >"$corpus/$(basename "$seed")"
  done < <(find "$root/tests/data" "$root/demo" -name '*.xml' -print0 2>/dev/null)
  say "fuzzing $name for ${seconds}s with $workers worker(s)"
  extra=()
  [ "$workers" -gt 1 ] && extra+=(-fork="$workers" -ignore_crashes=0)
  # A target's dictionary of tokens, when it has one, sits beside its source.
  [ -f "$root/fuzz/$name.dict" ] && extra+=(-dict="$root/fuzz/$name.dict")
  # A small quarantine keeps memory flat; leaks still count as findings, but for what
  # fontconfig keeps for the whole process once text is measured (the tests' suppressions).
  if ! (cd "$out" && LSAN_OPTIONS=suppressions="$root/tests/lsan.supp" ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=32 \
          "$target" -max_total_time="$seconds" \
          -max_len=4096 -print_final_stats=1 "${extra[@]}" "$corpus" >"$out/log.txt" 2>&1); then
    echo "$name found a crash:"
    tail -n 60 "$out/log.txt"
    exit 1
  fi
  grep -h -E '^stat::number_of_executed_units|^#[0-9]+:' "$out/log.txt" | tail -n 1 || true
done
