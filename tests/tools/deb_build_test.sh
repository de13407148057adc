#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `make deb` in a freshly configured tree builds the program and nothing
# else: its build target compiles only the program's sources, and the
# packaging step, which installs through CMake's preinstall target, compiles
# nothing itself (by default that target first builds every test and
# benchmark). Make's dry run lists what each would compile.
#   deb_build_test.sh SOURCE_DIR
set -euo pipefail
source=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

cmake -S "$source" -B "$tree" -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$tree/configure.log"
compiled() { make -C "$tree" -n "$1" 2>/dev/null | grep -o 'Building CXX object [^"]*' || true; }

program=$(compiled tarvelo_installed)
if [[ -z $program ]] || grep -v ' src/' <<<"$program"; then
    echo "the package's build compiles the above besides the program, or nothing"
    exit 1
fi
if [[ -n $(compiled preinstall) ]]; then
    echo "packaging builds first:"
    compiled preinstall
    exit 1
fi
echo "passed"
