# Drives the shell completions of a program and checks them against its
# --help:
#   cmake -DPROGRAM=... -DCOMPLETIONS=DIR -DWORK_DIR=DIR [-DBASH=...] [-DFISH=...] [-DZSH=...]
#         -P CompletionsMatchHelp.cmake
# After each command path (the program alone, "simulator", "simulator plug",
# ...) each shell offers exactly the subcommands that its --help names, after
# "--" exactly its long options, and for a value whose choices --help shows
# (--low-on on|off, BAND low|high) exactly those. A band's channels are the
# items the program lists for the standard on the line (or for every
# standard), --device offers the paths and serials that "devices" prints, and
# a profile is completed from *.json files only.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/HelpWalk.cmake)

get_filename_component(name "${PROGRAM}" NAME_WE)
get_filename_component(program_dir "${PROGRAM}" DIRECTORY)
# The shells run the program by its name, as a user would, on a bench of
# the test's own.
set(ENV{PATH} "${program_dir}:$ENV{PATH}")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/run" "${WORK_DIR}/files")
file(CHMOD "${WORK_DIR}/run" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{XDG_RUNTIME_DIR} "${WORK_DIR}/run")
walk_help("${PROGRAM}")

# Runs the program and gives its output's lines.
function(program_lines out)
  execute_process(COMMAND "${PROGRAM}" ${ARGN} OUTPUT_VARIABLE text ERROR_VARIABLE error RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${name} ${ARGN} failed (${result}): ${error}")
  endif()
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The items of a band list that "lists" prints for the standards given, but
# the first ("- Customized -").
function(channel_items band out)
  set(items "")
  foreach(standard ${ARGN})
    program_lines(lines lists ${standard})
    foreach(line ${lines})
      if(line MATCHES "^${band}\t([0-9]+)\t(.*)$" AND NOT CMAKE_MATCH_1 EQUAL 0)
        list(APPEND items "${CMAKE_MATCH_2}")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES items)
  set(${out} "${items}" PARENT_SCOPE)
endfunction()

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
  foreach(option ${HELP_OPTIONS_${path}})
    option_choices("${HELP_TEXT_${path}}" ${option} choices)
    if(choices)
      add_probe("${words} ${option}" "" ${choices})
    endif()
  endforeach()
  # Each positional with choices, after the first choice of those before it.
  positional_choices("${HELP_TEXT_${path}}" positionals)
  set(before "${words}")
  foreach(positional ${positionals})
    if(NOT positional MATCHES "=")
      break()
    endif()
    string(REGEX REPLACE "^[^=]*=" "" choices "${positional}")
    string(REPLACE "," ";" choices "${choices}")
    add_probe("${before}" "" ${choices})
    list(GET choices 0 first)
    string(STRIP "${before} ${first}" before)
  endforeach()
endforeach()

# Values the program itself gives.
program_lines(devices --simulate devices)
set(device_names "")
foreach(line ${devices})
  string(REPLACE "\t" ";" fields "${line}")
  list(GET fields 0 1 path_and_serial)
  list(APPEND device_names ${path_and_serial})
endforeach()
if(NOT device_names)
  message(FATAL_ERROR "${name} --simulate devices lists no generator on a new bench")
endif()
add_probe("--simulate read --device" "" ${device_names})
add_probe("set --simulate --low-on on --device" "" ${device_names})
channel_items(low low_pal_bg pal-bg)
add_probe("set --standard pal-bg --low-channel" "" ${low_pal_bg})
add_probe("set --standard PAL-BG --low-channel" "" ${low_pal_bg})
channel_items(high high_all ntsc pal-bg pal-dk)
add_probe("set --low-on on --high-channel" "" ${high_all})
# A profile is a JSON file: no other file is offered (the shells run in
# that folder).
file(TOUCH "${WORK_DIR}/files/profile.json" "${WORK_DIR}/files/sheet.pdf" "${WORK_DIR}/files/record.csv")
add_probe("apply" "" profile.json)
add_probe("--simulate provision" "" profile.json)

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
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${WORK_DIR}/files"
                  OUTPUT_VARIABLE offered ERROR_VARIABLE error RESULT_VARIABLE result)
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
                  WORKING_DIRECTORY "${WORK_DIR}/files" ERROR_VARIABLE error RESULT_VARIABLE result TIMEOUT 120)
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
