#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as lintian sees it at its most exacting: no tag at all,
# down to the pedantic and informational ones (a missing copyright file, an
# uncompressed manual page or an unstripped binary are errors to it, a program
# built without Debian's hardening flags is information), and no override that
# is no longer needed. It holds the shell completions where the shells look
# for them. Where dpkg-shlibdeps read the dependencies off the binary,
# they must name the same packages as the fallback list used where it cannot.
#   package_test.sh BUILD_DIR FALLBACK_DEPENDS
# Exits 77 (skipped) when lintian is not installed.
set -euo pipefail
build=$1
fallback=$2

if ! command -v lintian >/dev/null; then
    echo "lintian is not installed (Debian package lintian): skipped"
    exit 77
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log"
    exit 1
fi
deb=$(echo "$out"/*.deb)

if ! lintian --pedantic --display-info --fail-on error,warning,info,pedantic \
        --tag-display-limit 0 "$deb"; then
    echo "lintian found something to report in the package"
    exit 1
fi

# The shell completions, where bash, zsh and fish look for them.
contents=$(dpkg-deb -c "$deb")
for completion in usr/share/bash-completion/completions/tarvelo \
        usr/share/zsh/vendor-completions/_tarvelo usr/share/fish/vendor_completions.d/tarvelo.fish; do
    if ! grep -q " \./$completion\$" <<<"$contents"; then
        echo "the package lacks $completion"
        exit 1
    fi
done

# Package names only: no versions, first of each alternative.
names() { tr ',' '\n' | sed 's/(.*)//; s/|.*//; s/ //g' | grep . | sort; }
depends=$(dpkg-deb -f "$deb" Depends)
if [[ $(names <<<"$depends") != "$(names <<<"$fallback")" ]]; then
    echo "the package depends on: $depends"
    echo "the fallback list names: $fallback"
    exit 1
fi
echo "passed"
