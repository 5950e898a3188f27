#!/usr/bin/env bash
# Builds and runs the whole test suite twice, a plain build in build-test and one under
# AddressSanitizer and UndefinedBehaviorSanitizer in build-asan (any report fails the run),
# then each fuzzer for 30 seconds.
#
# scripts/test.sh [-j JOBS]
# JOBS: how many compile jobs and tests run at once (default: one per core).
set -euo pipefail
usage="scripts/test.sh [-j JOBS]"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
read_jobs "$@"
shift "$jobs_args"
if [ $# -gt 0 ]; then
  echo "usage: $usage" >&2
  exit 2
fi

"$root/scripts/setup.sh" --for test
# The builds inside tests (the install's consumer builds the library again) take as many jobs.
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs

# Every option is set each time and the whole folder is built, so that the suite never runs
# a binary older than its sources, whatever configured the folder before.
run_suite() {
  local name=$1 build=$2
  shift 2
  configure "$build" RelWithDebInfo "$@"
  say "building the $name suite with $jobs jobs"
  cmake --build "$build" -j"$jobs"
  say "running the $name suite, $jobs tests at once"
  (cd "$build" && ctest -j"$jobs" --output-on-failure)
}

run_suite plain "$root/build-test" VONK_BUILD_TESTS VONK_BUILD_DEMO VONK_BUILD_BENCH
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite sanitized "$root/build-asan" VONK_BUILD_TESTS VONK_BUILD_DEMO VONK_SANITIZE

# A short fuzzing run of every target, seeded with the project's markup.
"$root/scripts/fuzz.sh" -j "$jobs" 30
