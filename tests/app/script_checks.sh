# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the test scripts of the program's command line: a work folder
# removed at exit, and failures counted so that every check runs.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# same_as_golden ACTUAL GOLDEN: whether ACTUAL is GOLDEN byte for byte. With
# TARVELO_UPDATE_GOLDEN=1 (make golden) GOLDEN is written from ACTUAL instead.
same_as_golden() {
    if [ "${TARVELO_UPDATE_GOLDEN:-}" = 1 ]; then
        cp "$1" "$2"
        return 0
    fi
    cmp -s "$1" "$2"
}
