# bash completion for tessaline-cli: commands, options and the values they
# take. Self-contained: it needs no helper of the bash-completion package.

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
    devices) options+=" --all --json" ;;
    read) options+=" --device --json --profile" ;;
    apply | verify) options+=" --device --json" ;;
    set)
      options+=" --device --json --standard"
      for band in low high; do
        options+=" --$band-on --$band-channel --$band-code --$band-level --$band-pilots"
      done ;;
    provision) options+=" --plan --log --log-format --count --again --verify-only --include-present" ;;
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
    --log-format) values="csv jsonl" ;;
    --hardware) values="0 1" ;;
    --log | --plan)
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return ;;
    --device | --low-channel | --high-channel | --low-level | --high-level | --low-pilots | --high-pilots | \
      --count | --serial | --ms)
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
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return ;;
      *) values=$commands ;;
    esac
  fi
  [[ $cur == -* || -z $values ]] && values+=" $options"
  mapfile -t COMPREPLY < <(compgen -W "$values" -- "$cur")
}

complete -F _tessaline_cli tessaline-cli
