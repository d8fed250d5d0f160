# Completes command lines in an interactive zsh, as a Tab would:
#   zsh -f zsh-complete.zsh COMPLETIONS_DIR OUT LINE...
# For each LINE, OUT gets "@@LINE", then each candidate zsh offered, one a
# line, then "@@done". The lines are never run: each is erased once completed.
zmodload zsh/zpty
local dir=$1 out=$2
shift 2
: >| $out

# Waits (at most 20 s) until OUT ends with the line $1.
wait_for() {
  local tries
  for tries in {1..200}; do
    zpty -r -t shell ignored
    [[ $(tail -n 1 $out) == $1 ]] && return 0
    sleep 0.05
  done
  print -u2 "zsh did not answer: no $1 in $out"
  return 1
}

zpty shell zsh -f -i
zpty -w shell "fpath=(${(q)dir} \$fpath); autoload -U compinit; compinit -u -D"
# Every candidate that a completion function adds is written to OUT; Tab
# completes, says so in OUT and erases the line.
zpty -w shell "compadd () { local -a hits; builtin compadd -O hits \"\$@\"; print -rl -- \$hits >> ${(q)out} }"
zpty -w shell "probe-complete () { zle complete-word; print -r -- @@done >> ${(q)out}; zle kill-whole-line }"
zpty -w shell "zle -N probe-complete; bindkey '^I' probe-complete; print -r -- @@ready >> ${(q)out}"
wait_for @@ready || exit 1
local line
for line in "$@"; do
  print -r -- "@@$line" >> $out
  zpty -w -n shell "$line"$'\t'
  wait_for @@done || exit 1
done
zpty -d shell
