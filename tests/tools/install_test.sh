#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `make install`, staged with DESTDIR, from a tree that is already built
# (make -o installed skips the build): under the default prefix /usr/local
# and under /usr it installs exactly the program, stripped and running, its
# documents and the shell completions, each completion where its shell (bash
# through bash-completion) looks for it under that prefix.
#   install_test.sh SOURCE_DIR BUILD_DIR
# Exits 77 (skipped) when zsh, fish or bash-completion is not installed.
set -euo pipefail
source=$1
build=$2
for shell in zsh fish; do
    if ! command -v $shell >/dev/null; then
        echo "$shell is not installed (Debian package $shell): skipped"
        exit 77
    fi
done
bash_completion=/usr/share/bash-completion/bash_completion
if [[ ! -f $bash_completion ]]; then
    echo "bash-completion is not installed (Debian package bash-completion): skipped"
    exit 77
fi
# A make that runs the tests passes on its job slots and variables.
unset MAKEFLAGS MAKELEVEL MFLAGS
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "$*"; failures=$((failures + 1)); }

# Where the shells look for completions; a fish with no user configuration,
# and the XDG_DATA_DIRS that a desktop session sets.
zsh_folders=$(zsh -fc 'print -l $fpath')
fish_folders=$(HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_DIRS=/usr/local/share:/usr/share \
                   fish -c 'string join \n $fish_complete_path')

check_install() {  # PREFIX ZSH_FOLDER [EXTRA FILE...]: make install under PREFIX
    local prefix=$1 zsh_folder=$2 stage=$work/stage$1
    shift 2
    local expected=(bin/tarvelo share/man/man1/tarvelo.1.gz
                    share/doc/tarvelo/copyright share/doc/tarvelo/changelog.gz share/doc/tarvelo/README.md.gz
                    share/bash-completion/completions/tarvelo
                    share/fish/vendor_completions.d/tarvelo.fish
                    "$zsh_folder/_tarvelo" "$@")
    local arguments=(-s -C "$source" -o installed install BUILD="$build" DESTDIR="$stage")
    [[ $prefix == /usr/local ]] || arguments+=(PREFIX="$prefix")
    make "${arguments[@]}" >/dev/null

    local installed
    installed=$(cd "$stage$prefix" && find . -type f | sed 's|^\./||' | sort)
    if [[ $installed != "$(printf '%s\n' "${expected[@]}" | sort)" ]]; then
        fail "under $prefix, installed:" $installed
    fi
    if ! "$stage$prefix/bin/tarvelo" --version >/dev/null; then
        fail "under $prefix, the installed program does not run"
    fi
    if readelf -S "$stage$prefix/bin/tarvelo" | grep -q '\.debug_info'; then
        fail "under $prefix, the installed program keeps its debug information"
    fi
    grep -qxF "$prefix/$zsh_folder" <<<"$zsh_folders" || fail "zsh does not look in $prefix/$zsh_folder"
    # bash-completion's own loader, as an interactive bash uses it, finds the
    # file in the share folder and gets a completion from it.
    local loaded
    loaded=$(XDG_DATA_DIRS=$stage$prefix/share bash -c \
                 'source "$1"; __load_completion tarvelo; complete -p tarvelo' bash "$bash_completion" 2>&1) || true
    [[ $loaded == *"-F _tarvelo"* ]] || fail "under $prefix, bash-completion does not load the completion: $loaded"
    grep -qxF "$prefix/share/fish/vendor_completions.d" <<<"$fish_folders" ||
        fail "fish does not look in $prefix/share/fish/vendor_completions.d"
}

check_install /usr/local share/zsh/site-functions
check_install /usr share/zsh/vendor-completions share/lintian/overrides/tarvelo

if ((failures)); then exit 1; fi
echo "passed"
