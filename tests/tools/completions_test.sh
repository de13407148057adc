#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The shell completions in bash, zsh and fish, each loaded in its shell: a
# command, the values of --format, --band and --projection and a file are
# completed, and every command and
# option that the program's help lists is offered, so that a new one cannot
# be left out of a completion.
#   completions_test.sh SOURCE_DIR PROGRAM
# Exits 77 (skipped) when zsh or fish is not installed.
set -euo pipefail
source=$(cd "$1" && pwd)
program=$2
completions=$source/completions

for shell in zsh fish; do
    if ! command -v $shell >/dev/null; then
        echo "$shell is not installed (Debian package $shell): skipped"
        exit 77
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
touch destinations.txt muf.tif muf.kmz

# The words SHELL offers at the end of LINE, one a line.
offered() {
    local shell=$1 line=$2
    case $shell in
    bash)
        bash -c '
            source "$1"
            # The words as bash splits them, an = on its own.
            read -ra COMP_WORDS <<<"${2//=/ = }"
            [[ $2 == *" " ]] && COMP_WORDS+=("")
            COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) COMP_LINE=$2 COMP_POINT=${#2}
            _tarvelo
            printf "%s\n" "${COMPREPLY[@]}"' bash "$completions/tarvelo.bash" "$line" ;;
    zsh) timeout 20 zsh -f "$source/tests/tools/zsh_completions.zsh" "$completions" "$line" ;;
    # fish offers a value after = with its option before it.
    fish) fish --no-config -c 'source $argv[1]; complete -C $argv[2]' "$completions/tarvelo.fish" "$line" |
              cut -f1 | sed 's/^--[a-z-]*=//' ;;
    esac | sort -u
}

# The commands and options a help text lists.
help_commands() { sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p'; }
help_options() { grep -o '^  -[^ ]*' | tr ',' '\n' | tr -d ' ' | grep .; }

failures=0
expect() {  # SHELL LINE WORD...: the words are among those offered
    local shell=$1 line=$2 got missing=()
    shift 2
    got=$(offered "$shell" "$line") || true
    for word; do grep -qxF -- "$word" <<<"$got" || missing+=("$word"); done
    if ((${#missing[@]})); then
        echo "$shell: \"$line\" does not offer ${missing[*]}; it offers: $(echo $got)"
        failures=$((failures + 1))
    fi
}

commands=$("$program" --help | help_commands)
for shell in bash zsh fish; do
    expect $shell "tarvelo pa" path
    expect $shell "tarvelo sheet --format " text csv json
    expect $shell "tarvelo sheet --format=" text csv json
    expect $shell "tarvelo config --config=x.toml " show init
    expect $shell "tarvelo map --band 2" 20m
    expect $shell "tarvelo map --projection " azimuthal world
    expect $shell "tarvelo map --format " text csv json geojson
    expect $shell "tarvelo map --plot muf" muf.tif muf.kmz
    expect $shell "tarvelo path --date " today tomorrow yesterday
    expect $shell "tarvelo bands --tz " local
    expect $shell "tarvelo map --hour n" now
    expect $shell "tarvelo sheet --to-file dest" destinations.txt
    expect $shell "tarvelo " $commands help
    expect $shell "tarvelo help " $commands
    expect $shell "tarvelo help config " show init
    expect $shell "tarvelo -" $("$program" --help | help_options)
    for command in $commands; do
        expect $shell "tarvelo $command -" $("$program" $command --help | help_options)
        for subcommand in $("$program" $command --help | help_commands); do
            expect $shell "tarvelo $command " $subcommand
            expect $shell "tarvelo $command $subcommand -" \
                $("$program" $command $subcommand --help | help_options)
        done
    done
done
if ((failures)); then exit 1; fi
echo "passed"
