#!/usr/bin/env bash
# Builds and runs the demonstration application on the headless backend.
#
# scripts/demo.sh [-j JOBS] [vonk-demo's options]
# JOBS: how many compile jobs the build runs at once (default: one per core). The other
# options go to vonk-demo (--scripted, --out FILE).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)
case "${1:-}" in
  -j) jobs=${2:-}; shift $(( $# < 2 ? $# : 2 )) ;;
  -j*) jobs=${1#-j}; shift ;;
esac
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/demo.sh [-j JOBS] [vonk-demo's options]: JOBS is a count of jobs, not \"$jobs\"" >&2
  exit 2
fi

"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$jobs" --target vonk-demo vonk-headless
"$root/build/bin/vonk-demo" "$@"
