#!/usr/bin/env bash
# Draws every command's picture in every format with the built program and
# checks each file as what it claims to be: a PNG by its signature, an SVG
# by parsing it as XML with an <svg> root, a PDF by its header and, where
# poppler's pdftoppm is installed, by rendering its page.
# Usage: test_pictures.sh PATH_TO_TARVELO
set -u

program=$1
# shellcheck source=script_checks.sh
source "$(dirname "$0")/script_checks.sh"

check_png() {
    [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$1: no PNG signature"
}

check_svg() {
    python3 - "$1" <<'PY' || fail "$1: not XML with an <svg> root"
import sys
import xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
sys.exit(0 if root.tag in ("svg", "{http://www.w3.org/2000/svg}svg") else 1)
PY
}

check_pdf() {
    [ "$(head -c 5 "$1")" = "%PDF-" ] || fail "$1: no %PDF- header"
    if command -v pdftoppm >/dev/null; then
        pdftoppm -png -r 20 -singlefile "$1" "$work/page" 2>"$work/pdftoppm.err" || fail "$1: pdftoppm: $(cat "$work/pdftoppm.err")"
        [ -s "$work/page.png" ] || fail "$1: pdftoppm rendered no page"
        rm -f "$work/page.png"
    fi
}

commands=(
    "path 5 --date 6-21 --ssn 100 --fot --flag 14 --tz -05:00"
    "bands 5 --date 6-21 --ssn 100"
    "sheet --date 6-21 --ssn 100"
    "month 5 --month 3 --ssn 100"
    "year FN31pr JO01 --sfi 150"
)
for command in "${commands[@]}"; do
    name=${command%% *}
    for extension in png svg pdf; do
        picture="$work/$name.$extension"
        # shellcheck disable=SC2086 # the command's words are meant to split
        timeout 20 "$program" $command --plot "$picture" >"$work/out" 2>"$work/err"
        status=$?
        [ "$status" -eq 0 ] || { fail "$command --plot .$extension: status $status: $(cat "$work/err")"; continue; }
        [ -s "$work/out" ] || fail "$command --plot .$extension: the text is missing"
        [ -s "$work/err" ] && fail "$command --plot .$extension: unexpected message: $(cat "$work/err")"
        "check_$extension" "$picture"
    done
done

if ((failures)); then
    echo "$failures failure(s)" >&2
    exit 1
fi
