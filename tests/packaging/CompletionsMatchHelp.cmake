# Drives the shell completions of a program and checks them against its
# --help:
#   cmake -DPROGRAM=... -DCOMPLETIONS=DIR -DWORK_DIR=DIR [-DBASH=...] [-DFISH=...] [-DZSH=...]
#         -P CompletionsMatchHelp.cmake
# After each command path (the program alone, "simulator", "simulator plug",
# ...) each shell offers exactly the subcommands that its --help names, and
# after "--" exactly its long options.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/HelpWalk.cmake)

get_filename_component(name "${PROGRAM}" NAME_WE)
walk_help("${PROGRAM}")

# The probes: the words before the cursor, the word at it, what must be offered.
set(probes "")
macro(add_probe words cur)
  list(LENGTH probes index)
  list(APPEND probes ${index})
  set(words_${index} "${words}")
  set(cur_${index} "${cur}")
  set(expected_${index} ${ARGN})
endmacro()
foreach(path "<top>" ${HELP_COMMANDS})
  if(path STREQUAL "<top>")
    set(words "")
  else()
    string(REPLACE "+" " " words "${path}")
  endif()
  if(HELP_SUBCOMMANDS_${path})
    add_probe("${words}" "" ${HELP_SUBCOMMANDS_${path}})
  endif()
  add_probe("${words}" "--" ${HELP_OPTIONS_${path}})
endforeach()

set(problems "")
# Compares the candidates a shell offered (a list; a tab ends a candidate)
# with what was expected.
function(compare shell index offered)
  list(TRANSFORM offered REPLACE "\t.*" "")
  list(REMOVE_ITEM offered "")
  list(REMOVE_DUPLICATES offered)
  list(SORT offered)
  set(expected ${expected_${index}})
  list(SORT expected)
  if(NOT offered STREQUAL expected)
    string(REGEX REPLACE " +" " " line "${name} ${words_${index}} ${cur_${index}}")
    string(APPEND problems "\n  ${shell} after '${line}' offers [${offered}], "
                           "--help says [${expected}]")
    set(problems "${problems}" PARENT_SCOPE)
  endif()
endfunction()

function(lines_of text out)
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Runs COMMAND... and compares the candidates it prints, one a line.
function(check_shell shell index)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE offered ERROR_VARIABLE error RESULT_VARIABLE result)
  if(NOT result EQUAL 0 OR NOT error STREQUAL "")
    string(APPEND problems "\n  ${shell} completion failed after '${name} ${words_${index}} ${cur_${index}}' "
                           "(${result}): ${error}")
    set(problems "${problems}" PARENT_SCOPE)
    return()
  endif()
  lines_of("${offered}" offered)
  compare(${shell} ${index} "${offered}")
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

foreach(index ${probes})
  set(words "${words_${index}}")
  set(cur "${cur_${index}}")
  if(BASH)
    string(REPLACE " " ";" word_list "${words}")
    list(LENGTH word_list cword)
    math(EXPR cword "${cword} + 1")
    # The function that "complete" registered for the program, called as bash calls it.
    check_shell(bash ${index} "${BASH}" --norc --noprofile -c
                "source \"$1\" && COMP_WORDS=(${name} ${words} '${cur}') && COMP_CWORD=${cword} &&
                 registered=$(complete -p ${name}) && function=\${registered#*-F } && \${function%% *} &&
                 printf '%s\\n' \"\${COMPREPLY[@]}\""
                bash "${COMPLETIONS}/${name}.bash")
  endif()
  if(FISH)
    check_shell(fish ${index} "${FISH}" --no-config -c "source \$argv[1] && complete -C \"${name} ${words} ${cur}\""
                "${COMPLETIONS}/${name}.fish")
  endif()
endforeach()

# zsh completes only in an interactive shell: all the probes in one.
if(ZSH)
  set(lines "")
  foreach(index ${probes})
    if(words_${index} STREQUAL "")
      list(APPEND lines "${name} ${cur_${index}}")
    else()
      list(APPEND lines "${name} ${words_${index}} ${cur_${index}}")
    endif()
  endforeach()
  file(MAKE_DIRECTORY "${WORK_DIR}")
  execute_process(COMMAND "${ZSH}" -f ${CMAKE_CURRENT_LIST_DIR}/zsh-complete.zsh "${COMPLETIONS}"
                          "${WORK_DIR}/zsh-candidates" ${lines}
                  ERROR_VARIABLE error RESULT_VARIABLE result TIMEOUT 120)
  if(NOT result EQUAL 0)
    string(APPEND problems "\n  zsh completion failed (${result}): ${error}")
  else()
    file(STRINGS "${WORK_DIR}/zsh-candidates" output)
    set(index -1)
    foreach(line IN LISTS output)
      if(line STREQUAL "@@done")
        compare(zsh ${index} "${offered}")
      elseif(line MATCHES "^@@" AND NOT line STREQUAL "@@ready")
        math(EXPR index "${index} + 1")
        set(offered "")
      else()
        list(APPEND offered "${line}")
      endif()
    endforeach()
  endif()
endif()

if(problems)
  message(FATAL_ERROR "The completions in ${COMPLETIONS} do not match ${name} --help:${problems}")
endif()
list(LENGTH probes probe_count)
message(STATUS "${name}: the completions agree with --help at ${probe_count} places")
