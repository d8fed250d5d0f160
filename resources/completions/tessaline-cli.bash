# bash completion for tessaline-cli: commands, options and the values they
# take. Self-contained: it needs no helper of the bash-completion package.

# The items of a band list ("low" or "high"), but "- Customized -" (that is
# --low-pilots): of the standard that --standard on the line names, else of
# every standard, as the program lists them.
_tessaline_cli_channels() {
  local band=$1 i standard
  local -a standards=(ntsc pal-bg pal-dk)
  for ((i = 1; i + 1 < COMP_CWORD; i++)); do
    if [[ ${COMP_WORDS[i]} == --standard ]]; then
      standard=${COMP_WORDS[i + 1]}
      standards=("${standard//[\"\']/}")
    fi
  done
  for standard in "${standards[@]}"; do
    "${COMP_WORDS[0]}" lists "$standard" 2>/dev/null
  done | awk -F '\t' -v band="$band" '$1 == band && $2 != 0 && !seen[$3]++ { print $3 }'
}

# The paths and serials of the generators present, on the bench with
# --simulate anywhere on the line.
_tessaline_cli_devices() {
  local word
  local -a simulate=()
  for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
    [[ $word == --simulate ]] && simulate=(--simulate)
  done
  "${COMP_WORDS[0]}" "${simulate[@]}" devices 2>/dev/null | awk -F '\t' '{ print $1; if ($2 != "") print $2 }'
}

# Profiles and settings files: *.json, and folders to find them in.
_tessaline_cli_json_files() {
  compopt -o filenames 2>/dev/null
  mapfile -t COMPREPLY < <(compgen -f -X '!*.json' -- "$cur"; compgen -d -- "$cur")
}

_tessaline_cli() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=""
  ((COMP_CWORD > 1)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  # The command path (such as "simulator plug") and how many arguments
  # other than options follow it before the word being completed.
  local path="" word i band positional=0
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    case "$path/$word" in
      /plan | /lists | /hz | /pilots | /level-code | /level-dbmv | /report | /decode | /devices | /read | /set | \
        /apply | /verify | /provision | /simulator)
        path=$word ;;
      report/read | report/write | simulator/show | simulator/reset | simulator/plug | simulator/unplug | \
        simulator/load | simulator/fault)
        path+=" $word" ;;
      */-*) ;;
      *)
        # An option's value is no argument of the command.
        case ${COMP_WORDS[i - 1]} in
          --device | --standard | --*-on | --*-channel | --*-code | --*-level | --*-pilots | --log | \
            --log-format | --count | --plan | --serial | --hardware | --ms) ;;
          *) ((positional++)) ;;
        esac
        ;;
    esac
  done

  local commands="" options="--help" values=""
  case $path in
    "")
      commands="plan lists hz pilots level-code level-dbmv report decode devices read set apply verify provision simulator"
      options+=" --version --simulate --verbose" ;;
    report) commands="read write" ;;
    simulator) commands="show reset plug unplug load fault" ;;
    devices) options+=" --all --json --simulate --verbose" ;;
    read) options+=" --device --json --profile --simulate --verbose" ;;
    apply | verify) options+=" --device --json --simulate --verbose" ;;
    set)
      options+=" --device --json --standard --simulate --verbose"
      for band in low high; do
        options+=" --$band-on --$band-channel --$band-code --$band-level --$band-pilots"
      done ;;
    provision) options+=" --plan --log --log-format --count --again --verify-only --include-present --simulate --verbose" ;;
    "simulator show") options+=" --json" ;;
    "simulator plug") options+=" --serial --hardware" ;;
    "simulator unplug" | "simulator load") options+=" --serial" ;;
    "simulator fault") options+=" --serial --ms" ;;
  esac

  # The value of the option before the cursor.
  case $prev in
    --standard) values="ntsc pal-bg pal-dk" ;;
    --low-on | --high-on) values="on off" ;;
    --low-code | --high-code) values="1 2 3 4" ;;
    --log-format) values="csv jsonl xlsx" ;;
    --hardware) values="0 1" ;;
    --log | --plan)
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return ;;
    --low-channel | --high-channel)
      band=${prev#--}
      mapfile -t COMPREPLY < <(compgen -W "$(_tessaline_cli_channels "${band%%-*}")" -- "$cur")
      return ;;
    --device)
      mapfile -t COMPREPLY < <(compgen -W "$(_tessaline_cli_devices)" -- "$cur")
      return ;;
    --low-level | --high-level | --low-pilots | --high-pilots | --count | --serial | --ms)
      return ;;
  esac

  if [[ -z $values && $cur != -* ]]; then
    case "$path/$positional" in
      plan/0) values="ntsc pal-bg pal-dk pal-nl" ;;
      lists/0 | hz/0 | pilots/0 | level-code/0 | level-dbmv/0) values="ntsc pal-bg pal-dk" ;;
      pilots/1 | level-code/1 | level-dbmv/1) values="low high" ;;
      "simulator fault/0")
        values="none silent late fail-write fail-read ignore-writes pilot-drift wrong-command stall-write echo-request" ;;
      apply/0 | verify/0 | provision/0 | "report write/0" | "simulator load/0")
        _tessaline_cli_json_files
        return ;;
      *) values=$commands ;;
    esac
  fi
  [[ $cur == -* || -z $values ]] && values+=" $options"
  mapfile -t COMPREPLY < <(compgen -W "$values" -- "$cur")
}

complete -F _tessaline_cli tessaline-cli
