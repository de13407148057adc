#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the project needs that this machine lacks.
#
#   scripts/install-dependencies.sh          # what building and running need
#   scripts/install-dependencies.sh --tests  # that, and the test tools
#
# `make run`, `make serve` and `make install` ask only for the first group, so
# that a machine without the test tools still builds and starts the program;
# `make check`, `make test` and .ci/run ask for both.
# As root it installs what is missing; otherwise it prints the one command
# that would, and fails, so that `make` stops before a build that cannot
# succeed.
set -euo pipefail

# Building, running and installing the program.
run_packages=(
    g++ cmake make pkg-config python3    # the build (python3 embeds the land outline)
    libncurses-dev                       # the terminal
    libcli11-dev nlohmann-json3-dev      # the command line, JSON output
    libtomlplusplus-dev                  # the configuration file
    libcairo2-dev fonts-dejavu-core      # pictures and their font
    libgif-dev                           # animated GIF maps
    zlib1g-dev                           # PNGs written fast
    libutf8proc-dev                      # display width of text columns
    libcpp-httplib-dev                   # the local web server
    libical-dev                          # the openings' calendar files
    libgdal-dev                          # GeoTIFF maps and the map's contour lines
)

# The tests, benchmarks and fuzzers, and the tools they drive.
test_packages=(
    libgtest-dev libgmock-dev            # unit tests
    libbenchmark-dev                     # benchmarks
    clang libclang-rt-14-dev             # libFuzzer targets
    tmux                                 # real-terminal tests (and python3)
    zsh fish bash-completion             # the shell completions' tests
    groff-base man-db lintian            # manual page and package checks
    python3-debian                       # the copyright file's check
    poppler-utils                        # rendering the PDF pictures in tests
    python3-icalendar                    # reading the openings' calendar files back
    python3-gdal gdal-bin                # reading the GeoTIFF and GeoJSON maps back
    chromium chromium-driver python3-selenium  # browser tests of the web page
)

usage() {
    echo "usage: $0 [--tests]" >&2
    exit 2
}

packages=("${run_packages[@]}")
case $# in
0) ;;
1) [[ $1 == --tests ]] || usage
   packages+=("${test_packages[@]}") ;;
*) usage ;;
esac

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
((${#missing[@]})) || exit 0

if [[ $(id -u) -ne 0 ]]; then
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
fi
apt-get update -q
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
