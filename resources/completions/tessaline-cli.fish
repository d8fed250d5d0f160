# fish completion for tessaline-cli: commands, options and the values they take.

# The command path before the cursor, such as "simulator plug" ("" before any command).
function __tessaline_cli_path
    set -l path ""
    for word in (commandline -opc)[2..-1]
        switch "$path/$word"
            case /plan /lists /hz /pilots /level-code /level-dbmv /report /decode /devices /read /set /apply /verify /provision /simulator
                set path $word
            case report/read report/write simulator/show simulator/reset simulator/plug simulator/unplug simulator/load simulator/fault
                set path "$path $word"
        end
    end
    echo $path
end

function __tessaline_cli_at
    set -l path (__tessaline_cli_path)
    contains -- "$path" $argv
end

# True when the command $argv[1] is followed by $argv[2] arguments (words
# that are no options) before the cursor.
function __tessaline_cli_arg
    set -l words (commandline -opc)
    set -l at (contains -i -- $argv[1] $words)
    or return 1
    set -l arguments 0
    for word in $words[(math $at + 1)..-1]
        string match -q -- '-*' $word
        or set arguments (math $arguments + 1)
    end
    test $arguments -eq $argv[2]
end

# The items of a band list ($argv[1]: low or high), but "- Customized -"
# (that is --low-pilots): of the standard that --standard names, else of
# every standard, as the program lists them.
function __tessaline_cli_channels
    set -l words (commandline -opc)
    set -l standards ntsc pal-bg pal-dk
    set -l at (contains -i -- --standard $words)
    and test $at -lt (count $words)
    and set standards $words[(math $at + 1)]
    for standard in $standards
        $words[1] lists $standard 2>/dev/null
    end | awk -F '\t' -v band=$argv[1] '$1 == band && $2 != 0 && !seen[$3]++ { print $3 }'
end

# The paths and serials of the generators present, on the bench with
# --simulate anywhere on the line.
function __tessaline_cli_devices
    set -l words (commandline -opc)
    set -l simulate
    contains -- --simulate $words
    and set simulate --simulate
    $words[1] $simulate devices 2>/dev/null | awk -F '\t' '{ print $1; if ($2 != "") print $2 }'
end

# Profiles and settings files: *.json, and folders to find them in.
function __tessaline_cli_json_files
    for file in (commandline -ct)*
        if test -d $file
            echo $file/
        else if string match -q -- '*.json' $file
            echo $file
        end
    end
end

set -l standards ntsc pal-bg pal-dk
complete -c tessaline-cli -f
complete -c tessaline-cli -s h -l help -d "Print the options and commands"
complete -c tessaline-cli -n '__tessaline_cli_at ""' -l version -d "Print the version"
complete -c tessaline-cli -n '__tessaline_cli_at "" devices read set apply verify provision' -l simulate -d "Use your simulated bench"
complete -c tessaline-cli -n '__tessaline_cli_at "" devices read set apply verify provision' -l verbose -d "Print what the device layer does"

for command in \
    "plan:The rows of a channel plan" \
    "lists:The band limits and lists" \
    "hz:The centre frequency of a band-list item" \
    "pilots:The pilots of a channel and code" \
    "level-code:The level code of a level in dBmV" \
    "level-dbmv:The level in dBmV of a level code" \
    "report:Report images as hex" \
    "decode:Settings as JSON from a payload or report" \
    "devices:The generators present" \
    "read:The generator's settings" \
    "set:Change the generator's settings" \
    "apply:Write a profile file" \
    "verify:Compare the generator with a profile file" \
    "provision:The production line" \
    "simulator:The simulated bench"
    set -l parts (string split -m 1 : $command)
    complete -c tessaline-cli -n '__tessaline_cli_at ""' -a $parts[1] -d $parts[2]
end

complete -c tessaline-cli -n '__tessaline_cli_at plan; and __tessaline_cli_arg plan 0' -a "$standards pal-nl"
for command in lists hz pilots level-code level-dbmv
    complete -c tessaline-cli -n "__tessaline_cli_at $command; and __tessaline_cli_arg $command 0" -a "$standards"
end
for command in pilots level-code level-dbmv
    complete -c tessaline-cli -n "__tessaline_cli_at $command; and __tessaline_cli_arg $command 1" -a "low high"
end

complete -c tessaline-cli -n '__tessaline_cli_at report' -a read -d "The read request"
complete -c tessaline-cli -n '__tessaline_cli_at report' -a write -d "The write report of a settings file"

complete -c tessaline-cli -n '__tessaline_cli_at devices' -l all -d "Every HID device, and why no generator is found"
complete -c tessaline-cli -n '__tessaline_cli_at devices read set apply verify' -l json -d "As JSON"
complete -c tessaline-cli -n '__tessaline_cli_at read set apply verify' -l device -x -a "(__tessaline_cli_devices)" -d "The generator's path or serial"
complete -c tessaline-cli -n '__tessaline_cli_at read' -l profile -d "As a readable profile"
complete -c tessaline-cli -n '__tessaline_cli_at set' -l standard -x -a "$standards" -d "Switches both bands off"
for band in low high
    complete -c tessaline-cli -n '__tessaline_cli_at set' -l $band-on -x -a "on off"
    complete -c tessaline-cli -n '__tessaline_cli_at set' -l $band-channel -x -a "(__tessaline_cli_channels $band)" -d "A band-list item"
    complete -c tessaline-cli -n '__tessaline_cli_at set' -l $band-code -x -a "1 2 3 4"
    complete -c tessaline-cli -n '__tessaline_cli_at set' -l $band-level -x -d "Level in dBmV"
    complete -c tessaline-cli -n '__tessaline_cli_at set' -l $band-pilots -x -d "F1,F2 in MHz"
end
complete -c tessaline-cli -n '__tessaline_cli_at apply verify provision "report write" "simulator load"' -a "(__tessaline_cli_json_files)"

complete -c tessaline-cli -n '__tessaline_cli_at provision' -l log -r -F -d "Append a record per generator"
complete -c tessaline-cli -n '__tessaline_cli_at provision' -l log-format -x -a "csv jsonl xlsx"
complete -c tessaline-cli -n '__tessaline_cli_at provision' -l count -x -d "End after this many generators"
complete -c tessaline-cli -n '__tessaline_cli_at provision' -l again -d "Do a confirmed serial again"
complete -c tessaline-cli -n '__tessaline_cli_at provision' -l plan -r -F -d "A profile per serial from a CSV plan"
complete -c tessaline-cli -n '__tessaline_cli_at provision' -l verify-only -d "Compare each generator, write nothing"
complete -c tessaline-cli -n '__tessaline_cli_at provision' -l include-present -d "Do generators present at the start too"

for command in \
    "show:Each simulated generator" \
    "reset:Back to the first-use bench" \
    "plug:Plug a generator in" \
    "unplug:Unplug a generator" \
    "load:Set a generator's whole record" \
    "fault:Make a generator misbehave"
    set -l parts (string split -m 1 : $command)
    complete -c tessaline-cli -n '__tessaline_cli_at simulator' -a $parts[1] -d $parts[2]
end
complete -c tessaline-cli -n '__tessaline_cli_at "simulator show"' -l json -d "As JSON"
complete -c tessaline-cli -n '__tessaline_cli_at "simulator plug" "simulator unplug" "simulator load" "simulator fault"' -l serial -x -d "The generator's serial"
complete -c tessaline-cli -n '__tessaline_cli_at "simulator plug"' -l hardware -x -a "0 1" -d "1 whole dBmV, 0 level codes"
complete -c tessaline-cli -n '__tessaline_cli_at "simulator fault"' -l ms -x -d "With late: how many ms late (500)"
complete -c tessaline-cli -n '__tessaline_cli_at "simulator fault"' -a "none silent late fail-write fail-read ignore-writes pilot-drift wrong-command stall-write echo-request"
