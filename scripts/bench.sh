#!/usr/bin/env bash
# Builds the library optimised in build-bench and runs the benchmarks: every stage on
# generated windows of 100 to 100,000 controls, then a summary per control and against
# pugixml's load.
#   scripts/bench.sh [-j JOBS] [--sizes=100,1000,10000,100000] [Google Benchmark flags]
# JOBS: how many compile jobs the build runs at once (default: one per core).
set -euo pipefail
usage="scripts/bench.sh [-j JOBS] [--sizes=...] [Google Benchmark flags]"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
read_jobs "$@"
shift "$jobs_args"

"$root/scripts/setup.sh" --for test
build="$root/build-bench"
configure "$build" Release VONK_BUILD_BENCH
say "building vonk-bench with $jobs jobs"
cmake --build "$build" -j"$jobs" --target vonk-bench
exec "$build/bin/vonk-bench" "$@"
