#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws every command's picture in every format with the built program and
# checks each file as what it claims to be: a PNG by its signature, an SVG
# by parsing it as XML with an <svg> root, a PDF by its header and, where
# poppler's pdftoppm is installed, by rendering its pages, and the map's GIF
# by its signature. The map of every hour is a PDF of 24 pages.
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

# The PDF's pages rendered one by one: as many as the second argument, or 1.
check_pdf() {
    [ "$(head -c 5 "$1")" = "%PDF-" ] || fail "$1: no %PDF- header"
    if command -v pdftoppm >/dev/null; then
        mkdir -p "$work/pages"
        pdftoppm -png -r 10 "$1" "$work/pages/page" 2>"$work/pdftoppm.err" ||
            fail "$1: pdftoppm: $(cat "$work/pdftoppm.err")"
        local pages
        pages=$(find "$work/pages" -name 'page*.png' -size +0 | wc -l)
        [ "$pages" -eq "${2:-1}" ] || fail "$1: pdftoppm rendered $pages pages, not ${2:-1}"
        rm -rf "$work/pages"
    fi
}

check_gif() {
    [ "$(head -c 6 "$1")" = "GIF89a" ] || fail "$1: no GIF89a signature"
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

# The map's picture in each projection, a still of one hour in every format,
# and every hour: a sheet, pages, frames.
maps=(
    "map --date 6-21 --ssn 100 --hour 14 --mark 5 --grid-squares"
    "map FN31pr --date 6-21 --sfi 150 --hour 3 --projection world --band 20m"
)
for command in "${maps[@]}"; do
    for extension in png svg pdf gif; do
        picture="$work/map.$extension"
        # shellcheck disable=SC2086 # the command's words are meant to split
        timeout 20 "$program" $command --plot "$picture" >"$work/out" 2>"$work/err" ||
            { fail "$command --plot .$extension: $(cat "$work/err")"; continue; }
        "check_$extension" "$picture"
    done
done
for extension in png svg pdf gif; do
    picture="$work/hours.$extension"
    timeout 30 "$program" map --date 6-21 --ssn 100 --hour all --size 600x350 --plot "$picture" \
        >"$work/out" 2>"$work/err" ||
        { fail "map --hour all --plot .$extension: $(cat "$work/err")"; continue; }
    if [ "$extension" = pdf ]; then check_pdf "$picture" 24; else "check_$extension" "$picture"; fi
done

if ((failures)); then
    echo "$failures failure(s)" >&2
    exit 1
fi
