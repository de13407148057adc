# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for tarvelo: its commands, each command's options, the
# values of the options that take one of a fixed set, and file names where a
# file is asked. A new command or option is one entry in the tables below.

# The options of the commands that predict, besides those of their own; the
# map's points take neither a flag frequency nor local time, and only path
# and bands show both ways round at once.
_tarvelo_output_options="--fot --format -o --output --plot --size --long-path"
_tarvelo_prediction_options="--ssn --sfi --solar --flag --tz $_tarvelo_output_options"

# Each command's options besides -h, --help, --config and --cty, which all take.
declare -gA _tarvelo_options=(
    [path]="--date --print --both $_tarvelo_prediction_options"
    [bands]="--date --bands --both $_tarvelo_prediction_options"
    [sheet]="--date --to-file $_tarvelo_prediction_options"
    [month]="--month --band $_tarvelo_prediction_options"
    [year]="--day --band $_tarvelo_prediction_options"
    [map]="--date --ssn --sfi --solar --hour --band --projection --step --mark --grid-squares --threads --bare --quiet --levels $_tarvelo_output_options"
    [openings]="--band --date --days --month --ssn --sfi --solar --long-path --tz --format -o --output --quiet"
    [config]=""
    [serve]="--listen"
    [verify]="--station --min-cs --fit --nowcast --rolling --ssn --sfi --solar --format -o --output --plot --size --quiet"
)

# The commands that are a group of commands of their own.
declare -gA _tarvelo_subcommands=(
    [config]="show init"
)

# Each option that takes a value, and what the value is: a list of words,
# "files" for a file name, or nothing where no list helps (a number).
declare -gA _tarvelo_values=(
    [--config]=files [--cty]=files [-o]=files [--output]=files [--plot]=files
    [--to-file]=files [--solar]=files
    [--format]="text csv json ics geojson"
    [--bands]="160 80 60 40 30 20 17 15 12 10 6"
    [--month]="1 2 3 4 5 6 7 8 9 10 11 12"
    [--hour]="now all $(echo {0..23})"
    [--date]="today tomorrow yesterday" [--tz]="local"
    [--band]="160m 80m 60m 40m 30m 20m 17m 15m 12m 10m 6m"
    [--projection]="azimuthal world"
    [--step]="0.25 0.5 1 2 2.5 3 5 10"
    [--mark]="" [--threads]="" [--station]="" [--min-cs]="" [--nowcast]="1 2 3 4 5 6 7" [--rolling]=""
    [--ssn]="" [--sfi]="" [--flag]="" [--size]="" [--day]="" [--days]="" [--listen]=""
)

_tarvelo_files() {
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$1")
}

_tarvelo_words() {
    mapfile -t COMPREPLY < <(compgen -W "$1" -- "$2")
}

_tarvelo() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()
    # bash splits --format=csv into three words: --format, = and csv.
    if [[ $cur == = ]]; then
        cur=""
    elif [[ $prev == = ]]; then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi

    if [[ -v "_tarvelo_values[$prev]" ]]; then
        local values=${_tarvelo_values[$prev]}
        if [[ $values == files ]]; then
            _tarvelo_files "$cur"
        elif [[ $prev == --band* && $cur == *,* ]]; then
            # A list of bands: complete its last item.
            mapfile -t COMPREPLY < <(compgen -P "${cur%,*}," -W "$values" -- "${cur##*,}")
        else
            _tarvelo_words "$values" "$cur"
        fi
        return
    fi

    # The command and its subcommand are the first words that are neither an
    # option nor an option's value; "help COMMAND [SUBCOMMAND]" names the
    # command whose help is shown.
    local command="" subcommand="" help="" word i
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [[ $word == -* ]]; then
            if [[ -v "_tarvelo_values[$word]" ]]; then
                [[ ${COMP_WORDS[i + 1]} == = ]] && ((i++))
                ((i++))
            fi
        elif [[ -z $command && -z $help && $word == help ]]; then
            help=yes
        elif [[ -z $command ]]; then
            command=$word
        elif [[ -v "_tarvelo_subcommands[$command]" && -z $subcommand ]]; then
            subcommand=$word
        fi
    done

    if [[ -n $help ]]; then
        if [[ -z $command ]]; then
            _tarvelo_words "${!_tarvelo_options[*]}" "$cur"
        elif [[ -v "_tarvelo_subcommands[$command]" && -z $subcommand ]]; then
            _tarvelo_words "${_tarvelo_subcommands[$command]}" "$cur"
        fi
    elif [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            _tarvelo_words "-h --help -V --version --config --cty" "$cur"
        else
            _tarvelo_words "help ${!_tarvelo_options[*]}" "$cur"
        fi
    elif [[ $cur == -* ]]; then
        _tarvelo_words "-h --help --config --cty ${_tarvelo_options[$command]}" "$cur"
    elif [[ -v "_tarvelo_subcommands[$command]" && -z $subcommand ]]; then
        _tarvelo_words "${_tarvelo_subcommands[$command]}" "$cur"
    elif [[ $command == config && $subcommand == init ]] || [[ $command == verify ]]; then
        _tarvelo_files "$cur"
    fi
}

complete -F _tarvelo tarvelo
