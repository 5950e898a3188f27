#!/usr/bin/env bash
# Builds and runs the demonstration application on the headless backend, in build-demo.
#
# scripts/demo.sh [-j JOBS] [vonk-demo's options]
# JOBS: how many compile jobs the build runs at once (default: one per core). The other
# options go to vonk-demo (--scripted, --out FILE).
set -euo pipefail
usage="scripts/demo.sh [-j JOBS] [vonk-demo's options]"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
read_jobs "$@"
shift "$jobs_args"

"$root/scripts/setup.sh"
build="$root/build-demo"
configure "$build" RelWithDebInfo VONK_BUILD_DEMO
say "building vonk-demo with $jobs jobs"
cmake --build "$build" -j"$jobs" --target vonk-demo vonk-headless
say "running vonk-demo"
"$build/bin/vonk-demo" "$@"
