#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The dependency script's two groups, as a user who is not root meets them:
# a machine with only what building and running need passes `make run`'s
# check and fails the test tools' one, naming only what is missing; and the
# make targets ask for the group they need.
#   dependencies_test.sh SOURCE_DIR
set -euo pipefail
source=$(cd "$1" && pwd)
script=$source/scripts/install-dependencies.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A dpkg-query that knows only the packages listed in $work/installed, and a
# user who is not root.
mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
grep -qxF -- "${@: -1}" "$INSTALLED" && printf 'install ok installed'
FAKE
printf '#!/bin/sh\necho 1000\n' >"$work/bin/id"
chmod +x "$work/bin/"*
export INSTALLED=$work/installed PATH=$work/bin:$PATH

failures=0
fail() { echo "$*"; failures=$((failures + 1)); }

# Runs the script with ARGUMENTS; expects STATUS, and a message that names
# each word of NAMED and none of ABSENT.
expect() {  # STATUS "ARGUMENTS" "NAMED" "ABSENT"
    local status=0 output word
    output=$("$script" $2 2>&1) || status=$?
    [[ $status == "$1" ]] || fail "install-dependencies.sh $2: status $status, not $1: $output"
    for word in $3; do [[ " $output " == *" $word "* ]] || fail "install-dependencies.sh $2 does not name $word: $output"; done
    for word in $4; do [[ " $output " != *" $word "* ]] || fail "install-dependencies.sh $2 names $word: $output"; done
}

run_group="g++ cmake make pkg-config python3 libncurses-dev libcli11-dev nlohmann-json3-dev
           libtomlplusplus-dev libcairo2-dev fonts-dejavu-core libgif-dev zlib1g-dev
           libutf8proc-dev libcpp-httplib-dev libical-dev libgdal-dev"
: >"$INSTALLED"
expect 1 "" "libncurses-dev libcpp-httplib-dev" "tmux chromium clang"
printf '%s\n' $run_group >"$INSTALLED"
expect 0 "" "" ""
expect 1 --tests "libgtest-dev tmux zsh fish bash-completion chromium lintian clang python3-icalendar" "g++ libncurses-dev libical-dev"
expect 2 --test "" ""

# The targets that build and start the program ask for the first group only,
# those that build or run the tests for both.
unset MAKEFLAGS MAKELEVEL MFLAGS
planned() { make -n -C "$source" "$1" 2>&1 | grep install-dependencies || true; }
for target in run serve install; do
    [[ $(planned $target) == scripts/install-dependencies.sh ]] ||
        fail "make $target does not check only what building needs: $(planned $target)"
done
for target in test check fuzz tsan; do
    grep -qx 'scripts/install-dependencies.sh --tests' <<<"$(planned $target)" ||
        fail "make $target does not check the test tools: $(planned $target)"
done
grep -q 'install-dependencies.sh --tests' "$source/.ci/run" || fail ".ci/run does not install the test tools"

if ((failures)); then exit 1; fi
echo "passed"
