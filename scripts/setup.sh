#!/usr/bin/env bash
# Installs what one purpose needs on a Debian 12 machine, and only what is missing: Debian
# packages (without those they only recommend), and the pugixml sources (built into the
# library in wide-character mode).
#
#   scripts/setup.sh [--for demo|test]
#
# demo (the default): the library, its installation and packages, and the demonstration:
#   the compiler, CMake, the libraries the library builds on, and the fonts that the
#   demonstration shows.
# test: all of that, and what scripts/test.sh runs besides: GoogleTest, Google Benchmark,
#   clang with its sanitizer and fuzzer runtimes, and lintian for the packages.
#
# Each phase says what it does in one line; apt's own output stays quiet, but for its
# progress, one line at each fifth of the way.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

purpose=demo
case "$#:${1:-}" in
  0:) ;;
  2:--for) purpose=$2 ;;
  1:--for=*) purpose=${1#--for=} ;;
  *) purpose=? ;;
esac
# The library, its packages and the demonstration: dpkg-dev unpacks the parser's source
# package, and with file it lets CPack find what the shared objects depend on.
packages=(cmake g++ make pkg-config dpkg-dev file libspdlog-dev libfmt-dev libcairo2-dev libpango1.0-dev
          fonts-dejavu-core fonts-dejavu-extra)
case "$purpose" in
  demo) what='the library and the demonstration' ;;
  test) what='the tests'
        packages+=(libgtest-dev libbenchmark-dev libpng-dev clang libclang-rt-14-dev liblsan0 lintian) ;;
  *) echo "usage: scripts/setup.sh [--for demo|test]" >&2; exit 2 ;;
esac

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# apt-get's progress on its status descriptor, shown as a line whenever its phase changes or
# it passes another fifth of the way.
show_progress() {
  local kind _ percent phase shown_phase='' shown=0
  while IFS=: read -r kind _ percent _; do
    case "$kind" in
      dlstatus) phase=downloading ;;
      pmstatus) phase='unpacking and configuring' ;;
      *) continue ;;
    esac
    percent=${percent%%.*}
    if [ "$phase" != "$shown_phase" ] || [ $((percent / 20)) -gt $((shown / 20)) ]; then
      say "  $phase: $percent%"
      shown_phase=$phase
      shown=$percent
    fi
  done
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  say "updating apt's package lists, for ${missing[*]}"
  as_root apt-get update -qq
  # What apt would do, in its own words: how many packages, how much to fetch and to keep.
  plan=$(as_root env LC_ALL=C apt-get install --assume-no --no-install-recommends "${missing[@]}" 2>&1 || true)
  count=$(sed -n 's/.* \([0-9][0-9]*\) newly installed.*/\1/p' <<<"$plan")
  fetch=$(sed -n 's/^Need to get \(.*\) of archives\.$/\1/p' <<<"$plan")
  disk=$(sed -n 's/^After this operation, \(.*\) of additional disk space will be used\.$/\1/p' <<<"$plan")
  say "installing ${count:-the} packages for $what (${#missing[@]} named and what they need):" \
      "${fetch:-nothing} to download, ${disk:-nothing more} on disk"
  errors=$(mktemp)
  if ! as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends -o APT::Status-Fd=3 "${missing[@]}" \
         3>&1 >/dev/null 2>"$errors" | show_progress; then
    cat "$errors" >&2
    rm -f "$errors"
    exit 1
  fi
  rm -f "$errors"
fi

# pugixml: Debian's binary package is built with narrow characters and ships no
# sources, so take them from the source package through a private apt state that
# leaves the system's own apt configuration untouched.
pugi_dir="$root/third_party/pugixml"
if [ ! -f "$pugi_dir/src/pugixml.cpp" ]; then
  say "fetching the parser's sources (Debian's pugixml source package) into third_party/pugixml"
  state=$(mktemp -d)
  trap 'rm -rf "$state"' EXIT
  mkdir -p "$state/lists/partial" "$state/work"
  # The source entries mirror the system's own binary entries.
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f"
  done > "$state/deb-src.sources"
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > "$state/sources.list"
  else
    : > "$state/sources.list"
  fi
  mkdir -p "$state/parts" && mv "$state/deb-src.sources" "$state/parts/"
  apt_opts=(-o "Dir::Etc::SourceList=$state/sources.list" -o "Dir::Etc::SourceParts=$state/parts"
            -o "Dir::State::Lists=$state/lists" -o "APT::Sandbox::User=root")
  apt-get "${apt_opts[@]}" update -qq
  (cd "$state/work" && apt-get "${apt_opts[@]}" source --download-only -qq pugixml)
  (cd "$state/work" && dpkg-source -x --no-check ./*.dsc unpacked >/dev/null)
  mkdir -p "$pugi_dir"
  cp -r "$state/work/unpacked/src" "$pugi_dir/"
  cp "$state/work/unpacked/LICENSE.md" "$pugi_dir/" 2>/dev/null || true
fi
