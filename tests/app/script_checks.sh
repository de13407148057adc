# Shared by the test scripts of the program's command line: a work folder
# removed at exit, and failures counted so that every check runs.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
