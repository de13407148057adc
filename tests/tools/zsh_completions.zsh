# SPDX-License-Identifier: GPL-3.0-or-later
# zsh_completions.zsh FOLDER LINE: the words zsh's completion offers at the
# end of LINE, one a line, with the completion functions of FOLDER first.
# An interactive zsh in a pseudo-terminal is given LINE and a Tab.
zmodload zsh/zpty
local matches=$(mktemp)
zpty shell zsh -f -i
zpty -w shell "fpath=(${(q)1} \$fpath); autoload -Uz compinit; compinit -u -D"
# Every match added is also written to the file; the completion system's own
# probes (-O, -A, -D) only look.
zpty -w shell "compadd() {
    if [[ \${@[1,(i)(-|--)]} != *-(O|A|D)\\ * ]]; then
        local -a hits; builtin compadd -A hits \"\$@\"; print -rl -- \$hits >>${(q)matches}
    fi
    builtin compadd \"\$@\"
}"
# The marker is written in two pieces so that the echo of this line is not it.
zpty -w shell "finish() { print -r -- END-OF''-COMPLETION; exit }; comppostfuncs=(finish)"
zpty -w shell "$2"$'\t'
zpty -r shell ignored '*END-OF-COMPLETION*'
zpty -d shell
grep -v '^$' $matches
rm -f $matches
