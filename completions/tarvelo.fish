# SPDX-License-Identifier: GPL-3.0-or-later
# fish completion for tarvelo: its commands, each command's options, the
# values of the options that take one of a fixed set, and file names where a
# file is asked. A new command or option is one line below.

set -l commands path bands sheet month year map openings config serve verify
# The commands that predict, with the options they share; the map's points
# take neither a flag frequency nor local time.
set -l predicting path bands sheet month year map
set -l hourly path bands sheet month year
set -l bands 160 80 60 40 30 20 17 15 12 10 6

# Options and arguments complete only what is written; a file only where asked.
complete -c tarvelo -f

# Before the command, and after it.
complete -c tarvelo -s h -l help -d 'show the help and exit'
complete -c tarvelo -n "not __fish_seen_subcommand_from $commands" -s V -l version -d 'show the version and exit'
complete -c tarvelo -l config -r -F -d 'read the home station and the destinations from FILE'
complete -c tarvelo -l cty -r -F -d 'look up dx:PREFIX places in the country file FILE (cty.dat)'

# The commands.
complete -c tarvelo -n "not __fish_seen_subcommand_from $commands" -a path -d 'predict the MUF of one path, hour by hour, for one day'
complete -c tarvelo -n "not __fish_seen_subcommand_from $commands" -a config -d 'show the configuration, or write a starter file'
complete -c tarvelo -n "not __fish_seen_subcommand_from $commands" -a bands -d 'show the amateur bands open on one path, hour by hour'
complete -c tarvelo -n "not __fish_seen_subcommand_from $commands" -a sheet -d 'show the MUF hour by hour to every destination at once'
complete -c tarvelo -n "not __fish_seen_subcommand_from $commands" -a month -d "show one path's MUF on every day of a month, by hour"
complete -c tarvelo -n "not __fish_seen_subcommand_from $commands" -a year -d "show one path's MUF on one day of each month, by hour"
complete -c tarvelo -n "not __fish_seen_subcommand_from $commands" -a serve -d 'serve a web page of the map, the paths and the bands'
complete -c tarvelo -n "not __fish_seen_subcommand_from $commands" -a map -d 'show the MUF from one station on a map of the world'
complete -c tarvelo -n "not __fish_seen_subcommand_from $commands" -a verify -d "score the model's MUF against ionosonde soundings"
# help COMMAND [SUBCOMMAND] shows that command's help; the commands above follow it.
complete -c tarvelo -n "not __fish_seen_subcommand_from help $commands" -a help -d "show a command's help"
complete -c tarvelo -n "not __fish_seen_subcommand_from $commands" -a openings -d 'list when bands open to targets, over days or a month'

# The options of the commands that predict.
set -l prediction "__fish_seen_subcommand_from $predicting"
complete -c tarvelo -n $prediction -l ssn -x -d 'the smoothed sunspot number, 0 or more'
complete -c tarvelo -n $prediction -l sfi -x -d 'the smoothed 10.7 cm solar flux, 65 or more'
complete -c tarvelo -n $prediction -l solar -r -F -d "each month's smoothed flux from a solar cycle table"
complete -c tarvelo -n "__fish_seen_subcommand_from $hourly" -l flag -x -d 'flag the hours whose MUF reaches MHZ'
complete -c tarvelo -n $prediction -l fot -d 'add the FOT, 0.85 x MUF'
complete -c tarvelo -n "__fish_seen_subcommand_from $hourly" -l tz -x -a local -d 'also give local time, at this offset from UTC (-5, +05:30), or local'
complete -c tarvelo -n $prediction -l format -x -a 'text csv json' -d 'the output format'
complete -c tarvelo -n $prediction -s o -l output -r -F -d 'write to FILE instead of standard output'
complete -c tarvelo -n $prediction -l plot -r -F -d 'also draw a picture in FILE: .png, .svg or .pdf'
complete -c tarvelo -n $prediction -l size -x -d "the picture's size (WxH)"
complete -c tarvelo -n $prediction -l long-path -d 'the long path: the other way round the great circle'
complete -c tarvelo -n '__fish_seen_subcommand_from path bands' -l both -d 'the short and the long path side by side'

# Each command's own options.
complete -c tarvelo -n '__fish_seen_subcommand_from path bands sheet map' -l date -x -a 'today tomorrow yesterday' -d 'the date, M-D or YYYY-MM-DD, or today, tomorrow or yesterday'
complete -c tarvelo -n '__fish_seen_subcommand_from path' -l print -d 'also send the report to the printer'
complete -c tarvelo -n '__fish_seen_subcommand_from bands' -l bands -x -a "(__fish_append , $bands)" -d 'only these bands, in metres'
complete -c tarvelo -n '__fish_seen_subcommand_from sheet' -l to-file -r -F -d 'the destinations listed in FILE'
complete -c tarvelo -n '__fish_seen_subcommand_from month' -l month -x -a '(seq 12)' -d 'the month'
complete -c tarvelo -n '__fish_seen_subcommand_from year' -l day -x -d 'the day of each month, 1 to 28'
complete -c tarvelo -n '__fish_seen_subcommand_from month year' -l band -x -a "(__fish_append , all $bands)" -d 'show whether these bands are good, open or closed'
complete -c tarvelo -n '__fish_seen_subcommand_from serve' -l listen -x -d 'serve on HOST:PORT or PORT, 0 for any'
complete -c tarvelo -n '__fish_seen_subcommand_from map' -l hour -x -a 'now all (seq 0 23)' -d 'the UTC hour, or all'
complete -c tarvelo -n '__fish_seen_subcommand_from map' -l band -x -a '160m 80m 60m 40m 30m 20m 17m 15m 12m 10m 6m' -d 'where this band is good, open or closed'
complete -c tarvelo -n '__fish_seen_subcommand_from map' -l projection -x -a 'azimuthal world' -d "the picture's map"
complete -c tarvelo -n '__fish_seen_subcommand_from map' -l step -x -a '0.25 0.5 1 2 2.5 3 5 10' -d 'the grid of CSV and JSON in degrees'
complete -c tarvelo -n '__fish_seen_subcommand_from map' -l mark -x -d 'mark this place on the picture; all: every destination'
complete -c tarvelo -n '__fish_seen_subcommand_from map' -l grid-squares -d 'draw the Maidenhead fields on the picture'
complete -c tarvelo -n '__fish_seen_subcommand_from map' -l threads -x -d 'work on N threads'
complete -c tarvelo -n '__fish_seen_subcommand_from map' -l bare -d 'the PNG picture is the world map alone, with a world file'
complete -c tarvelo -n '__fish_seen_subcommand_from map' -l levels -x -d 'the GeoJSON lines at these MHz'
complete -c tarvelo -n '__fish_seen_subcommand_from map' -l format -x -a 'geojson' -d 'the output format'
complete -c tarvelo -n '__fish_seen_subcommand_from map' -l plot -r -F -d 'also draw a picture in FILE: .png, .svg, .pdf, .gif, .tif, .kml or .kmz'
complete -c tarvelo -n '__fish_seen_subcommand_from map' -l quiet -d 'show no progress bar'
complete -c tarvelo -n '__fish_seen_subcommand_from openings' -l band -x -a "(__fish_append , all $bands)" -d 'the bands, in metres, or all'
complete -c tarvelo -n '__fish_seen_subcommand_from openings' -l date -x -d 'the first date, M-D or YYYY-MM-DD'
complete -c tarvelo -n '__fish_seen_subcommand_from openings' -l days -x -d 'the days from --date, 1 to 366'
complete -c tarvelo -n '__fish_seen_subcommand_from openings' -l month -x -a '(seq 12)' -d 'every day of the month'
complete -c tarvelo -n '__fish_seen_subcommand_from openings' -l ssn -x -d 'the smoothed sunspot number, 0 or more'
complete -c tarvelo -n '__fish_seen_subcommand_from openings' -l sfi -x -d 'the smoothed 10.7 cm solar flux, 65 or more'
complete -c tarvelo -n '__fish_seen_subcommand_from openings' -l solar -r -F -d "each month's smoothed flux from a solar cycle table"
complete -c tarvelo -n '__fish_seen_subcommand_from openings' -l long-path -d 'the long path: the other way round the great circle'
complete -c tarvelo -n '__fish_seen_subcommand_from openings' -l tz -x -d 'also give local times, at this offset from UTC (+HH:MM)'
complete -c tarvelo -n '__fish_seen_subcommand_from openings' -l format -x -a 'text csv json ics' -d 'the output format'
complete -c tarvelo -n '__fish_seen_subcommand_from openings' -s o -l output -r -F -d 'write to FILE instead of standard output'
complete -c tarvelo -n '__fish_seen_subcommand_from openings' -l quiet -d 'show no progress bar'

# verify FILE...: the files of soundings, and its own options.
set -l verifying '__fish_seen_subcommand_from verify'
complete -c tarvelo -n $verifying -F
complete -c tarvelo -n $verifying -l ssn -x -d 'the smoothed sunspot number, 0 or more'
complete -c tarvelo -n $verifying -l sfi -x -d 'the smoothed 10.7 cm solar flux, 65 or more'
complete -c tarvelo -n $verifying -l solar -r -F -d "each month's smoothed flux from a solar cycle table"
complete -c tarvelo -n $verifying -l format -x -a 'text csv json' -d 'the output format'
complete -c tarvelo -n $verifying -s o -l output -r -F -d 'write to FILE instead of standard output'
complete -c tarvelo -n $verifying -l station -x -d 'the position of a station: CODE=LOCATION'
complete -c tarvelo -n $verifying -l min-cs -x -d 'keep soundings of this confidence or more'
complete -c tarvelo -n $verifying -l fit -d 'fit the SSN to each station and date'
complete -c tarvelo -n $verifying -l nowcast -x -a '(seq 7)' -d 'predict each date with the SSN fitted to N days before'
complete -c tarvelo -n $verifying -l rolling -x -d 'predict each hour with the SSN fitted to H hours before'
complete -c tarvelo -n $verifying -l plot -r -F -d 'also draw a picture in FILE: .png, .svg or .pdf'
complete -c tarvelo -n $verifying -l size -x -d "the picture's size (WxH)"
complete -c tarvelo -n $verifying -l quiet -d 'show no progress bar'

# config show and config init [FILE].
set -l config_commands show init
complete -c tarvelo -n "__fish_seen_subcommand_from config; and not __fish_seen_subcommand_from $config_commands" -a show -d 'print the configuration in force as TOML, and its file'
complete -c tarvelo -n "__fish_seen_subcommand_from config; and not __fish_seen_subcommand_from $config_commands" -a init -d 'write a commented starter file; never replaces a file'
complete -c tarvelo -n '__fish_seen_subcommand_from init' -F
